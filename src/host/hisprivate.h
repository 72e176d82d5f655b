#pragma once

#include "corvane.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class TfrmDB;
class TExpandComboBox;

// What the library keeps of the host's application object.
struct HostApplicationInfo {
    QPointer<QWidget> mainWindow;
    void *context = nullptr;
    int (*askYesNo)(void *, const char *, const char *) = nullptr;
    void (*reportFailure)(void *, const char *) = nullptr;

    static HostApplicationInfo From(const CorvaneHostApplication *host);
};

// Process-wide values shared by the entry points and the windows; each entry
// point overwrites what it sets and leaves the rest from earlier calls.
struct TPluginContext {
    QString VisitKind;                      // "0" outpatient, "1" inpatient, "-1" both (query window)
    qint32 OperatorId = 0;
    HostApplicationInfo HostApplication;
    QString DisplayMode = QStringLiteral("1");
    TfrmDB *DataModule = nullptr;           // of the current call only
    QPointer<QWidget> ApplicationWindow;    // the library's application window: owner of its windows and boxes
};

extern TPluginContext PluginContext;

inline const QString kMessageCaption = QStringLiteral("食源疾病检测");

// DisplayMode as the parameter YS_SFQYSYJCDJ sets it: its second character, "1" without one.
QString DisplayModeOf(const QString &parameter);

// The data module of the current call; throws EDatabaseError outside a call.
TfrmDB &CurrentDataModule();

// Shortest decimal text of a whole number carried in a double: 7431837 -> "7431837".
QString DecimalText(double value);

// Query services on the data module's shared query; they throw EDatabaseError
// (FormatServerDate never fails) and are never nested.
QString ReadSystemParameter(const QString &name, const QString &defaultValue);
qint64 NextSequenceValue(const QString &sequenceName);
QString FormatServerDate(const QString &format, const QString &dateText);
void FillComboFromTable(TExpandComboBox *combo, const QString &table, const QString &condition,
                        const QString &displayField, const QString &valueField, int itemIndex, bool addBlank);
// Runs a statement that returns no rows; values are bound by name (":NAME" in the text, "NAME" as key).
// Answers the number of rows the statement changed.
int ExecSql(const QString &statement, const QVariantMap &values = {});

// Message services: the caption "食源疾病检测"; kind 0 warning, 1 error, 2 information, other no icon.
void ShowMessageBox(const QString &text, int kind);
void WarnAndBringToFront(const QString &text, QWidget *window);
// A plain box with an OK button: no icon, the program's name as caption.
void ShowPlainMessage(const QString &text);
bool AskYesNo(const QString &text, const QString &caption);
