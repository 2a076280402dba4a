/*
 * Merges the QSOs of one station log into another. Each source row of TBLLOG1 is matched in the
 * destination by its callsign, date, band and sent report. A row with no match is appended. For a
 * matched pair, each side's empty QSL received, QSL sent and QSL via fields are filled from the
 * other side. All work runs on one connection inside one transaction, with the source attached
 * under an alias unless both paths name the same file. Triggers do not run on this connection, so
 * the country and callsign keys that were touched are recounted in each file before the commit.
 * The counters and the last compared rows stay in members after the run.
 */
#include "LogMerge.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

#include "AttachedFile.h"
#include "LogCounts.h"
#include "db/Database.h"
#include "db/Defensive.h"
#include "db/Transaction.h"

namespace {

// Both files are opened under this tag through db::openPath.
const QString kConnectionTag = QStringLiteral("merge");
// The schema name of the attached source; the source's counts are also recounted under it.
const QString kSourceAlias = QStringLiteral("mergesrc");
// The counters are handed out every so many QSOs: often enough to watch, rarely enough to cost
// nothing.
constexpr int kProgressEvery = 500;

// Indexes into LogMerge::fields().
enum Field {
    // Only the fields that the merge compares or copies get names; time, received report, mode,
    // QTH, name and op are carried along but never compared.
    Call = 0,
    Date = 1,
    Band = 3,
    SentReport = 4,
    QslVia = 9,
    QslReceived = 10,
    QslSent = 11,
    Country = 12,
};
// Time is not part of the key, so two QSOs with the same call, date, band and sent report count as
// one QSO.
constexpr Field kKeyFields[] = {Call, Date, Band, SentReport};
// This order matches columns 1 to 3 of the find query (QSLP, QSLO, QSLVIA) and the parameters of
// the QSL updates.
constexpr Field kQslFields[] = {QslReceived, QslSent, QslVia};

struct Row {
    qint64 id = 0;
    QStringList values;  // LogMerge::fields(), a missing value read as ''
};

// Column 0 is id, and each field follows wrapped in ifnull, so NULL and '' are read alike; readRow
// depends on this layout.
QString selectList() {
    QStringList columns{QStringLiteral("id")};
    for (const QString& f : LogMerge::fields())
        columns << QStringLiteral("ifnull(%1, '')").arg(f);
    return columns.join(QStringLiteral(", "));
}

// Reads id from column 0 and field i from column i + 1.
Row readRow(const QSqlQuery& q) {
    Row row;
    row.id = q.value(0).toLongLong();
    for (int i = 0; i < LogMerge::fields().size(); ++i)
        row.values << q.value(i + 1).toString();
    return row;
}

// A kept statement with its error text.
class Statement {
public:
    // The query is forward-only so a long read is not cached. A failed prepare is stored and
    // reported before anything is executed.
    Statement(const QSqlDatabase& database, const QString& sql) : m_q(database) {
        m_q.setForwardOnly(true);
        m_ok = m_q.prepare(sql);
    }
    bool ok() const { return m_ok; }
    QSqlQuery& query() { return m_q; }
    // Binds the values by position, in list order; an empty list runs the query as it was
    // prepared.
    bool exec(const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i)
            m_q.bindValue(i, values.at(i));
        return m_q.exec();
    }
    QString error() const { return db::errorText(m_q); }

private:
    QSqlQuery m_q;
    bool m_ok = false;
};

}  // namespace

// The columns copied into the destination; their order fixes the Field indexes and the select
// list.
const QStringList& LogMerge::fields() {
    static const QStringList f = {"ccall", "ddate", "ttime",  "bband", "rsts", "rstr",  "ps1",
                                  "QTH",   "NNAME", "QSLVIA", "QSLP",  "QSLO", "CONTR", "PRF"};
    return f;
}

bool LogMerge::run(const QString& sourcePath, const QString& destinationPath,
                   const Progress& progress, QString* error) {
    // The counters and the last rows are cleared first, so a failed or empty run keeps nothing
    // from the previous run.
    m_counts = {};
    m_lastSource.clear();
    m_lastDestination.clear();
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };

    // A file found damaged since the start is written no more, by no connection.
    for (const QString& path : {sourcePath, destinationPath})
        if (const QString refused = db::writesRefused(path); !refused.isEmpty())
            return fail(refused);
    QString text;
    // The same file picked twice is read and written through the one connection; attaching it
    // a second time would make the connection wait for its own lock.
    const bool sameFile =
        QFileInfo(sourcePath).canonicalFilePath() == QFileInfo(destinationPath).canonicalFilePath();
    // Picking a log changed nothing in it; now both get the tables and columns of a station log.
    if (!sameFile && !db::openPath(sourcePath, &text, kConnectionTag).isOpen())
        return fail(text);
    QSqlDatabase database = db::openPath(destinationPath, &text, kConnectionTag);
    if (!database.isOpen())
        return fail(text);
    if (!db::makeDefensive(database, &text))
        return fail(text);

    // Attached only when the two files differ; it holds the attachment until run returns, which is
    // after the commit.
    std::optional<AttachedFile> attached;
    if (!sameFile) {
        attached.emplace(database, sourcePath, kSourceAlias);
        if (!attached->ok())
            return fail(attached->errorText());
    }
    // The source table is main.TBLLOG1 when one file is merged into itself, and mergesrc.TBLLOG1
    // otherwise.
    const QString source =
        (sameFile ? QStringLiteral("main") : kSourceAlias) + QStringLiteral(".TBLLOG1");

    // All appends, QSL updates and recounts share this transaction; any early return skips the
    // commit.
    db::Transaction tx(database);
    if (!tx.active())
        return fail(tx.errorText());
    {
        // A missing value is the empty text. The callsign leads to the index; a non-empty one
        // equals no missing value anyway, and a QSO without a callsign is rare enough to scan.
        QStringList filters;
        // The callsign is left out of these filters; the first %1 kept in findSql takes its test
        // later, in one of two forms.
        for (Field f : kKeyFields) {
            if (f != Call)
                filters << QStringLiteral("ifnull(%1, '') = ? COLLATE NOCASE").arg(fields().at(f));
        }
        // The first match in table order, without sorting the matches.
        const QString findSql =
            QStringLiteral(
                "SELECT id, ifnull(QSLP, ''), ifnull(QSLO, ''), ifnull(QSLVIA, ''), "
                "ifnull(CONTR, ''), ifnull(ccall, '') FROM main.TBLLOG1 WHERE id = (SELECT min(id) "
                "FROM main.TBLLOG1 "
                "WHERE %1 AND %2)")
                .arg(QStringLiteral("%1"), filters.join(QStringLiteral(" AND ")));
        // One placeholder per field, for the append.
        QStringList placeholders;
        for (int i = 0; i < fields().size(); ++i)
            placeholders << QStringLiteral("?");
        // Parameters bind as QSLP, QSLO, QSLVIA and then id.
        const QString qslSet = QStringLiteral("SET QSLP = ?, QSLO = ?, QSLVIA = ? WHERE id = ?");

        Statement count(database, QStringLiteral("SELECT count(*) FROM %1").arg(source));
        Statement read(database,
                       QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(selectList(), source));
        // An empty callsign goes to findNoCall, because a NULL ccall never equals '' unless ifnull
        // wraps it.
        Statement find(database, findSql.arg(QStringLiteral("ccall = ? COLLATE NOCASE")));
        Statement findNoCall(database, findSql.arg(QStringLiteral("ifnull(ccall, '') = ?")));
        Statement append(database, QStringLiteral("INSERT INTO main.TBLLOG1 (%1) VALUES (%2)")
                                       .arg(fields().join(QStringLiteral(", ")),
                                            placeholders.join(QStringLiteral(", "))));
        Statement updateSource(database, QStringLiteral("UPDATE %1 %2").arg(source, qslSet));
        Statement updateDestination(database, QStringLiteral("UPDATE main.TBLLOG1 %1").arg(qslSet));
        Statement destinationRow(
            database, QStringLiteral("SELECT %1 FROM main.TBLLOG1 WHERE id = ?").arg(selectList()));
        // Every statement is prepared before any row is read, so a bad statement fails the merge
        // before anything is written.
        for (Statement* s : {&count, &read, &find, &findNoCall, &append, &updateSource,
                             &updateDestination, &destinationRow}) {
            if (!s->ok())
                return fail(s->error());
        }

        if (!count.exec({}) || !count.query().next())
            return fail(count.error());
        m_counts.total = count.query().value(0).toInt();
        count.query().finish();
        // An empty source returns success with a total of 0, before progress is ever called.
        if (m_counts.total == 0)
            return true;
        if (progress)
            progress(m_counts);

        if (!read.exec({}))
            return fail(read.error());
        // Triggers do not run on this connection: the countries and callsigns whose QSOs or
        // QSL marks changed are counted again at the end, in each file.
        QSet<LogCounts::Key> destinationCounts;
        QSet<LogCounts::Key> sourceCounts;
        // Holds the destination id matched by the latest source row; an append resets it to 0, so
        // m_lastDestination is filled only when the final source row matched.
        qint64 lastMatch = 0;
        while (read.query().next()) {
            Row src = readRow(read.query());
            QVariantList key;
            for (Field f : kKeyFields)
                key << src.values.at(f);
            Statement& match = src.values.at(Call).isEmpty() ? findNoCall : find;
            if (!match.exec(key))
                return fail(match.error());
            if (!match.query().next()) {
                match.query().finish();
                QVariantList values;
                for (const QString& v : src.values)
                    values << v;
                if (!append.exec(values))
                    return fail(append.error());
                // The appended row adds to its country and callsign in the destination.
                destinationCounts.insert({src.values.at(Country), src.values.at(Call)});
                ++m_counts.appended;
                lastMatch = 0;
            } else {
                Row dst;
                // Only the three QSL marks of dst are filled; its other values stay empty.
                dst.id = match.query().value(0).toLongLong();
                dst.values = QStringList(fields().size());
                for (int i = 0; i < 3; ++i)
                    dst.values[kQslFields[i]] = match.query().value(i + 1).toString();
                // The country and callsign as the destination holds them; the callsign may differ
                // from the source's in letter case.
                const LogCounts::Key dstKey{match.query().value(4).toString(),
                                            match.query().value(5).toString()};
                match.query().finish();
                bool sourceChanged = false;
                bool destinationChanged = false;
                // Example: source QSLP '' and QSLO 'Y', destination QSLP 'B' and QSLO ''. The
                // source takes QSLP 'B' and the destination takes QSLO 'Y'. Two non-empty values
                // that differ are both left as they are.
                for (Field f : kQslFields) {
                    QString& s = src.values[f];
                    QString& d = dst.values[f];
                    if (s.isEmpty() && !d.isEmpty()) {
                        s = d;
                        sourceChanged = true;
                    }
                    if (d.isEmpty() && !s.isEmpty()) {
                        d = s;
                        destinationChanged = true;
                    }
                }
                // In one file a row can match itself, because the earliest id among equal keys is
                // chosen; it then has nothing to copy.
                const bool oneRow = sameFile && src.id == dst.id;
                if (sourceChanged && !oneRow &&
                    !updateSource.exec({src.values.at(QslReceived), src.values.at(QslSent),
                                        src.values.at(QslVia), src.id}))
                    return fail(updateSource.error());
                if (destinationChanged && !oneRow &&
                    !updateDestination.exec({dst.values.at(QslReceived), dst.values.at(QslSent),
                                             dst.values.at(QslVia), dst.id}))
                    return fail(updateDestination.error());
                // In one file the source row is a destination row, so its key goes to
                // destinationCounts and sourceCounts stays empty.
                if (sourceChanged && !oneRow)
                    (sameFile ? destinationCounts : sourceCounts)
                        .insert({src.values.at(Country), src.values.at(Call)});
                if (destinationChanged && !oneRow)
                    destinationCounts.insert(dstKey);
                lastMatch = dst.id;
            }
            m_lastSource = src.values;
            ++m_counts.compared;
            // Progress fires after the 500th, 1000th and later compared rows.
            if (progress && m_counts.compared % kProgressEvery == 0)
                progress(m_counts);
        }
        // A read stopped by an error, rather than by reaching the end, fails the merge.
        if (read.query().lastError().isValid())
            return fail(read.error());
        // Rereads the last matched destination row in full, after its QSL update; if that read
        // fails, m_lastDestination is just left empty.
        if (lastMatch != 0 && destinationRow.exec({lastMatch}) && destinationRow.query().next())
            m_lastDestination = readRow(destinationRow.query()).values;
        destinationRow.query().finish();
        if (!LogCounts::recount(database, QStringLiteral("main"), destinationCounts, &text) ||
            !LogCounts::recount(database, kSourceAlias, sourceCounts, &text))
            return fail(text);
    }
    if (!tx.commit())
        return fail(tx.errorText());
    // The final call carries the complete counters, after the commit.
    if (progress)
        progress(m_counts);
    return true;
}
