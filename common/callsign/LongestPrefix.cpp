#include "callsign/LongestPrefix.h"

#include <QStringList>

namespace callsign {
namespace {

QString statement() {
    QStringList marks;
    for (int i = 0; i < LongestPrefix::kLongestBeginning; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral(
               "SELECT prf, strana, PREF, kont, iaru, cq, GradN, Dolg, GradE, Shir "
               "FROM tbldxcc WHERE prf IN (%1) AND strana <> '' "
               "ORDER BY length(prf) DESC, id LIMIT 1")
        .arg(marks.join(QLatin1Char(',')));
}

}  // namespace

LongestPrefix::LongestPrefix(QSqlDatabase prefixes)
    : m_statement(std::move(prefixes), statement()), m_error(m_statement.lastError()) {}

std::optional<PrefixRow> LongestPrefix::find(const QString& call) {
    if (!m_statement.isPrepared() || call.isEmpty())
        return std::nullopt;
    // Every place gets a beginning; the longest one fills the places a short call leaves.
    for (int i = 0; i < kLongestBeginning; ++i)
        m_statement.bind(i, call.left(std::min<qsizetype>(i + 1, call.size())));
    std::optional<PrefixRow> row;
    if (m_statement.step()) {
        const auto v = [this](int c) { return m_statement.text(c); };
        row = PrefixRow{v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9)};
    }
    m_error = m_statement.lastError();
    m_statement.finish();
    if (!m_error.isEmpty())
        return std::nullopt;
    return row;
}

}  // namespace callsign
