// The embedded driver against raw sqlite3 running the equivalent SQLite
// statement, on the large benchmark database.
#include "LargeDatabase.h"
#include "platform/oradb/oradb.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>
#include "BenchmarkMain.h"

namespace {

const char *const kPrefixes[] = {"xj", "jx", "gr", "zd", "fy", "sy", "jz", "bx", "cy", "wy", "mx", "dx"};
constexpr int kPrefixCount = int(sizeof(kPrefixes) / sizeof(kPrefixes[0]));

const QString kLookup = QStringLiteral(
    "Select * from (select JBMC00,ICD900,PYSM00,WBSM00,COLOUR from vw_xt_icd900 where (PYSM00 Like :BM0000) order by PYSM00) where Rownum<=30");
const char kLookupRaw[] =
    "SELECT * FROM (SELECT JBMC00,ICD900,PYSM00,WBSM00,COLOUR FROM vw_xt_icd900 WHERE (PYSM00 LIKE ?1) ORDER BY PYSM00) LIMIT 30";

const QString kByKey = QStringLiteral(
    " select t.*, SF_BQ_CSRQTONL(t.BRCSRQ) NL0000 from VW_YS_SYJBDJ t where DJID00=:DJID00 and ZYGHID=:ZYGHID and JZRQ00=:JZRQ00");
const char kByKeyRaw[] =
    "SELECT t.*, SF_BQ_CSRQTONL(t.BRCSRQ) NL0000 FROM VW_YS_SYJBDJ t WHERE DJID00=?1 AND ZYGHID=?2 AND JZRQ00=?3";

struct Key {
    qint64 djid, visit;
    QByteArray date;
};

QSqlDatabase driverConnection()
{
    static QSqlDatabase db = OpenLargeDatabase(QStringLiteral("bench"));
    return db;
}

const std::vector<Key> &keys()
{
    static std::vector<Key> k = [] {
        std::vector<Key> out;
        QSqlQuery q(driverConnection());
        q.exec(QStringLiteral("select DJID00, ZYGHID, JZRQ00 from YS_SYJBDJ where mod(DJID00, 97) = 0"));
        while (q.next()) out.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString().toUtf8()});
        return out;
    }();
    return k;
}

void readAll(QSqlQuery &q, benchmark::State &state)
{
    const int columns = q.record().count();
    while (q.next())
        for (int i = 0; i < columns; ++i) benchmark::DoNotOptimize(q.value(i));
    if (q.lastError().isValid()) state.SkipWithError(qPrintable(q.lastError().text()));
}

// Reads every value as the text a caller would use, like the driver delivers it.
void readAllRaw(sqlite3_stmt *s)
{
    const int columns = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int i = 0; i < columns; ++i) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, i));
            benchmark::DoNotOptimize(QString::fromUtf8(text, sqlite3_column_bytes(s, i)));
        }
}

// The same, each value handed over as a QVariant as QSqlQuery::value hands
// it: what any Qt driver's caller pays on top of raw sqlite3.
void readAllRawAsVariants(sqlite3_stmt *s)
{
    const int columns = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int i = 0; i < columns; ++i) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, i));
            benchmark::DoNotOptimize(QVariant(QString::fromUtf8(text, sqlite3_column_bytes(s, i))));
        }
}

// One search of the lookup window, through the driver and through raw sqlite3.
void lookupDriver(QSqlQuery &q, int i, benchmark::State &state)
{
    q.prepare(kLookup); // the hint window prepares its statement for every search
    q.bindValue(QStringLiteral(":BM0000"), QString::fromLatin1(kPrefixes[i % kPrefixCount]) + u'%');
    q.exec();
    readAll(q, state);
}

void lookupRaw(sqlite3_stmt *s, int i)
{
    const std::string pattern = std::string(kPrefixes[i % kPrefixCount]) + "%";
    sqlite3_bind_text(s, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
    readAllRaw(s);
    sqlite3_reset(s);
}

// One registration read by its key, as the registration window loads it.
void byKeyDriver(QSqlQuery &q, const Key &key, benchmark::State &state)
{
    q.prepare(kByKey);
    q.bindValue(QStringLiteral(":DJID00"), key.djid);
    q.bindValue(QStringLiteral(":ZYGHID"), key.visit);
    q.bindValue(QStringLiteral(":JZRQ00"), QString::fromUtf8(key.date));
    q.exec();
    readAll(q, state);
}

void byKeyRaw(sqlite3_stmt *s, const Key &key, void (*read)(sqlite3_stmt *) = readAllRaw)
{
    sqlite3_bind_int64(s, 1, key.djid);
    sqlite3_bind_int64(s, 2, key.visit);
    sqlite3_bind_text(s, 3, key.date.constData(), int(key.date.size()), SQLITE_TRANSIENT);
    read(s);
    sqlite3_reset(s);
}

sqlite3_stmt *rawStatement(const char *sql)
{
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(RawLargeDatabase(), sql, -1, &s, nullptr);
    return s;
}

void BM_Lookup_Driver(benchmark::State &state)
{
    QSqlQuery q(driverConnection());
    int i = 0;
    for (auto _ : state) lookupDriver(q, i++, state);
}

void BM_Lookup_RawPrepareEach(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        sqlite3_stmt *s = rawStatement(kLookupRaw);
        lookupRaw(s, i++);
        sqlite3_finalize(s);
    }
}

void BM_Lookup_RawPreparedOnce(benchmark::State &state)
{
    sqlite3_stmt *s = rawStatement(kLookupRaw);
    int i = 0;
    for (auto _ : state) lookupRaw(s, i++);
    sqlite3_finalize(s);
}

void BM_ByKey_Driver(benchmark::State &state)
{
    QSqlQuery q(driverConnection());
    const auto &k = keys();
    size_t i = 0;
    for (auto _ : state) byKeyDriver(q, k[i++ % k.size()], state);
}

void BM_ByKey_RawPrepareEach(benchmark::State &state)
{
    const auto &k = keys();
    size_t i = 0;
    for (auto _ : state) {
        sqlite3_stmt *s = rawStatement(kByKeyRaw);
        byKeyRaw(s, k[i++ % k.size()]);
        sqlite3_finalize(s);
    }
}

void BM_ByKey_RawPreparedOnce(benchmark::State &state)
{
    sqlite3_stmt *s = rawStatement(kByKeyRaw);
    const auto &k = keys();
    size_t i = 0;
    for (auto _ : state) byKeyRaw(s, k[i++ % k.size()]);
    sqlite3_finalize(s);
}

// Driver and raw sqlite3 take turns within every iteration, on the same
// values, so that the load of a shared machine falls on both alike; which of
// them goes first (and finds the pages the other just read) alternates. The
// counter is their time ratio.
template <typename Driver, typename Raw>
void pairwise(benchmark::State &state, Driver driver, Raw raw)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration driverTime{}, rawTime{};
    int i = 0;
    auto timed = [](auto &&step, int arg, Clock::duration &total) {
        const auto start = Clock::now();
        step(arg);
        total += Clock::now() - start;
    };
    for (auto _ : state) {
        if (i % 2 == 0) {
            timed(driver, i, driverTime);
            timed(raw, i, rawTime);
        } else {
            timed(raw, i, rawTime);
            timed(driver, i, driverTime);
        }
        ++i;
    }
    state.counters["driver/raw"] = double(driverTime.count()) / double(rawTime.count());
}

// Argument 1 reads forward-only, as the lookup window does; 0 reads all rows at once, as the registration window does.
void BM_Lookup_Pairwise(benchmark::State &state)
{
    QSqlQuery q(driverConnection());
    q.setForwardOnly(state.range(0) != 0);
    sqlite3_stmt *s = rawStatement(kLookupRaw);
    pairwise(state, [&](int i) { lookupDriver(q, i, state); }, [&](int i) { lookupRaw(s, i); });
    sqlite3_finalize(s);
}

// Argument 1 of the second pair: the raw side hands its values over as QVariants.
void BM_ByKey_Pairwise(benchmark::State &state)
{
    QSqlQuery q(driverConnection());
    q.setForwardOnly(state.range(0) != 0);
    sqlite3_stmt *s = rawStatement(kByKeyRaw);
    const auto read = state.range(1) != 0 ? readAllRawAsVariants : readAllRaw;
    const auto &k = keys();
    pairwise(state, [&](int i) { byKeyDriver(q, k[size_t(i) % k.size()], state); },
             [&](int i) { byKeyRaw(s, k[size_t(i) % k.size()], read); });
    sqlite3_finalize(s);
}

}

BENCHMARK(BM_Lookup_Driver)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lookup_RawPrepareEach)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lookup_RawPreparedOnce)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ByKey_Driver)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ByKey_RawPrepareEach)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ByKey_RawPreparedOnce)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lookup_Pairwise)->ArgName("forwardOnly")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(12);
BENCHMARK(BM_ByKey_Pairwise)->ArgNames({"forwardOnly", "rawAsVariants"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond)->Repetitions(12);

int main(int argc, char **argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
