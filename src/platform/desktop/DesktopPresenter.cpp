/*
 * Asks for save names with a modal Qt dialog and opens files through QDesktopServices, unless a
 * replacement is installed; callers reach either one through the same accessor.
 */
#include "platform/desktop/DesktopPresenter.h"

#include "platform/desktop/Replaceable.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace {

class QtDesktopPresenter : public DesktopPresenter {
public:
    QString AskSaveFileName(QWidget *owner, const QString &caption, const QString &proposedName, const QString &suffix) override
    {
        QFileDialog dialog(owner, caption, proposedName, QStringLiteral("(*%1)").arg(suffix));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // For ".xlsx" the filter above is (*.xlsx) and the default suffix "xlsx", which the dialog
        // adds to a name typed without one.
        dialog.setDefaultSuffix(suffix.mid(1));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }

    bool OpenFile(const QString &path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

Replaceable<DesktopPresenter, QtDesktopPresenter> presenter;

}

DesktopPresenter &CurrentDesktopPresenter()
{
    return presenter.Current();
}

void SetDesktopPresenter(DesktopPresenter *replacement)
{
    presenter.Replace(replacement);
}
