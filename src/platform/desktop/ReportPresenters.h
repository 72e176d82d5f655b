#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportEngine.h"

#include <functional>

class QWidget;

namespace Report {

// Shows a prepared report; replaceable, so that a test can take the pages instead of a window.
class PreviewPresenter {
public:
    virtual ~PreviewPresenter() = default;
    virtual void ShowPreview(QWidget *owner, const PreparedReport &report, const std::function<void(const QString &)> &showError) = 0;
};

PreviewPresenter &CurrentPreviewPresenter();
// Installs a presenter (not owned); nullptr restores the preview window.
void SetPreviewPresenter(PreviewPresenter *presenter);

// Opens the designer on a loaded report; replaceable like the preview.
class DesignerPresenter {
public:
    virtual ~DesignerPresenter() = default;
    virtual void ShowDesigner(QWidget *owner, const ReportEngine &report) = 0;
};

DesignerPresenter &CurrentDesignerPresenter();
// Installs a presenter (not owned); nullptr restores the designer window.
void SetDesignerPresenter(DesignerPresenter *presenter);

// Prepares the report's pages with a busy cursor, then previews them.
void ShowReport(const ReportEngine &report, QWidget *owner);
// Opens the designer on the report's template, with its data; it saves to the file loaded.
void DesignReport(const ReportEngine &report, QWidget *owner);

}
