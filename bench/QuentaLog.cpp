/*
 * Builds the random Quenta log the benchmarks share, and the indexed-lookup yardstick measured on
 * it. All randomness comes from the caller's generator, drawn in a fixed order for each row, so
 * one seed gives one log. indexedLookup times nothing until SQLite's plan shows an index seek. It
 * then times each bound query through finish.
 */
#include "QuentaLog.h"

#include <QElapsedTimer>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <vector>

bool fillQuentaLog(QSqlDatabase log, const QStringList& calls, int size, std::mt19937& random,
                   QString* error) {
    QSqlQuery q(log);
    q.prepare(QStringLiteral(
        "INSERT INTO tbllog (ccall, ddate, ttime, bband, rsts, rstr, rstr1, rstr2, rsts2, "
        "mult, ps, point, ps1, ps2) VALUES (?, '13.07.24', ?, ?, '599', '599', ?, ?, ?, ?, ?, "
        "?, 'CW', ?)"));
    // Holds the keys of contest+band+value already marked. The set spans the whole fill, so a
    // value is stored once per contest and band.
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
        // The time comes from the row number: i=61 gives 01:01, and the times wrap after 1,440
        // rows.
        q.addBindValue(QStringLiteral("%1:%2")
                           .arg(i / 60 % 24, 2, 10, QChar(u'0'))
                           .arg(i % 60, 2, 10, QChar(u'0')));
        q.addBindValue(band);
        q.addBindValue(QString::number(random() % 9 + 1));
        q.addBindValue(zone);
        // The serial is padded to three digits: 7 becomes '007', while 1234 stays '1234'.
        q.addBindValue(QString::number(i + 1).rightJustified(3, u'0'));
        q.addBindValue(newMark(key, band, call.left(2)));
        // The second mark is the zone, kept under the key plus '2' so that it never shares an
        // entry with the two-character call mark.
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

QStringList quentaKeys() {
    QStringList keys;
    for (const char* key : kQuentaKeys)
        keys << QString::fromLatin1(key);
    return keys;
}

void indexedLookup(benchmark::State& state, QSqlDatabase log, const QStringList& keys,
                   const QStringList& calls) {
    const QString sql = QStringLiteral("SELECT count(*) FROM tbllog WHERE ps2 = ? AND ccall = ?");
    QSqlQuery q(log);
    QStringList plan;
    q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    // EXPLAIN needs values bound; value(0) gives an empty string for an empty list instead of
    // failing.
    q.addBindValue(keys.value(0));
    q.addBindValue(calls.value(0));
    if (q.exec()) {
        while (q.next())
            plan << q.value(3).toString();
    }
    if (plan.isEmpty() || plan.join(u' ').contains(QLatin1String("SCAN"))) {
        const QString why = QStringLiteral("no index seek: ") + plan.join(QStringLiteral("; ")) +
                            q.lastError().text();
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    state.SetLabel(plan.join(QStringLiteral("; ")).toStdString());
    q.prepare(sql);
    std::mt19937 random(7);
    std::vector<qint64> ns;
    qint64 found = 0;
    int key = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        q.addBindValue(keys.at(key++ % keys.size()));
        q.addBindValue(calls.at(int(random() % calls.size())));
        q.exec();
        if (q.next())
            found += q.value(0).toLongLong();
        q.finish();
        ns.push_back(timer.nsecsElapsed());
    }
    if (ns.empty())
        return;
    std::sort(ns.begin(), ns.end());
    state.counters["median_us"] = double(ns[ns.size() / 2]) / 1e3;
    // With 2000 samples the 99th percentile is index 1980; min keeps a lone sample at index 0.
    state.counters["p99_us"] = double(ns[std::min(ns.size() - 1, ns.size() * 99 / 100)]) / 1e3;
    state.counters["qsos"] = double(found);
}
