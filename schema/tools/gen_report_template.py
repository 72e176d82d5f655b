#!/usr/bin/env python3
"""Writes the standard case report template, schema/食源疾病报告.fr3, in the
.fr3 layout format that hospitals' report designers read and write.

Page 1 is the registration form: a report title, a page header that holds the
whole form over frxDBDataset1, and an empty master band over the single
registration row.  Page 2 lists the foods (frxDBDataset2) and the specimens
(frxDBDataset3) in framed cells.  The checklist, the marks and their order
come from gen_schema.py, so that the form and the print views agree.

    python3 schema/tools/gen_report_template.py

The output is committed; hospitals adapt their copy with their designer.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_schema import (BELONGS, DIAGNOSES, HISTORY, OCCUPATIONS, OTHER_TEXT, PUPIL_CHOICES,  # noqa: E402
                        SCHEMA_DIR, SPECIMEN_TYPES, STOOL_CHOICES, SYMPTOM_GROUPS)

MM = 96 / 25.4
DS1, DS2, DS3 = "frxDBDataset1", "frxDBDataset2", "frxDBDataset3"
FONT = "宋体"
ALL_SIDES = 15

# The checklist's own lines within each group; a hidden choice list follows its parent.
SYMPTOM_LINES = {
    "全身症状与体征*": [[1, 2, 3, 4, 5, 6, 7, 8, 9, 10], [11, 12, 13, 14, 15, 16, 17, 18, 19, 20], [21, 22, 23]],
    "消化系统": [[24, 26, 28, 29, 31, 38], [30]],
    "心脑血管系统": [[43, 44, 45, 46, 47]],
    "呼吸系统": [[39, 40, 41, 42]],
    "泌尿系统": [[48, 49, 50, 51, 52]],
    "神经系统": [[53, 54, 55, 56, 57, 58, 59, 60, 61, 62], [63, 64, 65, 66, 67, 68], [72, 73, 74]],
    "皮肤和皮下组织": [[75, 76, 77, 78, 79, 80]],
}
DIAGNOSIS_LINES = [[81, 82, 83, 84, 85, 98], [86, 87, 99, 88, 89]]
HISTORY_LINES = [[90, 91, 92, 93, 94], [95, 96, 97]]
# Texts that an item carries, with what is printed after them.
ITEM_TEXT = {1: ("BRTW00", 34, "℃"), 26: ("OTCS00", 26, "次/天"), 30: ("FXCS00", 26, "次/天")}


def num(v):
    text = ("%.2f" % v).rstrip("0").rstrip(".")
    return text if text != "-0" else "0"


def esc(text):
    return (text.replace("&", "&amp;").replace('"', "&#34;").replace("<", "&#60;")
            .replace(">", "&#62;").replace("\n", "&#13;&#10;"))


def field(ds, name):
    return '[%s."%s"]' % (ds, name)


def text_width(text, size):
    """Room a text needs at a pixel size: CJK glyphs are square, the rest about half."""
    return sum(size if ord(c) > 0x2000 else size * 0.55 for c in text) + 5


class Names:
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return "Memo%d" % self.n


name = Names()


def memo(left, top, width, height, text, size=12, bold=False, frame=0, halign="haLeft",
         valign="vaCenter", wrap=False, gap=2, stretch=None):
    attrs = [("Name", name()), ("Left", num(left)), ("Top", num(top)), ("Width", num(width)),
             ("Height", num(height)), ("Font.Charset", "134"), ("Font.Color", "0"),
             ("Font.Height", str(-size)), ("Font.Name", FONT), ("Font.Style", "1" if bold else "0")]
    if frame:
        attrs.append(("Frame.Typ", str(frame)))
    attrs += [("GapX", num(gap)), ("GapY", "1"), ("HAlign", halign), ("ParentFont", "False")]
    if stretch:
        attrs.append(("StretchMode", stretch))
    attrs += [("VAlign", valign), ("WordWrap", "True" if wrap else "False"), ("Text", text)]
    return "<TfrxMemoView %s/>" % " ".join('%s="%s"' % (k, esc(v)) for k, v in attrs)


def band(tag, band_name, top, height, objects, width, extra=()):
    attrs = [("Name", band_name), ("Height", num(height)), ("Left", "0"), ("Top", num(top)),
             ("Width", num(width))] + list(extra)
    head = "<%s %s>" % (tag, " ".join('%s="%s"' % (k, esc(v)) for k, v in attrs))
    return "\n".join([head] + ["  " + o for o in objects] + ["</%s>" % tag])


# ---------------------------------------------------------------------------
# Page 1: the registration form, flowed into framed sections.

MARK = 12          # side of a mark's box
CAPTION = MARK + 5 # a mark's caption, centred on its box and shorter than a line, so that it stays
                   # beside its box when a long value on its line grows
LINE = 22          # height of a line of a section
LABEL_W = 100      # the section's name on the left
GAP = 9            # between the pieces of a line


class Flow:
    """Lays pieces left to right in the content cell of a section, a new
    line where the next piece does not fit or where the checklist breaks."""

    def __init__(self, left, right):
        self.left, self.right = left, right
        self.lines = [[]]
        self.x = left

    def piece(self, width, make):
        if self.x > self.left and self.x + width > self.right:
            self.newline()
        self.lines[-1].append((self.x, make))
        self.x += width + GAP

    def newline(self):
        if self.lines[-1]:
            self.lines.append([])
        self.x = self.left

    def label(self, text, size=12, bold=False):
        w = text_width(text, size)
        self.piece(w, lambda x, y: [memo(x, y, w, LINE, text, size, bold)])

    def value(self, expression, width, suffix="", label="", long=False):
        """An underlined value cell, with its label before it and its unit after it, kept together;
        a long value wraps and grows downwards, and what follows moves down with it."""
        lw = text_width(label, 12) if label else 0
        sw = text_width(suffix, 12) if suffix else 0

        def make(x, y):
            out = [memo(x, y, lw, LINE, label)] if label else []
            out.append(memo(x + lw, y + 1, width, LINE - 3, expression, frame=8, halign="haCenter",
                            wrap=long, stretch="smActualHeight" if long else None))
            if suffix:
                out.append(memo(x + lw + width, y, sw, LINE, suffix))
            return out
        self.piece(lw + width + sw, make)

    def labelled_value(self, label, expression, width, suffix="", long=False):
        self.value(expression, width, suffix, label, long)

    def choices(self, label, marks):
        self.label(label)
        for mark_field, caption in marks:
            self.mark(mark_field, caption)

    def mark(self, mark_field, caption, extra=None):
        """A mark's box, its caption and what the item carries after it."""
        cw = text_width(caption, 12)
        ew = 0
        if extra:
            ew = extra[1] + (text_width(extra[2], 12) if extra[2] else 0) + 2

        def make(x, y):
            box_top = y + (LINE - MARK) / 2
            out = [memo(x, box_top, MARK, MARK, field(DS1, mark_field), 11, frame=ALL_SIDES,
                        halign="haCenter", gap=0),
                   memo(x + MARK + 1, box_top - 3, cw, CAPTION, caption)]
            if extra:
                ex = x + MARK + 1 + cw
                out.append(memo(ex, y + 1, extra[1], LINE - 3, field(DS1, extra[0]), frame=8, halign="haCenter"))
                if extra[2]:
                    out.append(memo(ex + extra[1], y, text_width(extra[2], 12), LINE, extra[2]))
            return out
        self.piece(MARK + 1 + cw + ew, make)

    def height(self):
        return len([l for l in self.lines if l]) * LINE + 6

    def objects(self, top):
        out = []
        for i, line in enumerate(l for l in self.lines if l):
            for x, make in line:
                out += make(x, top + 3 + i * LINE)
        return out


def item_caption(n, caption):
    return "%d.%s" % (n, caption)


def checklist_items(flow, lines, captions):
    for line in lines:
        for n in line:
            other = OTHER_TEXT.get(n)
            extra = (other, 150, "") if other else ITEM_TEXT.get(n)
            if n == 30:
                flow.mark("SFDY30", item_caption(30, captions[30]))
                stool_choices(flow)
                flow.value(field(DS1, "FXCS00"), 26, "次/天")
                continue
            flow.mark("SFDY%02d" % n, item_caption(n, captions[n]) + ("：" if other else ""), extra)
            if n == 68:
                for i, (m, caption) in enumerate(PUPIL_CHOICES):
                    flow.mark("SFDY%02d" % m, ("(" if i == 0 else "") + item_caption(m, caption))
        flow.newline()


def stool_choices(flow):
    """The stool kinds in brackets, "稀便" (a flag of its own) before the closing "其他)"."""
    ordered = [c for c in STOOL_CHOICES if c[0] != 27] + [c for c in STOOL_CHOICES if c[0] == 27]
    for i, (n, caption) in enumerate(ordered):
        if n is None:
            check_box(flow, "XHXTXB", caption)
        else:
            flow.mark("SFDY%02d" % n, ("(" if i == 0 else "") + item_caption(n, caption))


def check_box(flow, data_field, caption):
    cw = text_width(caption, 12)

    def make(x, y):
        box = ('<TfrxCheckBoxView Name="%s" Left="%s" Top="%s" Width="%d" Height="%d" CheckColor="0" '
               'CheckStyle="csCheck" DataField="%s" DataSet="%s" DataSetName="%s" Frame.Typ="15"/>'
               % (name(), num(x), num(y + (LINE - MARK) / 2), MARK, MARK, data_field, DS1, DS1))
        return [box, memo(x + MARK + 1, y, cw, LINE, caption)]
    flow.piece(MARK + 1 + cw, make)


class Form:
    """Sections stacked down the page header, each a framed name cell and a
    framed content cell."""

    def __init__(self, width):
        self.width = width
        self.y = 0
        self.objects = []

    def section(self, title, fill):
        flow = Flow(LABEL_W + 6, self.width - 6)
        fill(flow)
        h = flow.height()
        self.objects.append(memo(0, self.y, LABEL_W, h, title, 12, True, ALL_SIDES, "haCenter", wrap=True))
        self.objects.append(memo(LABEL_W, self.y, self.width - LABEL_W, h, "", frame=ALL_SIDES))
        self.objects += flow.objects(self.y)
        self.y += h

    def heading(self, text):
        self.objects.append(memo(0, self.y, self.width, 22, text, 13, True, ALL_SIDES, gap=6))
        self.y += 22


def patient(flow):
    flow.labelled_value("卡片编号：", field(DS1, "KPH000"), 120)
    flow.choices("就诊类型：", [("MZZY01", "门诊"), ("MZZY02", "住院")])
    flow.labelled_value("门诊/住院号：", field(DS1, "MZH000"), 100)
    flow.newline()
    flow.labelled_value("患者姓名：", field(DS1, "HZXM00"), 90)
    flow.choices("性别：", [("BRXB01", "男"), ("BRXB02", "女")])
    flow.labelled_value("出生日期：", field(DS1, "BRCSRQ"), 80)
    flow.newline()
    flow.labelled_value("身份证号：", field(DS1, "SFZH00"), 150)
    flow.labelled_value("联系电话：", field(DS1, "BRLXDH"), 100)
    flow.newline()
    flow.labelled_value("监护人姓名：", field(DS1, "JHRXM0"), 70)
    flow.labelled_value("工作单位：", field(DS1, "GZDWMC"), 200, long=True)
    flow.newline()
    flow.choices("病人属于：", [("BRSY%02d" % i, b) for i, b in enumerate(BELONGS, 1)])
    flow.newline()
    flow.labelled_value("现住地址：", field(DS1, "DZSF00"), 60, "省")
    flow.value(field(DS1, "DZDJS0") + field(DS1, "DZXQ00") + field(DS1, "DZXZ00") + " " + field(DS1, "BRLXDZ"), 400, long=True)
    flow.newline()
    flow.choices("职业：", [("BRZY%02d" % i, o) for i, o in enumerate(OCCUPATIONS, 1)])
    flow.newline()
    flow.labelled_value("发病时间：", field(DS1, "FBRQ04"), 112, "时")
    flow.labelled_value("就诊时间：", field(DS1, "JZRQ04"), 112, "时")
    flow.labelled_value("死亡时间：", field(DS1, "SWRQ04"), 112, "时")


def form_page(width):
    form = Form(width)
    form.section("患者信息", patient)
    form.heading("症状与体征（在相应项目前的方框内打“√”）")
    for title, captions in SYMPTOM_GROUPS:
        form.section(title.rstrip("*"), lambda f, t=title, c=captions: checklist_items(f, SYMPTOM_LINES[t], c))

    def diagnosis(f):
        checklist_items(f, DIAGNOSIS_LINES, DIAGNOSES)
        f.labelled_value("诊断名称：", field(DS1, "ZDMC00"), 300, long=True)
        f.labelled_value("疾病编码：", field(DS1, "JBBM00"), 80)

    def antibiotics(f):
        f.choices("发病后就诊前是否使用抗生素：", [("SYKSS1", "是"), ("SYKSS2", "否")])
        f.labelled_value("抗生素名称：", field(DS1, "KSSMC0"), 260, long=True)

    def history(f):
        checklist_items(f, HISTORY_LINES, HISTORY)
        f.labelled_value("病史：", field(DS1, "BS0000"), 520, long=True)

    form.section("初步诊断", diagnosis)
    form.section("抗生素使用", antibiotics)
    form.section("既往病史", history)
    form.objects.append(memo(0, form.y + 8, width, 18, "打印日期：[Date]", 11, halign="haRight"))
    return form.objects, form.y + 30


# ---------------------------------------------------------------------------
# Page 2: the food and specimen lists, one framed line per row.

ROW = 30
HEAD = 34


def columns_line(columns, top, height, texts, size=11, bold=False):
    out, x = [], 0
    for (width, _), text in zip(columns, texts):
        out.append(memo(x, top, width, height, text, size, bold, ALL_SIDES, "haCenter", wrap=True))
        x += width
    return out


def marks_cell(x, top, width, height, ds, marks):
    """A framed cell holding a row of marks, each with its caption."""
    out = [memo(x, top, width, height, "", frame=ALL_SIDES)]
    pieces = [(f, c, text_width(c, 11)) for f, c in marks]
    gap = 4
    total = sum(MARK + 1 + w for _, _, w in pieces) + gap * (len(pieces) - 1)
    cx = x + (width - total) / 2
    for f, c, w in pieces:
        out.append(memo(cx, top + (height - MARK) / 2, MARK, MARK, field(ds, f), 11, frame=ALL_SIDES, halign="haCenter", gap=0))
        out.append(memo(cx + MARK + 1, top + (height - MARK) / 2 - 3, w, CAPTION, c, 11))
        cx += MARK + 1 + w + gap
    return out


FOOD_COLUMNS = [(26, "序号"), (80, "食品名称"), (72, "食品分类"), (72, "加工或包装方式"), (58, "食品品牌"),
                (68, "生产厂家"), (64, "进食场所"), (64, "进食场所类型"), (62, "购买地点"), (70, "进食时间"),
                (34, "进食人数"), (116, "其他人是否发病")]
FOOD_FIELDS = ["XH0000", "SPMC00", "SPFL00", "JGBZFS", "SPPP00", "SCCJ00", "JSCS00", "JSCSLX", "GMDD00", "JSSJ00", "JSRS00"]
SPECIMEN_COLUMNS = [(26, "序号"), (140, "标本编号"), (262, "标本类型"), (80, "标本数量"), (100, "采样时间"), (178, "备注")]


def food_row(top):
    out, x = [], 0
    for (width, _), f in zip(FOOD_COLUMNS, FOOD_FIELDS):
        out.append(memo(x, top, width, ROW, field(DS2, f), 11, frame=ALL_SIDES, halign="haCenter", wrap=True,
                        stretch="smActualHeight"))
        x += width
    out += marks_cell(x, top, FOOD_COLUMNS[-1][0], ROW, DS2, [("QTRQK0", "是"), ("QTRQK1", "否"), ("QTRQK2", "未知")])
    return out


def specimen_row(top):
    widths = [w for w, _ in SPECIMEN_COLUMNS]
    out = [memo(0, top, widths[0], ROW, field(DS3, "XH0000"), 11, frame=ALL_SIDES, halign="haCenter"),
           memo(widths[0], top, widths[1], ROW, field(DS3, "BBBH00"), 11, frame=ALL_SIDES, halign="haCenter", wrap=True,
                stretch="smActualHeight")]
    x = widths[0] + widths[1]
    out += marks_cell(x, top, widths[2], ROW, DS3, [("BBLX%02d" % i, t) for i, t in enumerate(SPECIMEN_TYPES, 1)])
    x += widths[2]
    out.append(memo(x, top, widths[3], ROW, field(DS3, "BBSL00") + " " + field(DS3, "BBDW00"), 11, frame=ALL_SIDES, halign="haCenter"))
    x += widths[3]
    out.append(memo(x, top, widths[4], ROW, field(DS3, "CYRQ00"), 11, frame=ALL_SIDES, halign="haCenter", wrap=True))
    x += widths[4]
    out.append(memo(x, top, widths[5], ROW, field(DS3, "BZ0000"), 11, frame=ALL_SIDES, wrap=True, stretch="smActualHeight"))
    return out


def lists_page(width):
    """The report title's three heading lines, and the column headings of each
    list as a header band that comes again on every page its rows run onto."""
    title = [memo(0, 0, width, 24, "食源性疾病病例报告卡（续）", 15, True, halign="haCenter"),
             memo(0, 26, width, 20, "卡片编号：%s    患者姓名：%s" % (field(DS1, "KPH000"), field(DS1, "HZXM00")),
                  12, halign="haCenter"),
             memo(0, 50, width, 24, "一、可疑暴露食品", 13, True, gap=8)]
    foods = columns_line(FOOD_COLUMNS, 0, HEAD, [t for _, t in FOOD_COLUMNS], bold=True)
    specimens = [memo(0, 12, width, 24, "二、生物标本采集", 13, True, gap=8)]
    specimens += columns_line(SPECIMEN_COLUMNS, 38, HEAD, [t for _, t in SPECIMEN_COLUMNS], bold=True)
    return (title, 76), (foods, HEAD), (specimens, 38 + HEAD)


def report():
    w1 = 190 * MM
    form, form_height = form_page(w1)
    w2 = 208 * MM
    (title2, title2_height), (header2, header2_height), (header3, header3_height) = lists_page(w2)
    title_top = 18.9
    header_top = title_top + 40 + 20
    script = "procedure MasterData2OnBeforePrint(Sender: TfrxComponent);\nbegin\n\nend;\n\nbegin\n\nend."
    page1 = "\n".join([
        band("TfrxReportTitle", "ReportTitle1", title_top, 40,
             [memo(0, 4, w1, 30, "食源性疾病病例报告卡", 24, True, halign="haCenter")], w1),
        band("TfrxPageHeader", "PageHeader1", header_top, form_height, form, w1, [("Stretched", "True")]),
        band("TfrxMasterData", "MasterData1", header_top + form_height + 20, 2, [], w1,
             [("DataSet", DS1), ("DataSetName", DS1), ("RowCount", "0")]),
    ])
    page2 = "\n".join([
        band("TfrxReportTitle", "ReportTitle2", title_top, title2_height, title2, w2),
        band("TfrxHeader", "Header1", 120, header2_height, header2, w2, [("ReprintOnNewPage", "True")]),
        band("TfrxMasterData", "MasterData2", 200, ROW, food_row(0), w2,
             [("DataSet", DS2), ("DataSetName", DS2), ("OnBeforePrint", "MasterData2OnBeforePrint"), ("RowCount", "0"),
              ("Stretched", "True")]),
        band("TfrxHeader", "Header2", 260, header3_height, header3, w2, [("ReprintOnNewPage", "True")]),
        band("TfrxMasterData", "MasterData3", 360, ROW, specimen_row(0), w2,
             [("DataSet", DS3), ("DataSetName", DS3), ("RowCount", "0"), ("Stretched", "True")]),
    ])
    page_attrs = 'PaperWidth="210" PaperHeight="297" PaperSize="9"'
    return "\n".join([
        '<?xml version="1.0" encoding="utf-8"?>',
        '<TfrxReport Version="3.0" DotMatrixReport="False" IniFile="\\Software\\Fast Reports" '
        'PreviewOptions.Buttons="4095" PreviewOptions.Zoom="1" PrintOptions.Printer="Default" '
        'ReportOptions.Name="食源性疾病病例报告卡" ScriptLanguage="PascalScript" ScriptText.Text="%s">' % esc(script),
        "<Datasets>",
        '  <item DataSet="%s" DataSetName="%s"/>' % (DS1, DS1),
        '  <item DataSet="%s" DataSetName="%s"/>' % (DS2, DS2),
        '  <item DataSet="%s" DataSetName="%s"/>' % (DS3, DS3),
        "</Datasets>",
        "<Variables/>",
        '<TfrxDataPage Name="Data" Height="1000" Left="0" Top="0" Width="1000"/>',
        '<TfrxReportPage Name="Page1" %s LeftMargin="10" RightMargin="10" TopMargin="1" BottomMargin="1">' % page_attrs,
        page1,
        "</TfrxReportPage>",
        '<TfrxReportPage Name="Page2" %s LeftMargin="1" RightMargin="1" TopMargin="10" BottomMargin="10">' % page_attrs,
        page2,
        "</TfrxReportPage>",
        "</TfrxReport>",
        "",
    ])


if __name__ == "__main__":
    with open(os.path.join(SCHEMA_DIR, "食源疾病报告.fr3"), "w", encoding="utf-8", newline="\r\n") as f:
        f.write(report())
