/*
 * Revises the country and own-call tag columns of the station log. run() checks both connections
 * and loads the prefix table into a hash through loadPrefixes(). It then reads TBLLOG1 once in id
 * order inside one transaction, resolving each QSO's country by country() and its tag from tag().
 * Only rows whose country or tag would change are written, through one prepared UPDATE. Every
 * failure returns before tx.commit(), so a failed run commits nothing.
 */
#include "LogRevision.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "db/Database.h"
#include "db/Transaction.h"

LogRevision::LogRevision(QSqlDatabase log, QSqlDatabase prefixes)
    : m_log(std::move(log)), m_prefixes(std::move(prefixes)) {}

// Example: a 6-character own call "AB1CDE" gives "CDE", a 5-character "AB1CD" gives "CD", and a
// 7-character call gives an empty tag.
QString LogRevision::tag(const QString& ownCall) {
    if (ownCall.size() == 6)
        return ownCall.right(3);
    if (ownCall.size() == 5)
        return ownCall.right(2);
    return {};
}

bool LogRevision::loadPrefixes(QString* error) {
    // The hash is rebuilt from scratch, so a second load keeps no rows of an earlier one.
    m_countries.clear();
    m_longest = 0;
    QSqlQuery q(m_prefixes);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT prf, strana FROM tbldxcc ORDER BY id"))) {
        if (error)
            *error = db::errorText(q);
        return false;
    }
    while (q.next()) {
        // Prefixes are stored upper-case because country() upper-cases the call before looking it
        // up.
        const QString prf = q.value(0).toString().toUpper();
        // An empty prefix would never be looked up, and since rows arrive in id order, a prefix
        // already held keeps its first row.
        if (prf.isEmpty() || m_countries.contains(prf))
            continue;
        m_countries.insert(prf, q.value(1).toString());
        m_longest = std::max(m_longest, prf.size());
    }
    return true;
}

QString LogRevision::country(const QString& call) const {
    const QString upper = call.toUpper();
    // Example: with "U" and "UA3" loaded (m_longest 3), "ua3xyz" tries "UA3" first and matches,
    // while "UB1" tries "UB1", "UB", then "U". The cap at the call's length keeps a short call
    // from being tried whole more than once.
    const qsizetype longest = std::min(upper.size(), m_longest);
    for (qsizetype i = longest; i >= 1; --i) {
        const auto found = m_countries.constFind(upper.left(i));
        // A prefix row with an empty country name is passed over, so a shorter prefix gets its
        // turn.
        if (found != m_countries.cend() && !found->isEmpty())
            return *found;
    }
    return {};
}

std::optional<LogRevision::Result> LogRevision::run(const QString& ownCall, QString* error) {
    // Every failure goes through here: it fills `error` when one is given and yields nullopt,
    // leaving the transaction uncommitted.
    auto fail = [&](const QString& text) -> std::optional<Result> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    if (!m_log.isOpen())
        return fail(db::errorText(m_log));
    if (!m_prefixes.isOpen())
        return fail(db::errorText(m_prefixes));
    QString text;
    if (!loadPrefixes(&text))
        return fail(text);

    // The tag is computed once; it only fills QSOs whose PRF is empty.
    const QString newTag = tag(ownCall);
    Result result;
    db::Transaction tx(m_log);
    if (!tx.active())
        return fail(tx.errorText());
    {
        // The queries are destroyed at the end of this block, before the commit below.
        QSqlQuery read(m_log);
        read.setForwardOnly(true);
        QSqlQuery write(m_log);
        if (!write.prepare(QStringLiteral("UPDATE TBLLOG1 SET CONTR = ?, PRF = ? WHERE id = ?")))
            return fail(db::errorText(write));
        if (!read.exec(QStringLiteral("SELECT id, ccall, CONTR, PRF FROM TBLLOG1 ORDER BY id")))
            return fail(db::errorText(read));
        while (read.next()) {
            ++result.rows;
            result.lastCall = read.value(1).toString();
            const QString oldCountry = read.value(2).toString();
            const QString oldTag = read.value(3).toString();
            // A call that no prefix row knows keeps the country it has.
            QString newCountry = country(result.lastCall);
            if (newCountry.isEmpty())
                newCountry = oldCountry;
            // Example: under own call "AB1CDE", a QSO with an empty PRF gets "CDE", while a QSO
            // already tagged keeps its tag even after the own call changed.
            const QString prf = oldTag.isEmpty() ? newTag : oldTag;
            // Unchanged rows are skipped, so result.changed counts real updates only.
            if (newCountry == oldCountry && prf == oldTag)
                continue;
            // A null QString would bind as SQL NULL, so empty text is bound instead.
            write.bindValue(0, newCountry.isNull() ? QStringLiteral("") : newCountry);
            write.bindValue(1, prf.isNull() ? QStringLiteral("") : prf);
            write.bindValue(2, read.value(0));
            if (!write.exec())
                return fail(db::errorText(write));
            ++result.changed;
        }
        // next() returns false both at the end and on a read error; lastError tells the two apart.
        if (read.lastError().isValid())
            return fail(db::errorText(read));
    }
    if (!tx.commit())
        return fail(tx.errorText());
    return result;
}
