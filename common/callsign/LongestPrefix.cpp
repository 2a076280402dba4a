#include "callsign/LongestPrefix.h"

#include <QStringList>

namespace callsign {
namespace {

const QString kColumns =
    QStringLiteral("prf, strana, PREF, kont, iaru, cq, GradN, Dolg, GradE, Shir");

QString everyBeginning() {
    QStringList marks;
    for (int i = 0; i < LongestPrefix::kLongestBeginning; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral(
               "SELECT %1 FROM tbldxcc WHERE prf IN (%2) AND strana <> '' "
               "ORDER BY length(prf) DESC, id LIMIT 1")
        .arg(kColumns, marks.join(QLatin1Char(',')));
}

QString wholeCall() {
    return QStringLiteral(
               "SELECT %1 FROM tbldxcc WHERE prf = ? AND strana <> '' "
               "ORDER BY id LIMIT 1")
        .arg(kColumns);
}

}  // namespace

LongestPrefix::LongestPrefix(QSqlDatabase prefixes)
    : m_statement(prefixes, everyBeginning()),
      m_whole(std::move(prefixes), wholeCall()),
      m_error(!m_statement.lastError().isEmpty() ? m_statement.lastError() : m_whole.lastError()) {}

std::optional<PrefixRow> LongestPrefix::find(const QString& call) {
    if (!m_statement.isPrepared() || !m_whole.isPrepared() || call.isEmpty())
        return std::nullopt;
    bool answered = false;
    std::optional<PrefixRow> row = typedOn(call, &answered);
    if (!answered) {
        // Every place gets a beginning; the longest one fills the places a short call leaves.
        for (int i = 0; i < kLongestBeginning; ++i)
            m_statement.bind(i, call.left(std::min<qsizetype>(i + 1, call.size())));
        row = run(m_statement);
    }
    m_lastCall = m_error.isEmpty() ? call : QString();
    m_lastRow = row;
    return row;
}

// The last call with one more character: the whole call is the only beginning not yet looked
// for. Answers only when the table is as it was for the last call.
std::optional<PrefixRow> LongestPrefix::typedOn(const QString& call, bool* answered) {
    if (m_lastCall.isEmpty() || call.size() != m_lastCall.size() + 1 ||
        call.size() > kLongestBeginning || !call.startsWith(m_lastCall) || !m_lastVersion)
        return std::nullopt;
    const std::optional<quint32> version = m_lastVersion;
    m_whole.bind(0, call);
    std::optional<PrefixRow> row = run(m_whole);
    if (!m_error.isEmpty() || m_lastVersion != version)
        return std::nullopt;
    *answered = true;
    return row ? row : m_lastRow;
}

// Runs a bound statement; remembers its error and the version of the table it read.
std::optional<PrefixRow> LongestPrefix::run(db::SqliteStatement& statement) {
    std::optional<PrefixRow> row;
    if (statement.step()) {
        const auto v = [&statement](int c) { return statement.text(c); };
        row = PrefixRow{v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9)};
    }
    m_error = statement.lastError();
    m_lastVersion = statement.dataVersion();
    statement.finish();
    if (!m_error.isEmpty())
        return std::nullopt;
    return row;
}

}  // namespace callsign
