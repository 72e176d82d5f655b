/*
 * Shows a prepared report in a dialog, one page at a time. Navigation, zoom, search and resizing
 * change a little state (current page, zoom text, last match) and end in UpdatePage, which works
 * out scale and highlight from it and hands them to the page view. The dialog holds the report by
 * reference, so the report must outlive it. Page setup and printing share one QPrinter, so choices
 * made in the first carry over to the second.
 */
#include "platform/report/ReportPreview.h"

#include "platform/report/ReportPainter.h"
#include "platform/report/TemplateReader.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace Report {

namespace {
// These are both the entries of the zoom box and the values Scale compares the zoom with, so the
// two uses must stay the same text.
const QString kFitWidth = QStringLiteral("页宽");
const QString kFitPage = QStringLiteral("整页");
}

// One page on grey, with the object that a search found marked.
class PageView : public QWidget {
public:
    explicit PageView(QWidget *parent) : QWidget(parent) {}

    // The page is not owned and must stay valid until the next call; null leaves just the grey
    // border. The found rectangle is in page units, and an invalid one means no mark. The fixed
    // size is what the scroll area scrolls over: a page 793.7 units wide at zoom 1 makes a view
    // 817 wide.
    void Show(const PreparedPage *shown, double zoom, const QRectF &found)
    {
        page = shown;
        scale = zoom;
        mark = found;
        const QSizeF size = page ? page->size * scale : QSizeF();
        setFixedSize(int(size.width()) + 2 * kBorder, int(size.height()) + 2 * kBorder);
        update();
    }

    // Where the marked object lies on the view.
    QRectF MarkedArea() const { return QRectF(QPointF(kBorder, kBorder) + mark.topLeft() * scale, mark.size() * scale); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        if (!page) return;
        const QRectF paper(kBorder, kBorder, page->size.width() * scale, page->size.height() * scale);
        // DrawPage paints objects but no paper, so the white sheet comes first. The mark comes
        // last and is translucent, leaving the text under it readable.
        p.fillRect(paper, Qt::white);
        DrawPage(p, *page, scale, paper.topLeft());
        if (mark.isValid()) p.fillRect(MarkedArea(), QColor(255, 200, 0, 90));
    }

private:
    static constexpr int kBorder = 12;
    const PreparedPage *page = nullptr;
    double scale = 1;
    QRectF mark;
};

ReportPreview::ReportPreview(const PreparedReport &report, std::function<void(const QString &)> showError, QWidget *parent)
    : QDialog(parent), report(report), showError(std::move(showError)), printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("预览"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setModal(true);
    zoom = kFitWidth;
    // Page setup and printing start from the paper of the first page.
    if (!report.pages.isEmpty()) printer.setPageSize(QPageSize(report.pages.first().size / kUnitsPerMm, QPageSize::Millimeter));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Needs the layout made above, and comes before the scroll area so that the bar sits on top.
    BuildToolBar();
    scroll = new QScrollArea(this);
    scroll->setAlignment(Qt::AlignHCenter);
    scroll->setBackgroundRole(QPalette::Dark);
    view = new PageView(scroll);
    scroll->setWidget(view);
    // The viewport is watched rather than the dialog because it also changes size when scroll bars
    // come and go. The filter calls UpdatePage, which needs the view and the page number box to
    // exist already.
    scroll->viewport()->installEventFilter(this);
    layout->addWidget(scroll, 1);
    auto *notices = new QLabel(report.notices.join(QLatin1Char(' ')), this);
    notices->setObjectName(QStringLiteral("Notices"));
    notices->setVisible(!report.notices.isEmpty());
    notices->setWordWrap(true);
    layout->addWidget(notices);
    new QShortcut(QKeySequence::MoveToNextPage, this, [this] { ShowPage(current + 1); });
    new QShortcut(QKeySequence::MoveToPreviousPage, this, [this] { ShowPage(current - 1); });
    new QShortcut(QKeySequence::Find, this, [this] { findText->setFocus(); });
    resize(1000, 800);
    UpdatePage();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::BuildToolBar()
{
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout()->addWidget(bar);
    bar->addAction(QStringLiteral("打印"), this, &ReportPreview::BtnPrintClick)->setObjectName(QStringLiteral("BtnPrint"));
    bar->addAction(QStringLiteral("页面设置"), this, &ReportPreview::BtnPageSetupClick);
    bar->addAction(QStringLiteral("导出PDF"), this, &ReportPreview::BtnExportPdfClick);
    bar->addSeparator();
    bar->addAction(QStringLiteral("首页"), this, [this] { ShowPage(0); });
    bar->addAction(QStringLiteral("上页"), this, [this] { ShowPage(current - 1); });
    pageNumber = new QSpinBox(bar);
    // An empty report still gets the valid range 1 to 1.
    pageNumber->setRange(1, std::max<int>(1, int(report.pages.size())));
    connect(pageNumber, &QSpinBox::valueChanged, this, [this](int n) { ShowPage(n - 1); });
    bar->addWidget(pageNumber);
    pageCount = new QLabel(QStringLiteral(" / %1 ").arg(report.pages.size()), bar);
    bar->addWidget(pageCount);
    bar->addAction(QStringLiteral("下页"), this, [this] { ShowPage(current + 1); });
    bar->addAction(QStringLiteral("末页"), this, [this] { ShowPage(int(report.pages.size()) - 1); });
    bar->addSeparator();
    zoomBox = new QComboBox(bar);
    zoomBox->setEditable(true);
    zoomBox->addItems({kFitWidth, kFitPage, QStringLiteral("50%"), QStringLiteral("75%"),
                       QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
    // This signal comes from the user's choice and not from setCurrentText, so SetZoom can write
    // the text back without being called again.
    connect(zoomBox, &QComboBox::textActivated, this, &ReportPreview::SetZoom);
    bar->addWidget(zoomBox);
    bar->addSeparator();
    findText = new QLineEdit(bar);
    findText->setPlaceholderText(QStringLiteral("查找"));
    findText->setMaximumWidth(200);
    connect(findText, &QLineEdit::returnPressed, this, &ReportPreview::BtnFindClick);
    bar->addWidget(findText);
    bar->addAction(QStringLiteral("查找下一个"), this, &ReportPreview::BtnFindClick);
    bar->addSeparator();
    bar->addAction(QStringLiteral("关闭"), this, &QDialog::accept);
}

void ReportPreview::ShowPage(int page)
{
    if (report.pages.isEmpty()) return;
    // Clamping here lets the buttons and shortcuts pass current - 1 or current + 1 unchecked at
    // either end of the report.
    current = std::clamp(page, 0, int(report.pages.size()) - 1);
    UpdatePage();
}

void ReportPreview::SetZoom(const QString &z)
{
    // Any text is accepted; Scale decides what it means.
    zoom = z;
    zoomBox->setCurrentText(z);
    UpdatePage();
}

double ReportPreview::Scale() const
{
    if (report.pages.isEmpty()) return 1;
    const QSizeF page = report.pages.at(current).size;
    // The view adds a border of 12 on both sides, 24 in all, so taking off 30 leaves a few pixels
    // spare and a page fitted to the width needs no horizontal scroll bar.
    const QSize room = scroll->viewport()->size() - QSize(30, 30);
    if (zoom == kFitWidth) return std::max(0.1, room.width() / page.width());
    if (zoom == kFitPage) return std::max(0.1, std::min(room.width() / page.width(), room.height() / page.height()));
    bool ok = false;
    const double percent = QString(zoom).remove(u'%').trimmed().toDouble(&ok);
    // A percentage refers to real size on the screen: "150%" is 1.5 at 96 dpi and 1.875 at 120
    // dpi. Values are held between 10 and 800, and text that is no positive number counts as scale
    // 1.
    return ok && percent > 0 ? std::clamp(percent, 10.0, 800.0) / 100 * logicalDpiX() / 96.0 : 1;
}

void ReportPreview::UpdatePage()
{
    const PreparedPage *page = report.pages.isEmpty() ? nullptr : &report.pages.at(current);
    QRectF mark;
    // The match is remembered across page changes but marked just on the page that holds it.
    if (page && foundPage == current && foundObject >= 0) mark = page->objects.at(foundObject).object.rect;
    view->Show(page, Scale(), mark);
    // Without the blocker, setting the number would emit valueChanged and come back here through
    // ShowPage.
    const QSignalBlocker block(pageNumber);
    pageNumber->setValue(current + 1);
}

// Fit width and fit page follow the room the page has.
bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scroll->viewport() && event->type() == QEvent::Resize) UpdatePage();
    return QDialog::eventFilter(watched, event);
}

bool ReportPreview::FindNext(const QString &text)
{
    if (text.isEmpty()) return false;
    // From the object after the last one found, round the whole report once.
    int page = foundPage >= 0 ? foundPage : current, object = foundPage >= 0 ? foundObject + 1 : 0;
    // One step more than there are pages, so the starting page is visited twice: first after the
    // last match, finally from its beginning. With three pages and a match at page 2, object 4,
    // the order is page 2 from object 5, then pages 0, 1 and 2 from object 0. A sole match is thus
    // found again.
    for (int seen = 0; seen <= report.pages.size(); ++seen, ++page, object = 0) {
        const int p = page % int(report.pages.size());
        const auto &objects = report.pages.at(p).objects;
        for (int i = object; i < objects.size(); ++i)
            if (objects.at(i).object.text.contains(text, Qt::CaseInsensitive)) {
                // The match is stored before ShowPage so that the view receives its mark, which
                // ScrollToFound then reads back.
                foundPage = p;
                foundObject = i;
                ShowPage(p);
                ScrollToFound();
                return true;
            }
    }
    // Forgetting the match makes the next search start from the page shown.
    foundPage = foundObject = -1;
    UpdatePage();
    return false;
}

// The whole object in view where it fits, with some of what surrounds it.
void ReportPreview::ScrollToFound()
{
    const QRectF r = view->MarkedArea();
    const int margin = 40;
    // The margins are half the object's size plus 40, measured from its centre: an object 200 by
    // 20 asks for 140 and 50 pixels around that point.
    scroll->ensureVisible(int(r.center().x()), int(r.center().y()), int(r.width() / 2) + margin, int(r.height() / 2) + margin);
}

void ReportPreview::BtnFindClick()
{
    // FindNext also returns false for empty text, which deserves no message.
    if (!FindNext(findText->text()) && !findText->text().isEmpty()) showError(QStringLiteral("没有找到“%1”。").arg(findText->text()));
}

void ReportPreview::BtnPrintClick()
{
    // The dialog writes its choices into the shared printer, where PrintReport finds the page
    // range.
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, int(report.pages.size()));
    if (dialog.exec() != QDialog::Accepted) return;
    PrintReport(report, printer);
}

void ReportPreview::BtnPageSetupClick()
{
    QPageSetupDialog dialog(&printer, this);
    dialog.exec();
}

void ReportPreview::BtnExportPdfClick()
{
    const QString proposed = report.exportName.isEmpty() ? QString() : report.exportName + QStringLiteral(".pdf");
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("导出PDF"), proposed, QStringLiteral("PDF (*.pdf)"));
    // An empty name means the user cancelled.
    if (file.isEmpty()) return;
    try {
        ExportPdf(report, file);
    } catch (const ReportError &e) {
        showError(e.text);
    }
}

}
