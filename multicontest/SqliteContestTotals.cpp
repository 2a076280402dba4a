#include "SqliteContestTotals.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "KeptCounts.h"
#include "db/Database.h"
#include "db/Text.h"

namespace quenta {
namespace {

// --- the kept objects ---

// Per contest key and band: the rows (a key and band without rows has none), the QSOs (calls
// other than '"'), the number of different first
// (`mult`) and second (`ps`) marks, and the sums of the whole points and bonus points with the
// number of rows whose points are not whole; a band with such rows is summed from the log, so
// that its sum is exactly the log's.
const QString kTotalsTable = QStringLiteral(
    "CREATE TABLE quenta_totals (ps2 TEXT NOT NULL COLLATE NOCASE, "
    "bband TEXT NOT NULL COLLATE NOCASE, entries INTEGER NOT NULL DEFAULT 0, "
    "qsos INTEGER NOT NULL DEFAULT 0, mults INTEGER NOT NULL DEFAULT 0, seconds INTEGER NOT NULL "
    "DEFAULT 0, "
    "points INTEGER NOT NULL DEFAULT 0, odd_points INTEGER NOT NULL DEFAULT 0, "
    "bonus INTEGER NOT NULL DEFAULT 0, odd_bonus INTEGER NOT NULL DEFAULT 0, "
    "PRIMARY KEY (ps2, bband)) WITHOUT ROWID");
// The rows of each non-empty mark (kind 1: `mult`, 2: `ps`) per key and band: a mark counts
// while it has rows.
const QString kMarksTable = QStringLiteral(
    "CREATE TABLE quenta_marks (ps2 TEXT NOT NULL COLLATE NOCASE, "
    "bband TEXT NOT NULL COLLATE NOCASE, kind INTEGER NOT NULL, "
    "mark TEXT NOT NULL COLLATE NOCASE, n INTEGER NOT NULL, "
    "PRIMARY KEY (ps2, bband, kind, mark)) WITHOUT ROWID");
// Quenta's questions on the log, each of one contest: the contest's last row, read from the end
// of an index; the calls beginning with the typed text, of one band or of every band, in call
// order with the times and mode markers the lists show or compare; the received value of "chemp"
// within the clock hour; the contest's few marks (and its last second mark among them), which
// only the QSOs that made them new carry, so that a QSO without one writes neither mark index.
const std::vector<korvan::KeptIndex> kIndexes = {
    {QStringLiteral("quenta_tbllog_key_order"),
     QStringLiteral("CREATE INDEX quenta_tbllog_key_order ON tbllog (ps2, id)")},
    {QStringLiteral("quenta_tbllog_band_calls"),
     QStringLiteral(
         "CREATE INDEX quenta_tbllog_band_calls ON tbllog (ps2, bband, ccall, ttime, rstr)")},
    {QStringLiteral("quenta_tbllog_calls"),
     QStringLiteral("CREATE INDEX quenta_tbllog_calls ON tbllog (ps2, ccall, ttime, rstr)")},
    {QStringLiteral("quenta_tbllog_received"),
     QStringLiteral("CREATE INDEX quenta_tbllog_received ON tbllog (ps2, rstr1, ttime)")},
    {QStringLiteral("quenta_tbllog_first_marks"),
     QStringLiteral("CREATE INDEX quenta_tbllog_first_marks ON tbllog (ps2, mult, bband) "
                    "WHERE mult > ''")},
    {QStringLiteral("quenta_tbllog_second_marks"),
     QStringLiteral("CREATE INDEX quenta_tbllog_second_marks ON tbllog (ps2, ps, bband) "
                    "WHERE ps > ''")},
};

const QString kPrefix = QStringLiteral("quenta_");

// The points of row `r`, and whether they are whole.
QString points(const QString& r, const char* column) {
    return QStringLiteral("vbval(%1.%2)").arg(r, QLatin1String(column));
}
QString whole(const QString& value) {
    return QStringLiteral("iif(typeof(%1) = 'integer', %1, 0)").arg(value);
}
QString odd(const QString& value) {
    return QStringLiteral("(typeof(%1) <> 'integer')").arg(value);
}

// Whether the mark of `column` in row `r` is the only row of its mark (before a removal, after
// an addition): 1 or 0.
QString onlyRow(const QString& r, int kind, const char* column) {
    return QStringLiteral(
               "ifnull((SELECT n = 1 FROM quenta_marks WHERE ps2 = %1.ps2 AND bband = %1.bband "
               "AND kind = %2 AND mark = %1.%3), 0)")
        .arg(r)
        .arg(kind)
        .arg(QLatin1String(column));
}

// Row `r` joins the kept counts: its marks first, so the totals see whether each is new.
QString added(const QString& r) {
    QString sql;
    for (const auto& [kind, column] : {std::pair{1, "mult"}, std::pair{2, "ps"}})
        sql += QStringLiteral(
                   "INSERT INTO quenta_marks (ps2, bband, kind, mark, n) "
                   "SELECT %1.ps2, %1.bband, %2, %1.%3, 1 WHERE %1.%3 <> '' "
                   "ON CONFLICT DO UPDATE SET n = n + 1; ")
                   .arg(r)
                   .arg(kind)
                   .arg(QLatin1String(column));
    const QString p = points(r, "point");
    const QString b = points(r, "point2");
    sql +=
        QStringLiteral(
            "INSERT INTO quenta_totals "
            "(ps2, bband, entries, qsos, mults, seconds, points, odd_points, bonus, "
            "odd_bonus) "
            "VALUES (%1.ps2, %1.bband, 1, (%1.ccall <> '\"') IS 1, %2, %3, %4, %5, %6, %7) "
            "ON CONFLICT (ps2, bband) DO UPDATE SET entries = entries + 1, "
            "qsos = qsos + excluded.qsos, "
            "mults = mults + excluded.mults, seconds = seconds + excluded.seconds, "
            "points = points + excluded.points, odd_points = odd_points + excluded.odd_points, "
            "bonus = bonus + excluded.bonus, odd_bonus = odd_bonus + excluded.odd_bonus; ")
            .arg(r, onlyRow(r, 1, "mult"), onlyRow(r, 2, "ps"), whole(p), odd(p), whole(b), odd(b));
    return sql;
}

// Row `r` leaves the kept counts: the totals first, while its marks still tell whether it was
// their last row.
QString removed(const QString& r) {
    const QString p = points(r, "point");
    const QString b = points(r, "point2");
    QString sql =
        QStringLiteral(
            "UPDATE quenta_totals SET entries = entries - 1, "
            "qsos = qsos - ((%1.ccall <> '\"') IS 1), "
            "mults = mults - %2, seconds = seconds - %3, "
            "points = points - %4, odd_points = odd_points - %5, "
            "bonus = bonus - %6, odd_bonus = odd_bonus - %7 "
            "WHERE ps2 = %1.ps2 AND bband = %1.bband; "
            "DELETE FROM quenta_totals WHERE ps2 = %1.ps2 AND bband = %1.bband "
            "AND entries = 0; ")
            .arg(r, onlyRow(r, 1, "mult"), onlyRow(r, 2, "ps"), whole(p), odd(p), whole(b), odd(b));
    for (const auto& [kind, column] : {std::pair{1, "mult"}, std::pair{2, "ps"}}) {
        const QString mark = QStringLiteral(
                                 "ps2 = %1.ps2 AND bband = %1.bband AND kind = %2 "
                                 "AND mark = %1.%3")
                                 .arg(r)
                                 .arg(kind)
                                 .arg(QLatin1String(column));
        sql += QStringLiteral(
                   "DELETE FROM quenta_marks WHERE %1 AND n = 1; "
                   "UPDATE quenta_marks SET n = n - 1 WHERE %1; ")
                   .arg(mark);
    }
    return sql;
}

QStringList triggers() {
    const QString old = QStringLiteral("OLD");
    const QString fresh = QStringLiteral("NEW");
    return {
        QStringLiteral("CREATE TRIGGER quenta_tbllog_insert AFTER INSERT ON tbllog BEGIN %1END")
            .arg(added(fresh)),
        QStringLiteral("CREATE TRIGGER quenta_tbllog_delete AFTER DELETE ON tbllog BEGIN %1END")
            .arg(removed(old)),
        QStringLiteral("CREATE TRIGGER quenta_tbllog_update AFTER UPDATE OF ccall, bband, ps2, "
                       "mult, ps, point, point2 ON tbllog BEGIN %1%2END")
            .arg(removed(old), added(fresh)),
    };
}

struct KeptObject {
    QString type;
    QString name;
    QString sql;
    QString line() const { return type + QChar(0x1f) + name + QChar(0x1f) + sql; }
};

// Every kept object but the indexes on the log, in its current shape, in the order they are made.
const std::vector<KeptObject>& keptObjects() {
    static const std::vector<KeptObject> objects = [] {
        std::vector<KeptObject> all = {
            {QStringLiteral("table"), QStringLiteral("quenta_totals"), kTotalsTable},
            {QStringLiteral("table"), QStringLiteral("quenta_marks"), kMarksTable},
        };
        const QStringList names = {QStringLiteral("quenta_tbllog_insert"),
                                   QStringLiteral("quenta_tbllog_delete"),
                                   QStringLiteral("quenta_tbllog_update")};
        const QStringList sql = triggers();
        for (qsizetype i = 0; i < names.size(); ++i)
            all.push_back({QStringLiteral("trigger"), names[i], sql[i]});
        return all;
    }();
    return objects;
}

bool execute(QSqlDatabase& database, const QString& sql, QString* error,
             const QVariantList& values = {}) {
    QSqlQuery q(database);
    if (!q.prepare(sql)) {
        *error = db::errorText(q);
        return false;
    }
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec()) {
        *error = db::errorText(q);
        return false;
    }
    return true;
}

// The objects of the file named as Quenta's, as the schema holds them, but its indexes on the log
// (see kIndexes).
bool foundObjects(QSqlDatabase& database, std::vector<KeptObject>* found, QString* error) {
    QSqlQuery q(database);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT type, name, ifnull(sql, '') FROM sqlite_master "
                                  "WHERE name LIKE ? ESCAPE '\\' "
                                  "AND NOT (type = 'index' AND lower(tbl_name) = 'tbllog')")) ||
        (q.bindValue(0, QStringLiteral("quenta\\_%")), !q.exec())) {
        *error = db::errorText(q);
        return false;
    }
    found->clear();
    while (q.next())
        found->push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return true;
}

// Whether the file holds exactly the kept objects, each in its current shape.
bool shapeHolds(QSqlDatabase& database, bool* yes, QString* error) {
    std::vector<KeptObject> found;
    if (!foundObjects(database, &found, error))
        return false;
    const auto lines = [](const std::vector<KeptObject>& objects) {
        QStringList all;
        for (const KeptObject& object : objects)
            all << object.line();
        all.sort();
        return all;
    };
    *yes = lines(found) == lines(keptObjects());
    return true;
}

// Drops every object named as Quenta's but its indexes on the log, whatever its shape: triggers,
// then indexes, then tables.
bool dropFound(QSqlDatabase& database, QString* error) {
    std::vector<KeptObject> found;
    if (!foundObjects(database, &found, error))
        return false;
    for (const char* type : {"trigger", "index", "table", "view"}) {
        for (const KeptObject& object : found) {
            if (object.type != QLatin1String(type))
                continue;
            // The name comes from the schema and is quoted as an identifier.
            QString quoted = object.name;
            quoted.replace(u'"', QStringLiteral("\"\""));
            if (!execute(
                    database,
                    QStringLiteral("DROP %1 IF EXISTS \"%2\"").arg(object.type.toUpper(), quoted),
                    error))
                return false;
        }
    }
    return true;
}

// Each step adds the rows of one range of ids to what the steps before it counted.
const QString kAddMarks = QStringLiteral(
    "INSERT INTO quenta_marks (ps2, bband, kind, mark, n) "
    "SELECT ps2, bband, ?, mark, count(*) FROM "
    "(SELECT ps2, bband, iif(? = 1, mult, ps) AS mark FROM tbllog WHERE id > ? AND id <= ?) "
    "WHERE mark <> '' GROUP BY ps2 COLLATE NOCASE, bband COLLATE NOCASE, mark COLLATE NOCASE "
    "ON CONFLICT DO UPDATE SET n = n + excluded.n");
const QString kAddTotals = QStringLiteral(
    "INSERT INTO quenta_totals "
    "(ps2, bband, entries, qsos, points, odd_points, bonus, odd_bonus) "
    "SELECT ps2, bband, count(*), sum((ccall <> '\"') IS 1), "
    "sum(iif(typeof(p) = 'integer', p, 0)), sum(typeof(p) <> 'integer'), "
    "sum(iif(typeof(b) = 'integer', b, 0)), sum(typeof(b) <> 'integer') "
    "FROM (SELECT ps2, bband, ccall, vbval(point) AS p, vbval(point2) AS b FROM tbllog "
    "WHERE id > ? AND id <= ?) WHERE true GROUP BY ps2 COLLATE NOCASE, bband COLLATE NOCASE "
    "ON CONFLICT (ps2, bband) DO UPDATE SET entries = entries + excluded.entries, "
    "qsos = qsos + excluded.qsos, points = points + excluded.points, odd_points = odd_points + "
    "excluded.odd_points, "
    "bonus = bonus + excluded.bonus, odd_bonus = odd_bonus + excluded.odd_bonus");
const QString kCountMarks = QStringLiteral(
    "UPDATE quenta_totals SET "
    "mults = (SELECT count(*) FROM quenta_marks m WHERE m.ps2 = quenta_totals.ps2 "
    "AND m.bband = quenta_totals.bband AND m.kind = 1), "
    "seconds = (SELECT count(*) FROM quenta_marks m WHERE m.ps2 = quenta_totals.ps2 "
    "AND m.bband = quenta_totals.bband AND m.kind = 2)");

// Counts every row of the log into the emptied kept tables, `rowsPerStep` rows at a time;
// `progress` hears the rows counted of all.
bool countLog(QSqlDatabase& database, const WorkProgress& progress, qint64 rowsPerStep,
              QString* error) {
    if (!execute(database, QStringLiteral("DELETE FROM quenta_totals"), error) ||
        !execute(database, QStringLiteral("DELETE FROM quenta_marks"), error))
        return false;
    return korvan::forEachLogRange(
               database, progress, rowsPerStep,
               [&](qint64 after, qint64 last, QString* e) {
                   return execute(database, kAddMarks, e, {1, 1, after, last}) &&
                          execute(database, kAddMarks, e, {2, 2, after, last}) &&
                          execute(database, kAddTotals, e, {after, last});
               },
               error) &&
           execute(database, kCountMarks, error);
}

// --- the reads ---

char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// Whether a band text read from the log is `band` as the log's NOCASE collation compares them.
bool sameBand(const QString& text, const char16_t* band) {
    const QStringView b(band);
    if (text.size() != b.size())
        return false;
    for (qsizetype i = 0; i < b.size(); ++i) {
        if (asciiLower(text[i].unicode()) != asciiLower(b[i].unicode()))
            return false;
    }
    return true;
}

int bandIndex(const QVariant& value) {
    if (value.typeId() != QMetaType::QString)
        return -1;
    const QString text = value.toString();
    for (int i = 0; i < kBandButtons; ++i) {
        if (sameBand(text, kBandTexts[std::size_t(i)]))
            return i;
    }
    return -1;
}

// The log's own counts of one key per band, for a file without the kept tables. "DISTINCT"
// compares the marks as the log's columns do, without case.
const QString kCountedBands = QStringLiteral(
    "SELECT bband, sum((ccall <> '\"') IS 1), "
    "count(DISTINCT iif(mult <> '', mult, NULL) COLLATE NOCASE), "
    "count(DISTINCT iif(ps <> '', ps, NULL) COLLATE NOCASE), "
    "CAST(sum(vbval(point)) AS INTEGER), CAST(sum(vbval(point2)) AS INTEGER) "
    "FROM tbllog WHERE ps2 = ? GROUP BY bband COLLATE NOCASE");

}  // namespace

SqliteContestTotals::SqliteContestTotals(QSqlDatabase database, QString fileName, QString openError)
    : m_sql(std::move(database), std::move(fileName), std::move(openError)) {}

bool SqliteContestTotals::keepTotals(QString* error, const ForeseenProgress& progress,
                                     qint64 rowsPerStep) {
    m_totalsKept = false;
    QSqlDatabase database = m_sql.database();
    if (!database.isOpen()) {
        *error = db::errorText(database);
        return false;
    }
    bool keyed = false;
    // The kept tables are keyed on these columns, which a log written by this suite never leaves
    // NULL; a log whose columns allow it is counted from the log instead.
    if (!korvan::logColumnsNeverNull(database,
                                     {QStringLiteral("ps2"), QStringLiteral("bband"),
                                      QStringLiteral("mult"), QStringLiteral("ps")},
                                     &keyed, error))
        return false;
    const auto holds = [&](bool* yes, QString* e) { return shapeHolds(database, yes, e); };
    // What this open builds, each a part of one progress.
    korvan::IndexWork indexes;
    bool held = true;
    if (!korvan::indexWork(database, kIndexes, QStringLiteral("quenta\\_%"),
                           korvan::retiredLogIndexes(), &indexes, error) ||
        (keyed && !holds(&held, error)))
        return false;
    korvan::OpenBuild build(database, progress, indexes.parts() + (held ? 0 : 1));
    if (!korvan::keepIndexes(database, indexes, build, error))
        return false;
    if (!keyed) {
        *error = QStringLiteral("tbllog: ps2, bband, mult and ps may be NULL");
        return false;
    }
    const auto rebuild = [&](QString* e) {
        const WorkProgress counted = build.part();
        if (!dropFound(database, e))
            return false;
        const std::vector<KeptObject>& objects = keptObjects();
        for (const KeptObject& object : objects) {
            if (object.type != u"trigger" && !execute(database, object.sql, e))
                return false;
        }
        if (!countLog(database, counted, rowsPerStep, e))
            return false;
        for (const KeptObject& object : objects) {
            if (object.type == u"trigger" && !execute(database, object.sql, e))
                return false;
        }
        return true;
    };
    if (!korvan::keepObjects(database, holds, rebuild, error) || !build.finish(error))
        return false;
    m_totalsKept = true;
    return true;
}

bool SqliteContestTotals::recountTotals(QString* error) {
    if (!m_totalsKept)
        return true;  // the totals are counted from the log anyway
    QSqlDatabase database = m_sql.database();
    return korvan::inTransaction(
        database, [&](QString* e) { return countLog(database, {}, kRowsPerStep, e); }, error);
}

std::optional<qint64> SqliteContestTotals::number(const QString& sql, const QVariantList& values) {
    const korvan::StatementCache::Rows* rows = m_sql.rows(sql, values);
    if (!rows)
        return std::nullopt;
    return rows->empty() ? 0 : rows->front().value(0).toLongLong();
}

std::optional<qint64> SqliteContestTotals::contestQsos(const QString& key) {
    return number(m_totalsKept ? QStringLiteral("SELECT ifnull(sum(qsos), 0) FROM quenta_totals "
                                                "WHERE ps2 = ?")
                               : QStringLiteral("SELECT count(*) FROM tbllog WHERE ps2 = ? "
                                                "AND ccall <> '\"'"),
                  {db::text(key)});
}

std::optional<std::array<ContestTotalsLog::BandCounts, kBandButtons>>
SqliteContestTotals::bandCounts(const QString& key) {
    const QVariant k = db::text(key);
    const korvan::StatementCache::Rows* read = m_sql.rows(
        m_totalsKept ? QStringLiteral("SELECT bband, qsos, mults, seconds, points, bonus, "
                                      "odd_points + odd_bonus FROM quenta_totals WHERE ps2 = ?")
                     : kCountedBands,
        {k});
    if (!read)
        return std::nullopt;
    // A copy: a band with points that are not whole reads again.
    const korvan::StatementCache::Rows rows = *read;
    std::array<BandCounts, kBandButtons> counts{};
    for (const QVariantList& row : rows) {
        const int i = bandIndex(row.value(0));
        if (i < 0)
            continue;
        BandCounts& band = counts[std::size_t(i)];
        band.qsos = row.value(1).toLongLong();
        band.firstMarks = row.value(2).toLongLong();
        band.secondMarks = row.value(3).toLongLong();
        band.points = row.value(4).toLongLong();
        band.bonusPoints = row.value(5).toLongLong();
        if (m_totalsKept && row.value(6).toLongLong() > 0) {
            const korvan::StatementCache::Rows* sums =
                m_sql.rows(QStringLiteral("SELECT CAST(ifnull(sum(vbval(point)), 0) AS INTEGER), "
                                          "CAST(ifnull(sum(vbval(point2)), 0) AS INTEGER) "
                                          "FROM tbllog WHERE ps2 = ? AND bband = ?"),
                           {k, row.value(0)});
            if (!sums)
                return std::nullopt;
            for (const QVariantList& sum : *sums) {
                band.points = sum.value(0).toLongLong();
                band.bonusPoints = sum.value(1).toLongLong();
            }
        }
    }
    return counts;
}

std::optional<qint64> SqliteContestTotals::pointTotal(const QString& key) {
    const QVariant k = db::text(key);
    const QString counted = QStringLiteral(
        "SELECT CAST(ifnull(sum(vbval(point)), 0) AS INTEGER) FROM tbllog WHERE ps2 = ?");
    if (!m_totalsKept)
        return number(counted, {k});
    const korvan::StatementCache::Rows* rows =
        m_sql.rows(QStringLiteral("SELECT ifnull(sum(points), 0), ifnull(sum(odd_points), 0) "
                                  "FROM quenta_totals WHERE ps2 = ?"),
                   {k});
    if (!rows)
        return std::nullopt;
    if (rows->empty() || rows->front().value(1).toLongLong() == 0)
        return rows->empty() ? 0 : rows->front().value(0).toLongLong();
    return number(counted, {k});
}

std::optional<QString> SqliteContestTotals::lastReceivedExchange(const QString& key) {
    const korvan::StatementCache::Rows* rows = m_sql.rows(
        QStringLiteral("SELECT rstr2 FROM tbllog WHERE ps2 = ? ORDER BY id DESC LIMIT 1"),
        {db::text(key)});
    if (!rows)
        return std::nullopt;
    return rows->empty() ? QString() : db::text(rows->front().value(0));
}

// "ps > ''" is "ps <> ''" for texts, and names the condition of the contest's index of second
// marks: the question reads the contest's marks, a few per band, not its QSOs.
std::optional<std::optional<ContestTotalsLog::LastMark>> SqliteContestTotals::lastSecondMark(
    const QString& key) {
    const korvan::StatementCache::Rows* rows = m_sql.rows(
        QStringLiteral(
            "SELECT bband, ps FROM tbllog WHERE ps2 = ? AND ps > '' ORDER BY id DESC LIMIT 1"),
        {db::text(key)});
    if (!rows)
        return std::nullopt;
    if (rows->empty())
        return std::optional<LastMark>();
    return std::optional<LastMark>(
        LastMark{db::text(rows->front().value(0)), db::text(rows->front().value(1))});
}

}  // namespace quenta
