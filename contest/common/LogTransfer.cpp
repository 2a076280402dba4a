#include "LogTransfer.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "db/Database.h"
#include "db/Schema.h"
#include "ui/WrittenReports.h"

namespace korvan {

QString appendStatement(const QStringList& columns) {
    QStringList targets;
    QStringList sources;
    for (const QString& column : db::stationQsoColumns()) {
        targets << column;
        sources << (columns.contains(column, Qt::CaseInsensitive) ? QStringLiteral("c.") + column
                                                                  : QStringLiteral("''"));
    }
    // The station log's own column leads each comparison, so its collation (and its
    // ccall+bband index) decides; the subquery reads the log as it was before the statement,
    // so two equal QSOs of one contest both arrive.
    return QStringLiteral(
               "INSERT INTO station.TBLLOG1 (%1) SELECT %2 FROM main.tbllog AS c "
               "WHERE NOT EXISTS (SELECT 1 FROM station.TBLLOG1 AS s "
               "WHERE s.ccall = c.ccall AND s.bband = c.bband AND s.ddate = c.ddate "
               "AND s.ttime = c.ttime AND s.ps1 = c.ps1) ORDER BY c.id")
        .arg(targets.join(QStringLiteral(", ")), sources.join(QStringLiteral(", ")));
}

QString appendToStationLog(QSqlDatabase contest, const QString& stationLogPath,
                           const QStringList& columns) {
    const QFileInfo file(stationLogPath);
    // ATTACH would make an empty file where the station log is missing.
    if (!file.isFile())
        return QStringLiteral("Не найден файл %1").arg(QDir::toNativeSeparators(stationLogPath));
    // The station log gets its tables and columns as its own program would give them.
    QString error;
    if (!db::openPath(stationLogPath, &error).isOpen())
        return error;
    // Found damaged since the start: written no more, attached or not.
    if (const QString refused = db::writesRefused(stationLogPath); !refused.isEmpty())
        return refused;

    QSqlQuery q(contest);
    if (!q.prepare(QStringLiteral("ATTACH DATABASE ? AS station")))
        return db::errorText(q);
    q.addBindValue(file.absoluteFilePath());
    if (!q.exec())
        return db::errorText(q);
    QSqlQuery append(contest);
    if (!append.exec(appendStatement(columns)))
        error = db::errorText(append);
    append.finish();
    QSqlQuery detach(contest);
    detach.exec(QStringLiteral("DETACH DATABASE station"));
    return error;
}

QString clearContestLog(QSqlDatabase contest, WrittenReports& reports) {
    QSqlQuery q(contest);
    if (!q.exec(QStringLiteral("DELETE FROM tbllog")))
        return db::errorText(q);
    reports.contestLogCleared();
    return {};
}

}  // namespace korvan
