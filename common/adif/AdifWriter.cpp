#include "adif/AdifWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <memory>

namespace adif {
namespace {

constexpr int kProgressEvery = 1000;
constexpr qsizetype kFlushAt = 1 << 16;

// One output file, written in chunks; remembers its first error.
class BlockFile {
public:
    explicit BlockFile(const QString& path) : m_file(path) {}

    bool open() {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail();
        m_buffer.reserve(kFlushAt + 256);
        m_buffer.append(headerLine());
        return true;
    }
    bool append(const QByteArray& line) {
        m_buffer.append(line);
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

QueryQsoSource::QueryQsoSource(QSqlQuery& query) : m_query(query) {
    const QSqlRecord r = query.record();
    const char* names[] = {"ccall", "rsts", "rstr", "ps1", "bband", "ddate", "ttime"};
    for (int i = 0; i < 7; ++i) {
        m_columns[i] = r.indexOf(QLatin1String(names[i]));
        if (m_columns[i] < 0 && m_error.isEmpty())
            m_error = QStringLiteral("В выборке нет поля ") + QLatin1String(names[i]);
    }
}

bool QueryQsoSource::next(Qso& qso) {
    if (!m_error.isEmpty())
        return false;
    if (!m_query.next()) {
        if (m_query.lastError().isValid())
            m_error = m_query.lastError().text();
        return false;
    }
    qso.call = m_query.value(m_columns[0]).toString();
    qso.rstSent = m_query.value(m_columns[1]).toString();
    qso.rstRcvd = m_query.value(m_columns[2]).toString();
    qso.mode = m_query.value(m_columns[3]).toString();
    qso.band = m_query.value(m_columns[4]).toString();
    qso.date = m_query.value(m_columns[5]).toString();
    qso.time = m_query.value(m_columns[6]).toString();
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
        if (!file->append(recordLine(qso)))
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
