#pragma once

#include "platform/desktop/ReportPresenters.h"

#include <QList>

// Keeps what the designer would be opened on instead of opening it: the template and the data sets registered.
class RecordingDesigner : public Report::DesignerPresenter {
public:
    struct Opened {
        Report::ReportTemplate layout;
        QStringList dataSets;
    };

    RecordingDesigner() { Report::SetDesignerPresenter(this); }
    ~RecordingDesigner() override { Report::SetDesignerPresenter(nullptr); }

    void ShowDesigner(QWidget *, const Report::ReportEngine &report) override
    {
        opened.append({report.Template(), report.DataSetNames()});
    }

    QList<Opened> opened;
};
