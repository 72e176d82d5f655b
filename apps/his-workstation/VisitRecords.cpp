/*
 * Reads visits, diagnoses, codes and doctors from the host's tables and inserts new diagnoses. The
 * functions send their SQL through run, which turns a database error into an exception, and the
 * readers copy the rows into plain structs. A VisitRow's kind picks the outpatient or the
 * inpatient table, so a visit given to Diagnoses or AddDiagnosis must keep the kind it was read
 * with.
 */
#include "VisitRecords.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace {

// Values are bound in the order of the ? marks. A failed prepare skips both binding and exec, so
// lastError still tells why. The query comes back before its first row, so the caller starts with
// next().
QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < values.size(); ++i) q.addBindValue(values.at(i));
    if (!ok || !q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
    return q;
}

QString text(const QSqlQuery &q, const char *name) { return q.value(QLatin1StringView(name)).toString(); }

}

namespace VisitRecords {

QList<VisitRow> RecentVisits(const QSqlDatabase &db, int limit)
{
    // Both halves must list their columns in the same order, since the rows are read by position.
    // The sort sits in the inner select because rownum is counted before an order by at its own
    // level; applied outside, the limit keeps the newest visits. The left joins keep a visit
    // without a department or doctor.
    const QString sql = QStringLiteral(
        "select * from ("
        " select 0 KIND, a.GHID00 VISITID, a.MZH000 VISITNO, b.BRXM00, b.BRXB00, a.GHRQ00 VISITDATE, a.GHSJ00 VISITTIME,"
        "  k.BMMC00, y.YSXM00"
        "  from SF_BRXXB0 a join BM_BRJBXX b on b.BRID00=a.BRID00"
        "  left join BM_BMBM00 k on k.BMBH00=a.JZKS00 left join BM_YSXX00 y on y.YSID00=a.JZYS00"
        " union all"
        " select 1 KIND, a.ZYID00, a.ZYH000, b.BRXM00, b.BRXB00, a.RYRQ00, a.RYSJ00, k.BMMC00, y.YSXM00"
        "  from ZY_BRXXB0 a join BM_BRJBXX b on b.BRID00=a.BRID00"
        "  left join BM_BMBM00 k on k.BMBH00=a.RYKS00 left join BM_YSXX00 y on y.YSID00=a.ZZYS00"
        " order by VISITDATE desc, VISITTIME desc) where rownum<=%1").arg(limit);
    QSqlQuery q = run(db, sql);
    QList<VisitRow> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                     q.value(8).toString()});
    return rows;
}

QList<DiagnosisRow> Diagnoses(const QSqlDatabase &db, const VisitRow &visit)
{
    // The name stored with the diagnosis wins; the code table's name fills in when it is null.
    const QString sql = visit.kind == 0
        ? QStringLiteral("select a.ICD900 CODE, nvl(a.ZDMC00, b.JBMC00) NAME from YS_BRZDXX a left join XT_ICD900 b"
                         " on b.ICD900=trim(a.ICD900) where a.GHID00=? order by a.ZDXXID")
        : QStringLiteral("select a.ZDM000 CODE, nvl(a.ZDMC00, b.JBMC00) NAME from BQ_BRZDXX a left join XT_ICD900 b"
                         " on b.ICD900=trim(a.ZDM000) where a.ZYID00=? order by a.ID0000");
    QSqlQuery q = run(db, sql, {visit.visitId});
    QList<DiagnosisRow> rows;
    while (q.next()) rows.append({text(q, "CODE"), text(q, "NAME")});
    return rows;
}

QList<CodeRow> SearchCodes(const QSqlDatabase &db, const QString &typed, int limit)
{
    const QString t = typed.trimmed();
    const QString sql = QStringLiteral(
        "select * from (select ICD900, JBMC00, SFSYJB from XT_ICD900 where PYSM00 like ? or ICD900 like ? or JBMC00 like ?"
        " order by ICD900) where rownum<=%1").arg(limit);
    // Codes are stored in lower case, as the initials are.
    const QString prefix = t.toLower() + u'%';
    QSqlQuery q = run(db, sql, {prefix, prefix, u'%' + t + u'%'});
    QList<CodeRow> rows;
    while (q.next()) rows.append({text(q, "ICD900"), text(q, "JBMC00"), text(q, "SFSYJB") == QLatin1StringView("Y")});
    return rows;
}

QList<DoctorRow> Doctors(const QSqlDatabase &db)
{
    QSqlQuery q = run(db, QStringLiteral("select YSID00, YSXM00 from BM_YSXX00 order by YSID00"));
    QList<DoctorRow> rows;
    while (q.next()) rows.append({q.value(0).toInt(), q.value(1).toString()});
    return rows;
}

void AddDiagnosis(QSqlDatabase db, const VisitRow &visit, const CodeRow &code, int doctorId)
{
    // One reading of the clock gives both date and time, so they agree even at midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QVariantList values{visit.visitId, code.code, code.name, doctorId, now.toString(QStringLiteral("yyyyMMdd")),
                              now.toString(QStringLiteral("HH:mm:ss"))};
    try {
        // max over an empty table is null, so nvl gives the first row id 1; with 41 as the highest
        // id, the new row gets 42.
        if (visit.kind == 0)
            run(db, QStringLiteral("insert into YS_BRZDXX (ZDXXID, GHID00, ICD900, ZDMC00, ZDYS00, ZDRQ00, ZDSJ00)"
                                   " select nvl(max(ZDXXID),0)+1, ?, ?, ?, ?, ?, ? from YS_BRZDXX"), values);
        else
            run(db, QStringLiteral("insert into BQ_BRZDXX (ID0000, ZYID00, ZDM000, ZDMC00, ZDYS00, ZDRQ00, ZDSJ00)"
                                   " select nvl(max(ID0000),0)+1, ?, ?, ?, ?, ?, ? from BQ_BRZDXX"), values);
        run(db, QStringLiteral("commit"));
    } catch (...) {
        // The outcome of the rollback is ignored, so the caller gets the error that led here.
        QSqlQuery(db).exec(QStringLiteral("rollback"));
        throw;
    }
}

}
