#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A program run to its end as a user without a display starts it: no DISPLAY and no Qt platform chosen.
struct ProgramRun {
    int exitCode = -1; // -1 when it crashed or did not finish
    QString out, err;

    static ProgramRun WithoutDisplay(const QString &program, const QStringList &args,
                                     QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
    {
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        p.waitForFinished(60000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
};
