#include "AdifImport.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QSqlDriver>

#include "adif/AdifRecord.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "text/DateText.h"
#include "text/VbText.h"

namespace stationlog {
namespace {

constexpr int kProgressEvery = 1000;

const char kInsert[] =
    "INSERT INTO TBLLOG1 (ccall, ddate, ttime, bband, rsts, rstr, QTH, NNAME, ps1, PRF) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// "YYYYMMDD" as the stored "dd.mm.yy"; empty when it is no date.
QString storedDate(const QString& value) {
    const QString date =
        vb::Mid(value, 7, 2) + u'.' + vb::Mid(value, 5, 2) + u'.' + vb::Mid(value, 3, 2);
    return date.size() == 8 && datetext::parseDate(date) ? date : QString();
}

QString storedTime(const QString& value) {
    if (value.size() >= 4)
        return vb::Left(value, 2) + u':' + vb::Mid(value, 3, 2);
    return vb::Left(value, 2) + u':' + vb::Right(value, 2);
}

}  // namespace

QString importTag(const QString& path) {
    return path.size() >= 4 ? vb::Right(path, 3) : QString();
}

std::optional<ImportedQso> importedQso(const adif::Record& record, const QString& tag) {
    if (!record.has("call"))
        return std::nullopt;
    ImportedQso q;
    q.ccall = vb::Left(record.value("call"), 14);
    if (record.has("qso_date"))
        q.ddate = storedDate(record.value("qso_date"));
    if (record.has("time_on"))
        q.ttime = storedTime(record.value("time_on"));
    if (record.has("freq"))
        q.bband = vb::Left(record.value("freq"), 5);
    if (record.has("band"))
        q.bband = adif::bandText(record.value("band"));
    if (record.has("mode"))
        q.ps1 = vb::Left(record.value("mode"), 5);
    q.PRF = tag;
    q.rsts = vb::Left(record.value("rst_sent"), 14);
    q.rstr = vb::Left(record.value("rst_rcvd"), 14);
    q.QTH = vb::Left(record.value("qth"), 15);
    q.NNAME = vb::Left(record.value("name"), 15);
    return q;
}

ImportResult importAdif(QSqlDatabase log, const QString& path,
                        const std::function<void(qint64, qint64)>& progress) {
    ImportResult result;
    result.error = db::heldFileError(path);
    if (!result.error.isEmpty())
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString();
        return result;
    }
    adif::Reader reader(file.readAll());
    if (file.error() != QFileDevice::NoError) {
        result.error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString();
        return result;
    }
    file.close();

    db::Transaction transaction(log);
    if (!transaction.active()) {
        result.error = transaction.errorText();
        return result;
    }
    // SQLite's own prepared statement: the Qt layer would cost more than the insert itself.
    sqlite3* handle = *static_cast<sqlite3* const*>(log.driver()->handle().data());
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(handle, kInsert, -1, &insert, nullptr) != SQLITE_OK) {
        result.error = QString::fromUtf8(sqlite3_errmsg(handle));
        return result;
    }
    const QString tag = importTag(path);
    adif::Record record;
    qint64 read = 0;
    while (reader.next(record)) {
        if (progress && ++read % kProgressEvery == 0)
            progress(reader.position(), reader.size());
        const auto q = importedQso(record, tag);
        if (!q)
            continue;
        const QString* values[] = {&q->ccall, &q->ddate, &q->ttime, &q->bband, &q->rsts,
                                   &q->rstr,  &q->QTH,   &q->NNAME, &q->ps1,   &q->PRF};
        for (int i = 0; i < 10; ++i)
            // An absent value is an empty text: the columns are NOT NULL.
            sqlite3_bind_text16(insert, i + 1,
                                values[i]->isNull() ? static_cast<const void*>(u"")
                                                    : static_cast<const void*>(values[i]->utf16()),
                                static_cast<int>(values[i]->size() * 2), SQLITE_STATIC);
        const int rc = sqlite3_step(insert);
        sqlite3_reset(insert);
        if (rc != SQLITE_DONE) {
            result.error = QString::fromUtf8(sqlite3_errmsg(handle));
            break;
        }
        ++result.stored;
    }
    sqlite3_finalize(insert);
    if (result.error.isEmpty())
        result.error = reader.error();
    // What was stored before an error stays stored.
    if (!transaction.commit()) {
        result.stored = 0;
        result.error = transaction.errorText();
    }
    return result;
}

}  // namespace stationlog
