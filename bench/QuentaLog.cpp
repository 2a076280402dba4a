#include "QuentaLog.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

bool fillQuentaLog(QSqlDatabase log, const QStringList& calls, int size, std::mt19937& random,
                   QString* error) {
    QSqlQuery q(log);
    q.prepare(QStringLiteral(
        "INSERT INTO tbllog (ccall, ddate, ttime, bband, rsts, rstr, rstr1, rstr2, rsts2, "
        "mult, ps, point, ps1, ps2) VALUES (?, '13.07.24', ?, ?, '599', '599', ?, ?, ?, ?, ?, "
        "?, 'CW', ?)"));
    QSet<QString> marks;
    const auto newMark = [&marks](const QString& key, const QString& band, QString value) {
        if (value.isEmpty() || marks.contains(key + band + value))
            return QStringLiteral("");
        marks.insert(key + band + value);
        return value;
    };
    for (int i = 0; i < size; ++i) {
        const QString call = calls.at(int(random() % calls.size()));
        const QString band = QString::fromLatin1(kQuentaBands[random() % 6]);
        const QString key = QString::fromLatin1(kQuentaKeys[random() % 7]);
        const QString zone = QString::number(random() % 40 + 1);
        q.addBindValue(call);
        q.addBindValue(QStringLiteral("%1:%2")
                           .arg(i / 60 % 24, 2, 10, QChar(u'0'))
                           .arg(i % 60, 2, 10, QChar(u'0')));
        q.addBindValue(band);
        q.addBindValue(QString::number(random() % 9 + 1));
        q.addBindValue(zone);
        q.addBindValue(QString::number(i + 1).rightJustified(3, u'0'));
        q.addBindValue(newMark(key, band, call.left(2)));
        q.addBindValue(newMark(key + u'2', band, zone));
        q.addBindValue(QString::number(random() % 3 + 1));
        q.addBindValue(key);
        if (!q.exec()) {
            *error = q.lastError().text();
            return false;
        }
    }
    return true;
}
