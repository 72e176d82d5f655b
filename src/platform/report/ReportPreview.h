#pragma once

#include "platform/report/PreparedReport.h"

#include <QDialog>
#include <QPrinter>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

namespace Report {

class PageView;

// The preview of a prepared report: page navigation, zoom, find, print with
// the printer dialog, page setup and export to PDF. Modal and maximized.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(const PreparedReport &report, std::function<void(const QString &)> showError, QWidget *parent = nullptr);
    ~ReportPreview() override;

    int CurrentPage() const { return current; }   // 0-based
    void ShowPage(int page);
    void SetZoom(const QString &zoom);             // "页宽", "整页" or a percentage such as "150%"
    double Scale() const;                          // device pixels per unit of the page shown
    bool FindNext(const QString &text);            // moves to the next object holding it

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildToolBar();
    void UpdatePage();
    void ScrollToFound();
    void BtnPrintClick();
    void BtnPageSetupClick();
    void BtnExportPdfClick();
    void BtnFindClick();

    const PreparedReport &report;
    std::function<void(const QString &)> showError;
    QPrinter printer;
    int current = 0;
    int foundPage = -1, foundObject = -1;
    QString zoom;
    PageView *view = nullptr;
    QScrollArea *scroll = nullptr;
    QSpinBox *pageNumber = nullptr;
    QLabel *pageCount = nullptr;
    QComboBox *zoomBox = nullptr;
    QLineEdit *findText = nullptr;
};

}
