/*
 * Writes the report files through ReportFile, a QSaveFile wrapper. open() checks the folder and
 * file first; each line is made line-safe, encoded as cp1251 and ended with CR LF; close() commits
 * the whole file. Each writer opens the file, then reads OrderedLog rows through eachRow and
 * returns the first WriteError. A return before close() leaves the QSaveFile uncommitted, so the
 * earlier file of that name stays. The *HoldsQsos checks scan the same ordered log through anyRow.
 */
#include "ReportWriters.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "OrderedLog.h"
#include "adif/AdifRecord.h"
#include "db/Database.h"
#include "text/TextFile.h"
#include "text/VbText.h"

namespace reports {

namespace {

// Error numbers of the file operations, as the old runtime numbered them.
constexpr int kPathNotFound = 76;
constexpr int kFileAccess = 75;
constexpr int kDeviceIo = 57;
// Database failures get their own number, apart from the file error numbers.
constexpr int kDatabaseError = 3000;

// One report file, written into a temporary file beside it that takes its place only when
// complete: a writer that fails or is killed leaves the previous file whole.
class ReportFile {
public:
    explicit ReportFile(const QString& path) : m_file(path) {}

    // The checks run in order: a missing folder is reported before a held file, and a held file
    // before a failed open.
    std::optional<WriteError> open() {
        const QString folder = QFileInfo(m_file.fileName()).absolutePath();
        if (!QFileInfo(folder).isDir())
            return WriteError{kPathNotFound, QStringLiteral("Путь не найден: ") +
                                                 QDir::toNativeSeparators(folder)};
        // A non-empty text from heldFileError stops the open with that text.
        if (const QString held = db::heldFileError(m_file.fileName()); !held.isEmpty())
            return WriteError{kFileAccess, QStringLiteral("Ошибка доступа к файлу: ") + held};
        if (!m_file.open(QIODevice::WriteOnly))
            return WriteError{kFileAccess, QStringLiteral("Ошибка доступа к файлу: ") +
                                               QDir::toNativeSeparators(m_file.fileName()) +
                                               QStringLiteral(" (") + m_file.errorString() + u')'};
        return std::nullopt;
    }

    // The last guard: whatever a line was made of, it stays one line.
    std::optional<WriteError> write(const QString& line) {
        // CR LF is appended after encoding, so line ends are raw bytes in every codepage.
        return writeBytes(textfile::encode(textfile::lineSafe(line), textfile::Codepage::Cp1251) +
                          "\r\n");
    }

    std::optional<WriteError> writeBytes(const QByteArray& bytes) {
        // A short write counts as a failure, just like -1.
        if (m_file.write(bytes) != bytes.size())
            return ioError();
        return std::nullopt;
    }

    std::optional<WriteError> write(const QStringList& lines) {
        for (const QString& line : lines)
            if (auto error = write(line))
                return error;
        return std::nullopt;
    }

    // Puts the file in place. A writer that returns before this leaves the old file.
    std::optional<WriteError> close() {
        QString reason;
        // The reason from commitWhole is preferred; ioError falls back to QSaveFile's errorString
        // when it is empty.
        if (!textfile::commitWhole(m_file, &reason))
            return ioError(reason);
        return std::nullopt;
    }

private:
    WriteError ioError(const QString& reason = {}) const {
        return {kDeviceIo, QStringLiteral("Ошибка записи в файл: ") +
                               QDir::toNativeSeparators(m_file.fileName()) + QStringLiteral(" (") +
                               (reason.isEmpty() ? m_file.errorString() : reason) + u')'};
    }

    QSaveFile m_file;
};

WriteError databaseError(const QString& text) {
    return {kDatabaseError, text};
}

// Walks the ordered log, handing each row to `writeRow`.
template <class WriteRow>
std::optional<WriteError> eachRow(OrderedLog& log, WriteRow writeRow) {
    // next() returning false ends the loop; a non-empty error() tells a read failure apart from
    // the end.
    LogRow row;
    while (log.next(row))
        if (auto error = writeRow(row))
            return error;
    if (!log.error().isEmpty())
        return databaseError(log.error());
    return std::nullopt;
}

// The ADIF file leaves out a row without a call.
bool hasAdifRecord(const LogRow& row) {
    return !row.ccall.isEmpty();
}

// Whether a row of the ordered log passes `keep`; true when the log cannot be read.
template <class Keep>
bool anyRow(QSqlDatabase database, Keep keep) {
    OrderedLog log(std::move(database));
    // A query that cannot open counts as holding a row, so the writer still runs and reports the
    // failure.
    if (!log.open())
        return true;
    LogRow row;
    while (log.next(row))
        if (keep(row))
            return true;
    // When no row passes, the result is false unless reading stopped on an error.
    return !log.error().isEmpty();
}

}  // namespace

bool cabrilloHoldsQsos(QSqlDatabase database) {
    return anyRow(std::move(database), [](const LogRow&) { return true; });
}

bool adifLogHoldsQsos(QSqlDatabase database) {
    return anyRow(std::move(database), hasAdifRecord);
}

bool summarySheetHoldsQsos(const SummaryValues& values) {
    // vb::Val reads texts such as "" or "0" as not above 0, so the sheet counts no QSO.
    return vb::Val(values.totals[0]) > 0;
}

QString completeFolder(const QString& folder) {
    // Both "/" and the native separator count, so on Windows "C:\Rep" becomes "C:\Rep\" and
    // "C:/Rep/" stays.
    if (folder.endsWith(u'/') || folder.endsWith(QDir::separator()))
        return folder;
    return folder + QDir::separator();
}

QString reportFilePath(const QString& folder, const QString& call, const QString& extension) {
    const QString name = textfile::fileNameFromCall(call) + extension;
    if (name.isEmpty())
        return folder;
    // The folder is converted to "/" separators before QDir joins the name.
    return QDir(QDir::fromNativeSeparators(folder)).filePath(name);
}

std::optional<WriteError> writeCabrillo(QSqlDatabase database, const QString& path,
                                        const ReportHeading& heading, const QString& claimed) {
    // The file opens before the log, so a bad path is reported ahead of any database error.
    ReportFile file(path);
    if (auto error = file.open())
        return error;
    OrderedLog log(database);
    if (!log.open())
        return databaseError(log.error());
    LogRow row;
    // One row is read before any output, so a log with no rows gets neither the header nor
    // END-OF-LOG.
    if (!log.next(row)) {
        if (!log.error().isEmpty())
            return databaseError(log.error());
        return file.close();  // an empty log leaves an empty file
    }
    if (auto error = file.write(cabrilloHeader(heading, claimed)))
        return error;
    // The row already taken by next() must be written here; eachRow continues with the row after
    // it.
    if (auto error = file.write(cabrilloQsoLine(row, heading.call)))
        return error;
    if (auto error = eachRow(
            log, [&](const LogRow& r) { return file.write(cabrilloQsoLine(r, heading.call)); }))
        return error;
    if (auto error = file.write(kCabrilloEnd))
        return error;
    return file.close();
}

std::optional<WriteError> writeFixedColumnLog(QSqlDatabase database, const QString& path,
                                              const QString& kind) {
    ReportFile file(path);
    if (auto error = file.open())
        return error;
    // The header is written even when no row has a call.
    if (auto error = file.write(fixedColumnHeader(kind)))
        return error;
    OrderedLog log(database);
    if (!log.open())
        return databaseError(log.error());
    if (auto error = eachRow(log, [&](const LogRow& r) -> std::optional<WriteError> {
            if (r.ccall.isEmpty())
                return std::nullopt;
            return file.write(fixedColumnLine(r));
        }))
        return error;
    return file.close();
}

std::optional<WriteError> writeSummarySheet(const QString& path, const ReportHeading& heading,
                                            const SummaryValues& values) {
    ReportFile file(path);
    if (auto error = file.open())
        return error;
    if (auto error = file.write(summarySheet(heading, values)))
        return error;
    return file.close();
}

std::optional<WriteError> writeAdifLog(QSqlDatabase database, const QString& path) {
    ReportFile file(path);
    if (auto error = file.open())
        return error;
    // The ADIF header goes out as bytes of its own, bypassing lineSafe and cp1251 encoding.
    if (auto error = file.writeBytes(adif::headerLine()))
        return error;
    OrderedLog log(database);
    if (!log.open())
        return databaseError(log.error());
    if (auto error = eachRow(log, [&](const LogRow& r) -> std::optional<WriteError> {
            if (!hasAdifRecord(r))
                return std::nullopt;
            // The mode markers and the mode as stored: the contest log is never rewritten.
            const adif::Qso qso{r.ccall, r.rsts, r.rstr, r.ps1, r.bband, r.ddate, r.ttime};
            return file.writeBytes(adif::recordLine(qso));
        }))
        return error;
    return file.close();
}

}  // namespace reports
