#!/usr/bin/python3
"""Writes the case-import workbook with openpyxl from query results dumped as
JSON by bench_export, with the same cells and formats; prints its own time
for writing (reading the dump excluded)."""
import json
import sys
import time

from openpyxl import Workbook
from openpyxl.styles import Alignment, Font
from openpyxl.utils import get_column_letter

dump, out = sys.argv[1], sys.argv[2]
with open(dump, encoding="utf-8") as f:
    sheets = json.load(f)

start = time.perf_counter()
book = Workbook()
book.remove(book.active)
heading_font, centre = Font(bold=True, size=12), Alignment(horizontal="center")
for s in sheets:
    ws = book.create_sheet(s["name"])
    ws.sheet_format.defaultRowHeight = 15
    for c in range(1, s["centred"] + 1):
        ws.column_dimensions[get_column_letter(c)].width = s["widths"].get(str(c), 16)
    for r, texts in enumerate(s["headings"], start=1):
        ws.row_dimensions[r].height = 20
        for c in range(1, s["centred"] + 1):
            cell = ws.cell(row=r, column=c, value=texts[c - 1] if c <= len(texts) and texts[c - 1] else None)
            cell.font, cell.alignment = heading_font, centre
    for ref in s["merges"]:
        ws.merge_cells(ref)
    first = len(s["headings"]) + 1
    for i, values in enumerate(s["rows"]):
        r = first + i
        ws.cell(row=r, column=1, value=i + 1)
        for c, v in enumerate(values, start=2):
            cell = ws.cell(row=r, column=c, value=v if v else None)
            cell.number_format = "@"
book.active = 0
book.save(out)
print(f"{time.perf_counter() - start:.3f}")
