#include "adif/AdifWriter.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QVariant>
#include <filesystem>
#include <memory>
#include <system_error>

#include "db/Database.h"

namespace adif {
namespace {

constexpr int kProgressEvery = 1000;
constexpr qsizetype kFlushAt = 1 << 16;

// One block file, written into a temporary file beside its target and put in the target's
// place only by commit(): an export that fails or is killed leaves the old file whole. A block
// that is complete is closed, so that an export of thousands of blocks holds one descriptor.
// The blocks are not synced to the disk one by one (a killed program's writes are not lost
// anyway, and a sync per block would add seconds to a large export).
class BlockFile {
public:
    explicit BlockFile(const QString& target) : m_target(target) {}
    ~BlockFile() { discard(); }
    BlockFile(const BlockFile&) = delete;
    BlockFile& operator=(const BlockFile&) = delete;

    bool open() {
        m_error = db::heldFileError(m_target);
        if (!m_error.isEmpty())
            return false;
        // A link is followed, so that the file it names is replaced, not the link.
        QFileInfo target(m_target);
        if (target.isSymLink())
            target.setFile(target.symLinkTarget());
        m_placed = target.absoluteFilePath();
        if (target.isDir())
            return fail(QStringLiteral("это папка"));
        if (target.exists() && !target.isWritable())
            return fail(QStringLiteral("файл защищен от записи"));
        // A hidden name of our own in the same folder, so that the rename stays on one disk.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString tag = QString::number(QRandomGenerator::global()->generate(), 16);
            m_file.setFileName(
                target.absoluteDir().filePath(u'.' + target.fileName() + u'.' + tag));
            if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                m_created = true;
                break;
            }
            if (!m_file.exists())
                return fail(m_file.errorString());
        }
        if (!m_file.isOpen())
            return fail(m_file.errorString());
        m_buffer.reserve(kFlushAt + 256);
        m_buffer.append(headerLine());
        return true;
    }
    bool append(const Qso& qso) {
        appendRecordLine(m_buffer, qso);
        return m_buffer.size() < kFlushAt || flush();
    }
    // Writes out the block and closes it; its target is not touched yet.
    bool finish() {
        const bool ok = flush() && m_file.flush();
        m_file.close();
        return ok || fail(m_file.errorString());
    }
    // Puts the finished block in its target's place, with the old file's access rights.
    bool commit() {
        const QFileInfo target(m_placed);
        if (target.exists())
            m_file.setPermissions(target.permissions());
        std::error_code code;
        std::filesystem::rename(std::filesystem::path(m_file.fileName().toStdU16String()),
                                std::filesystem::path(m_placed.toStdU16String()), code);
        if (code)
            return fail(QString::fromLocal8Bit(code.message()));
        m_created = false;
        return true;
    }
    void discard() {
        if (!m_created)
            return;
        m_file.close();
        m_file.remove();
        m_created = false;
    }
    QString error() const { return m_error; }

private:
    bool flush() {
        if (m_buffer.isEmpty())
            return true;
        if (m_file.write(m_buffer) != m_buffer.size())
            return fail(m_file.errorString());
        m_buffer.clear();
        return true;
    }
    // The error names the operator's file, never the temporary one.
    bool fail(const QString& reason) {
        if (m_error.isEmpty())
            m_error = QDir::toNativeSeparators(m_target) + QStringLiteral(": ") + reason;
        return false;
    }

    QString m_target;
    QString m_placed;  // the file that is replaced: the target, or the file its link names
    QFile m_file;
    QByteArray m_buffer;
    QString m_error;
    bool m_created = false;  // the temporary file is ours to remove
};

// The blocks after the last one written that an earlier, longer export left: up to the first
// block that is missing or whose name comes round again.
QStringList staleBlocks(const WriteOptions& options, int firstStale) {
    QStringList seen;
    for (int n = 0; n < firstStale; ++n)
        seen << QFileInfo(options.fileOfBlock(n)).absoluteFilePath();
    QStringList stale;
    for (int n = firstStale;; ++n) {
        const QString path = QFileInfo(options.fileOfBlock(n)).absoluteFilePath();
        if (seen.contains(path) || !QFileInfo(path).isFile())
            return stale;
        seen << path;
        stale << path;
    }
}

bool removeStaleBlocks(const WriteOptions& options, int firstStale, QString* error) {
    for (const QString& path : staleBlocks(options, firstStale)) {
        QFile stale(path);
        if (!stale.remove()) {
            *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + stale.errorString();
            return false;
        }
    }
    return true;
}

}  // namespace

QueryQsoSource::QueryQsoSource(const QSqlDatabase& database, const QString& sql,
                               const QVariantList& values) {
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        m_error = QStringLiteral("База данных не открыта");
        return;
    }
    m_handle = *static_cast<sqlite3* const*>(handle.data());
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_handle, text.constData(), -1, &m_statement, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_handle));
        return;
    }
    for (const QVariant& v : values)
        m_values.push_back(v.toString().toUtf8());
    for (std::size_t i = 0; i < m_values.size(); ++i)
        sqlite3_bind_text(m_statement, static_cast<int>(i) + 1, m_values[i].constData(),
                          static_cast<int>(m_values[i].size()), SQLITE_STATIC);
    const char* names[] = {"ccall", "rsts", "rstr", "ps1", "bband", "ddate", "ttime"};
    const int count = sqlite3_column_count(m_statement);
    for (int i = 0; i < 7; ++i) {
        m_columns[i] = -1;
        for (int c = 0; c < count; ++c)
            if (sqlite3_stricmp(sqlite3_column_name(m_statement, c), names[i]) == 0)
                m_columns[i] = c;
        if (m_columns[i] < 0 && m_error.isEmpty())
            m_error = QStringLiteral("В выборке нет поля ") + QLatin1String(names[i]);
    }
}

QueryQsoSource::~QueryQsoSource() {
    sqlite3_finalize(m_statement);
}

bool QueryQsoSource::next(Qso& qso) {
    if (!m_error.isEmpty())
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE)
            m_error = QString::fromUtf8(sqlite3_errmsg(m_handle));
        return false;
    }
    QString* fields[] = {&qso.call, &qso.rstSent, &qso.rstRcvd, &qso.mode,
                         &qso.band, &qso.date,    &qso.time};
    for (int i = 0; i < 7; ++i) {
        const auto* text = static_cast<const char*>(
            static_cast<const void*>(sqlite3_column_text(m_statement, m_columns[i])));
        *fields[i] = QString::fromUtf8(text, sqlite3_column_bytes(m_statement, m_columns[i]));
    }
    return true;
}

WriteResult write(QsoSource& source, const WriteOptions& options) {
    WriteResult result;
    // Every block of the export; the finished ones are closed and wait for the last.
    std::vector<std::unique_ptr<BlockFile>> blocks;
    qint64 inBlock = 0;
    qint64 written = 0;

    auto openBlock = [&]() {
        blocks.push_back(std::make_unique<BlockFile>(options.fileOfBlock(int(blocks.size()))));
        return blocks.back()->open();
    };
    // Nothing is replaced: the temporary files go with `blocks`.
    auto failFile = [&]() {
        result.error = blocks.back()->error();
        result.fileError = true;
        return result;
    };

    Qso qso;
    while (source.next(qso)) {
        if (options.blockSize > 0 && inBlock == options.blockSize) {
            if (!blocks.back()->finish())
                return failFile();
            inBlock = 0;
            if (!openBlock())
                return failFile();
        }
        if (blocks.empty() && !openBlock())
            return failFile();
        if (options.normaliseStation)
            normaliseStationQso(qso);
        if (!blocks.back()->append(qso))
            return failFile();
        ++inBlock;
        ++written;
        if (options.progress && written % kProgressEvery == 0)
            options.progress(written);
    }
    if (!source.error().isEmpty()) {
        result.error = source.error();
        return result;
    }
    if (blocks.empty() && options.fileWhenEmpty && !openBlock())
        return failFile();
    if (blocks.empty())
        return result;
    if (!blocks.back()->finish())
        return failFile();
    // Every block is complete: only now do they replace the old files, the first one first.
    for (const auto& block : blocks) {
        if (!block->commit()) {
            result.error = block->error();
            result.fileError = true;
            return result;
        }
        result.files << options.fileOfBlock(int(result.files.size()));
    }
    result.written = written;
    if (options.blockSize > 0 && !removeStaleBlocks(options, int(blocks.size()), &result.error))
        result.fileError = true;
    return result;
}

QStringList filesOfExport(const WriteOptions& options, qint64 qsos) {
    int blocks = 0;
    if (qsos > 0)
        blocks =
            options.blockSize > 0 ? int((qsos + options.blockSize - 1) / options.blockSize) : 1;
    else if (options.fileWhenEmpty)
        blocks = 1;
    if (blocks == 0)
        return {};
    QStringList files;
    for (int n = 0; n < blocks; ++n)
        files << options.fileOfBlock(n);
    if (options.blockSize > 0)
        files << staleBlocks(options, blocks);
    return files;
}

QString numberedBlockPath(const QString& path, int block) {
    if (block == 0)
        return path;
    const QFileInfo info(path);
    return QDir(info.path()).filePath(QString::number(block) + QLatin1Char('_') + info.fileName());
}

}  // namespace adif
