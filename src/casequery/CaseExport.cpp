#include "casequery/CaseExport.h"

#include "casequery/CaseExportError.h"
#include "casequery/CaseWorkbookWriter.h"
#include "platform/files/PendingFile.h"
#include "casequery/SheetFill.h"
#include "casequery/SnapshotReading.h"

#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr int kRowsPerProgress = 500;
constexpr std::chrono::milliseconds kProgressWhileSaving(50);

// Sheets filled at once: one per core, the shown one among them. Each reads
// on a connection of its own, whose caches take some 6 MiB once its
// statement runs.
int sheetsFilledAtOnce()
{
    return std::clamp(QThread::idealThreadCount(), 2, kExportSheetCount);
}

// Starts the sheets one after the other, from the last tab to the first,
// "标本信息" to "病例信息", each as soon as one before it is done, so that
// as many are filled at once all along, however long each one takes.
class SheetRelay {
public:
    explicit SheetRelay(const std::vector<std::unique_ptr<SheetFill>> &fills) : fills(fills) {}

    void Open(int atOnce)
    {
        const std::lock_guard lock(mutex);
        open = true;
        for (int i = 0; i < atOnce; ++i) startNext();
    }
    // Called from the filling threads.
    void SheetDone()
    {
        const std::lock_guard lock(mutex);
        if (open) startNext();
    }
    // No sheet is started after this: the fills may go.
    void Close()
    {
        const std::lock_guard lock(mutex);
        open = false;
    }

private:
    void startNext()
    {
        if (next >= 0) fills.at(size_t(next--))->Start();
    }

    const std::vector<std::unique_ptr<SheetFill>> &fills;
    std::mutex mutex;
    bool open = false;
    int next = kExportSheetCount - 1;
};

// Reports the sheet's progress while it is filled; throws when cancelled.
void fillSheet(SheetFill &fill, int sheet, int sheetsDone, const ExportProgress &progress)
{
    const WorkbookSheet &layout = CaseWorkbookSheets().at(sheet);
    const auto goOn = [&](int written) { return !progress || progress(sheetsDone, layout.name, written); };
    if (!goOn(0)) throw ECaseExportCancelled();
    for (int written = fill.WaitFor(kRowsPerProgress); !fill.Complete();
         written = fill.WaitFor((written / kRowsPerProgress + 1) * kRowsPerProgress))
        if (!goOn(written)) throw ECaseExportCancelled();
}

SheetFill *newFill(const QSqlDatabase &db, const CaseExportFilter &filter, CaseWorkbookWriter &writer, int sheet, bool ownConnection,
                   std::function<void()> whenDone = {})
{
    return new SheetFill(db, SheetStatement(CaseWorkbookSheets().at(sheet), filter), writer, sheet, ownConnection, std::move(whenDone));
}

// Every sheet begins its read transaction while the commits pause; their
// statements run with one sheet per core, and the progress is shown sheet
// after sheet in the order they start.
void fillOnOwnConnections(const QSqlDatabase &db, const CaseExportFilter &filter, CaseWorkbookWriter &writer,
                          const ExportProgress &progress, std::optional<CommitPause> &pause)
{
    std::vector<std::unique_ptr<SheetFill>> fills;
    SheetRelay relay(fills);
    const auto stopped = qScopeGuard([&] {
        relay.Close();
        fills.clear(); // their threads still call on the relay
    });
    for (int sheet = 0; sheet < kExportSheetCount; ++sheet)
        fills.emplace_back(newFill(db, filter, writer, sheet, true, [&relay] { relay.SheetDone(); }));
    for (const auto &fill : fills) fill->WaitUntilReading();
    pause.reset();
    relay.Open(sheetsFilledAtOnce());
    for (int sheet = kExportSheetCount - 1, done = 0; sheet >= 0; --sheet, ++done) {
        fillSheet(*fills.at(size_t(sheet)), sheet, done, progress);
        fills.at(size_t(sheet)).reset(); // its thread and what it held go
    }
}

// One sheet after the other, in the transaction the caller began.
void fillOnGivenConnection(const QSqlDatabase &db, const CaseExportFilter &filter, CaseWorkbookWriter &writer,
                           const ExportProgress &progress)
{
    for (int sheet = kExportSheetCount - 1, done = 0; sheet >= 0; --sheet, ++done) {
        const std::unique_ptr<SheetFill> fill(newFill(db, filter, writer, sheet, false));
        fillSheet(*fill, sheet, done, progress);
    }
}

// Saving takes a while for a large workbook: the user may still cancel then,
// up to the moment the file takes its place.
void close(CaseWorkbookWriter &writer, const ExportProgress &progress)
{
    const auto goOn = [&] { return !progress || progress(kExportSheetCount, {}, 0); };
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
    std::exception_ptr failure;
    std::thread closing([&] {
        try {
            writer.Close();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        closed = true;
        changed.notify_all();
    });
    const auto joined = qScopeGuard([&] { closing.join(); });
    const auto isClosed = [&] {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, kProgressWhileSaving, [&] { return closed; });
    };
    bool cancelled = !goOn();
    while (!isClosed()) cancelled = !goOn() || cancelled;
    if (failure) std::rethrow_exception(failure);
    if (cancelled) throw ECaseExportCancelled();
}

void exportInto(PendingFile &file, const QString &fileName, const QSqlDatabase &db, const CaseExportFilter &filter,
                const ExportProgress &progress)
{
    CaseWorkbookWriter writer(file.Path(), fileName, CaseWorkbookSheets());
    std::optional<CommitPause> pause;
    if (ReadsOnOwnConnections(db)) pause.emplace(db);
    // Without the pause in time, the sheets are read one after the other on the given connection.
    if (pause && pause->Holding()) {
        fillOnOwnConnections(db, filter, writer, progress, pause);
    } else {
        const ReadOnlyTransaction snapshot(db);
        fillOnGivenConnection(db, filter, writer, progress);
    }
    close(writer, progress);
    file.Commit();
}

}

void ExportCases(const QSqlDatabase &db, const CaseExportFilter &filter, const QString &fileName, const ExportProgress &progress)
{
    try {
        PendingFile file(fileName);
        exportInto(file, fileName, db, filter, progress);
    } catch (const FileWriteError &e) {
        throw ECaseExportError(e.text);
    }
}
