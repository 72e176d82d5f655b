/*
 * Puts one zip file together from a frame archive and separate sheet archives, using minizip.
 * JoinWorkbook walks the frame's parts in order; a worksheet part is replaced by the matching
 * entry of the sheet list, and other parts come from the frame. Joined owns the output and moves
 * each part over still compressed, so joining costs file copying rather than a second compression.
 * SheetPartIsWhole is the separate test that really inflates a sheet. Failures in joining are
 * thrown as ECaseExportError.
 */
#include "casequery/WorkbookParts.h"

#include "casequery/CaseExportError.h"
#include "platform/files/SystemReason.h"

#include <QFile>

#include <unzip.h>
#include <zip.h>

#include <cerrno>
#include <memory>

namespace {

constexpr int kCopyBuffer = 256 * 1024;
// The zip format's 32-bit size fields use this value as the zip64 marker, so a part of exactly
// this size already needs zip64.
constexpr ZPOS64_T kZip32Limit = 0xffffffffu;

struct CloseUnzip {
    void operator()(void *file) const { unzClose(file); }
};
using Unzip = std::unique_ptr<void, CloseUnzip>;

// The file with the part current, or nothing.
Unzip openPart(const WorkbookPart &part)
{
    Unzip file(unzOpen64(QFile::encodeName(part.file).constData()));
    if (file && unzLocateFile(file.get(), part.name.constData(), 1) != UNZ_OK) file.reset();
    return file;
}

// Which sheet's a part is, from 0; -1 for any other part.
int sheetOf(const QByteArray &part, qsizetype sheets)
{
    // With three sheets, "xl/worksheets/sheet3.xml" gives 2, while sheet0.xml and sheet4.xml give
    // -1 and are copied from the frame.
    static const QByteArray prefix("xl/worksheets/sheet"), suffix(".xml");
    if (!part.startsWith(prefix) || !part.endsWith(suffix)) return -1;
    bool number = false;
    const int n = part.mid(prefix.size(), part.size() - prefix.size() - suffix.size()).toInt(&number);
    return number && n >= 1 && n <= sheets ? n - 1 : -1;
}

[[noreturn]] void unreadable(const QString &file)
{
    throw ECaseExportError(QStringLiteral("读不出临时文件“%1”").arg(file));
}

class Joined {
public:
    Joined(const QString &path, const QString &target) : target(target)
    {
        // Cleared before each zip call so that fail() does not report an error left by an earlier
        // call.
        errno = 0;
        zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
        if (!zip) fail();
    }
    // Open only when an exception cut the joining short; the unfinished file stays on disk.
    ~Joined()
    {
        if (zip) zipClose(zip, nullptr);
    }

    // Copies the current part of `from` under name, as it is compressed.
    void Copy(unzFile from, const QString &fromFile, const char *name)
    {
        unz_file_info64 info{};
        int method = 0, level = 0;
        // The final 1 asks for raw reading: the bytes come as stored, and their check sum is not
        // tested.
        if (unzGetCurrentFileInfo64(from, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
            || unzOpenCurrentFile2(from, &method, &level, 1) != UNZ_OK)
            unreadable(fromFile);
        zip_fileinfo dates{};
        dates.dosDate = info.dosDate;
        dates.internal_fa = info.internal_fa;
        dates.external_fa = info.external_fa;
        errno = 0;
        if (zipOpenNewFileInZip2_64(zip, name, &dates, nullptr, 0, nullptr, 0, nullptr, method, level, 1,
                                    info.uncompressed_size >= kZip32Limit) != ZIP_OK)
            fail();
        const auto buffer = std::make_unique<char[]>(kCopyBuffer);
        int read = 0;
        while ((read = unzReadCurrentFile(from, buffer.get(), kCopyBuffer)) > 0) {
            errno = 0;
            if (zipWriteInFileInZip(zip, buffer.get(), unsigned(read)) != ZIP_OK) fail();
        }
        unzCloseCurrentFile(from);
        if (read < 0) unreadable(fromFile);
        errno = 0;
        // A raw writer never sees the plain data, so it must be given the size and CRC from the
        // source.
        if (zipCloseFileInZipRaw64(zip, info.uncompressed_size, info.crc) != ZIP_OK) fail();
    }

    void Close()
    {
        errno = 0;
        const int error = zipClose(zip, nullptr);
        // Cleared before fail() can throw, or the destructor would close the handle twice.
        zip = nullptr;
        if (error != ZIP_OK) fail();
    }

private:
    [[noreturn]] void fail() const
    {
        throw ECaseExportError(WorkbookFailure(target, QStringLiteral("保存"), errno ? SystemReason(errno) : QStringLiteral("压缩文件出错")));
    }

    QString target;
    zipFile zip = nullptr;
};

}

bool SheetPartIsWhole(const WorkbookPart &sheet)
{
    static const QByteArray end("</worksheet>");
    const Unzip file = openPart(sheet);
    if (!file || unzOpenCurrentFile(file.get()) != UNZ_OK) return false;
    const auto buffer = std::make_unique<char[]>(kCopyBuffer);
    QByteArray tail;
    int read = 0;
    // Keeps just the last 12 bytes, the length of the end tag, even when it straddles two reads: a
    // final read of 5 bytes is joined to the 12 kept, and the right-hand 12 of those 17 remain.
    while ((read = unzReadCurrentFile(file.get(), buffer.get(), kCopyBuffer)) > 0)
        tail = read >= end.size() ? QByteArray(buffer.get() + read - end.size(), end.size()) : (tail + QByteArray(buffer.get(), read)).right(end.size());
    return unzCloseCurrentFile(file.get()) == UNZ_OK && read == 0 && tail == end; // the check sum too
}

void JoinWorkbook(const QString &frame, const QList<WorkbookPart> &sheets, const QString &path, const QString &target)
{
    const Unzip frameParts(unzOpen64(QFile::encodeName(frame).constData()));
    if (!frameParts) unreadable(frame);
    Joined joined(path, target);
    for (int found = unzGoToFirstFile(frameParts.get()); found == UNZ_OK; found = unzGoToNextFile(frameParts.get())) {
        char name[256];
        if (unzGetCurrentFileInfo64(frameParts.get(), nullptr, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) unreadable(frame);
        const int n = sheetOf(QByteArray(name), sheets.size());
        if (n < 0) {
            joined.Copy(frameParts.get(), frame, name);
            continue;
        }
        // The part is found by the name in its own WorkbookPart but stored under the frame's name,
        // so the two may differ.
        const Unzip sheetParts = openPart(sheets.at(n));
        if (!sheetParts) unreadable(sheets.at(n).file);
        joined.Copy(sheetParts.get(), sheets.at(n).file, name);
    }
    joined.Close();
}
