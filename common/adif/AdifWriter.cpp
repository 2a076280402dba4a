#include "adif/AdifWriter.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QVariant>
#include <memory>

#include "db/Database.h"

namespace adif {
namespace {

constexpr int kProgressEvery = 1000;
constexpr qsizetype kFlushAt = 1 << 16;

// One output file, written in chunks; remembers its first error.
class BlockFile {
public:
    explicit BlockFile(const QString& path) : m_file(path) {}

    bool open() {
        m_error = db::heldFileError(m_file.fileName());
        if (!m_error.isEmpty())
            return false;
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail();
        m_buffer.reserve(kFlushAt + 256);
        m_buffer.append(headerLine());
        return true;
    }
    bool append(const Qso& qso) {
        appendRecordLine(m_buffer, qso);
        return m_buffer.size() < kFlushAt || flush();
    }
    bool close() {
        const bool ok = flush() && m_file.flush();
        m_file.close();
        return ok || fail();
    }
    QString error() const { return m_error; }

private:
    bool flush() {
        if (m_buffer.isEmpty())
            return true;
        if (m_file.write(m_buffer) != m_buffer.size())
            return fail();
        m_buffer.clear();
        return true;
    }
    bool fail() {
        if (m_error.isEmpty())
            m_error = QDir::toNativeSeparators(m_file.fileName()) + QStringLiteral(": ") +
                      m_file.errorString();
        return false;
    }

    QFile m_file;
    QByteArray m_buffer;
    QString m_error;
};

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
    std::unique_ptr<BlockFile> file;
    int block = 0;
    qint64 inBlock = 0;

    auto openBlock = [&]() {
        const QString path = options.fileOfBlock(block);
        file = std::make_unique<BlockFile>(path);
        result.files << path;
        return file->open();
    };
    auto failFile = [&]() {
        result.error = file->error();
        result.fileError = true;
        file->close();
        return result;
    };

    Qso qso;
    while (source.next(qso)) {
        if (options.blockSize > 0 && inBlock == options.blockSize) {
            if (!file->close())
                return failFile();
            ++block;
            inBlock = 0;
            file.reset();
        }
        if (!file && !openBlock())
            return failFile();
        if (options.normaliseStation)
            normaliseStationQso(qso);
        if (!file->append(qso))
            return failFile();
        ++inBlock;
        ++result.written;
        if (options.progress && result.written % kProgressEvery == 0)
            options.progress(result.written);
    }
    if (!file && options.fileWhenEmpty && source.error().isEmpty() && !openBlock())
        return failFile();
    if (file && !file->close())
        return failFile();
    result.error = source.error();
    return result;
}

QString numberedBlockPath(const QString& path, int block) {
    if (block == 0)
        return path;
    const QFileInfo info(path);
    return QDir(info.path()).filePath(QString::number(block) + QLatin1Char('_') + info.fileName());
}

}  // namespace adif
