#include "callsign/LongestPrefix.h"

#include "db/Database.h"

#include <QSqlError>
#include <QStringList>

namespace callsign {
namespace {

QString statement() {
    QStringList marks;
    for (int i = 0; i < LongestPrefix::kLongestBeginning; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("SELECT prf, strana, PREF, kont, iaru, cq, GradN, Dolg, GradE, Shir "
                          "FROM tbldxcc WHERE prf IN (%1) AND strana <> '' "
                          "ORDER BY length(prf) DESC, id LIMIT 1")
        .arg(marks.join(QLatin1Char(',')));
}

}  // namespace

LongestPrefix::LongestPrefix(QSqlDatabase prefixes) : m_query(prefixes) {
    m_query.setForwardOnly(true);
    if (!prefixes.isOpen())
        m_error = db::errorText(prefixes.lastError());
    else if (!(m_prepared = m_query.prepare(statement())))
        m_error = db::errorText(m_query.lastError());
}

std::optional<PrefixRow> LongestPrefix::find(const QString& call) {
    if (!m_prepared || call.isEmpty())
        return std::nullopt;
    // Every place gets a beginning; the longest one fills the places a short call leaves.
    for (int i = 0; i < kLongestBeginning; ++i)
        m_query.bindValue(i, call.left(std::min<qsizetype>(i + 1, call.size())));
    if (!m_query.exec()) {
        m_error = db::errorText(m_query.lastError());
        return std::nullopt;
    }
    m_error.clear();
    std::optional<PrefixRow> row;
    if (m_query.next()) {
        const auto v = [this](int c) { return m_query.value(c).toString(); };
        row = PrefixRow{v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9)};
    }
    m_query.finish();
    return row;
}

}  // namespace callsign
