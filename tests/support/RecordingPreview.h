#pragma once

#include "platform/desktop/ReportPresenters.h"

#include <QList>

// Keeps every report that would be previewed instead of opening the preview window.
class RecordingPreview : public Report::PreviewPresenter {
public:
    RecordingPreview() { Report::SetPreviewPresenter(this); }
    ~RecordingPreview() override { Report::SetPreviewPresenter(nullptr); }

    void ShowPreview(QWidget *, const Report::PreparedReport &report, const std::function<void(const QString &)> &) override
    {
        reports.append(report);
    }

    // The texts of a page of the last report, in the order printed.
    QStringList Texts(int page) const
    {
        QStringList t;
        for (const Report::PlacedObject &o : reports.last().pages.at(page).objects)
            if (!o.object.text.isEmpty()) t << o.object.text;
        return t;
    }

    QList<Report::PreparedReport> reports;
};
