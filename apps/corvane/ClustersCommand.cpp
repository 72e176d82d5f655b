// corvane clusters --from YYYYMMDD --to YYYYMMDD [filters]: the registered
// cases that may share one exposure, a tab-separated line per case.
#include "Subcommand.h"

#include "CaseFilterOptions.h"
#include "TabSeparated.h"
#include "surveillance/CaseClusters.h"
#include "surveillance/CaseRecords.h"
#include "surveillance/ClusterWindow.h"

namespace {

void declare(QCommandLineParser &p)
{
    DeclareCaseFilter(p);
    // No default value is declared, because the default comes from the database, which is not open
    // while arguments are parsed.
    p.addOption({QStringLiteral("hours"), QStringLiteral("Hours two onsets may lie apart (default: the system parameter YS_SYJBJJSJ, else 72)."),
                 QStringLiteral("HOURS")});
}

// The group's number, then 卡片号, 患者, 发病时间 and the shared exposures.
void print(int group, const CaseRecord &c, const CaseCluster &cluster)
{
    // The exposures belong to the whole cluster, so they repeat on every line of a group. They are
    // joined into one field to keep the number of columns fixed.
    PrintTabSeparated({QString::number(group), c.card, c.patient, c.onset, cluster.exposures.join(QStringLiteral("；"))});
}

// Checks all arguments before opening the database, so a mistake exits with 2 without connecting
// to a server or creating the demo file.
int run(Job &job)
{
    CaseExportFilter filter;
    if (const QString mistake = ReadCaseFilter(job.arguments, filter); !mistake.isEmpty()) return job.Usage(mistake);
    std::optional<int> hours;
    if (job.arguments.isSet(QStringLiteral("hours"))) {
        bool ok = false;
        hours = job.arguments.value(QStringLiteral("hours")).toInt(&ok);
        // "12.5" and "abc" fail the conversion, while "0" and "-3" convert but are below 1; all
        // four are refused.
        if (!ok || *hours < 1) return job.Usage(QStringLiteral("--hours needs a whole number of hours"));
    }
    QSqlDatabase db;
    if (!job.OpenDatabase(db)) return 1;
    try {
        // Clusters refer to cases by their index in this list, so it must keep its order until the
        // printing is done.
        const QList<CaseRecord> cases = ReadCaseRecords(db, filter, CaseParts::ForClusters);
        // A given --hours 48 is used as it stands; an empty optional falls back to the window
        // ClusterWindowHours answers.
        const QList<CaseCluster> clusters = FindClusters(cases, hours.value_or(ClusterWindowHours(db)));
        // Groups count from 1 and the list from 0. Clusters holding cases 0 and 3, then case 5,
        // print lines numbered 1, 1 and 2. Without clusters nothing is printed and the exit status
        // is still 0.
        for (int group = 1; group <= clusters.size(); ++group)
            for (int i : clusters.at(group - 1).cases) print(group, cases.at(i), clusters.at(group - 1));
        return 0;
    } catch (const std::exception &e) {
        // Reading and grouping are finished before the first line is printed, so an error in
        // either leaves standard output empty.
        return Job::Fail(QString::fromUtf8(e.what()));
    }
}

}

extern const Subcommand ClustersCommand{
    .name = "clusters",
    .synopsis = "--from YYYYMMDD --to YYYYMMDD [--status 0|1|-1] [--kind 0|1|-1] [--doctor ID] [--dept NUMBER] [--hours HOURS]",
    .summary = "Prints the possible clusters: registered cases whose onsets lie close and who share a place or a food.",
    .declare = declare,
    .run = run,
};
