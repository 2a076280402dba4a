#include "SqlitePrefixTable.h"

#include <QVariant>

namespace korvan {

std::optional<PrefixRow> SqlitePrefixTable::find(const QString& prf) {
    std::optional<PrefixRow> row;
    const QString sql = QStringLiteral(
        "SELECT PREF, strana, kont, iaru, cq FROM tbldxcc WHERE prf = ? ORDER BY id LIMIT 1");
    if (QSqlQuery* q = m_sql.run(sql, {db::text(prf)})) {
        if (q->next())
            row = PrefixRow{q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                            q->value(3).toString(), q->value(4).toString()};
        q->finish();
    }
    return row;
}

namespace {

// Calls longer than this are looked up one beginning at a time.
constexpr qsizetype kLongestCall = 32;

char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

bool isAscii(QStringView text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Whether `prf` equals `ascii` as the table's NOCASE comparison has it: ASCII letters in either
// case, every other character exactly (so never one beyond ASCII).
bool sameNoCase(QStringView prf, QStringView ascii) {
    if (prf.size() != ascii.size())
        return false;
    for (qsizetype i = 0; i < prf.size(); ++i) {
        const char16_t a = prf[i].unicode();
        if (a >= 0x80 || asciiLower(a) != asciiLower(ascii[i].unicode()))
            return false;
    }
    return true;
}

}  // namespace

// Every row whose prf is one of the beginnings, in table order: the first row of each beginning
// is the one find() gives for it.
std::vector<std::optional<PrefixRow>> SqlitePrefixTable::findBeginnings(const QString& call) {
    if (call.size() > kLongestCall || !isAscii(call))
        return PrefixTable::findBeginnings(call);
    std::vector<std::optional<PrefixRow>> found(std::size_t(call.size()));
    if (call.isEmpty())
        return found;
    QStringList marks;
    QVariantList beginnings;
    for (qsizetype i = 1; i <= call.size(); ++i) {
        marks << QStringLiteral("?");
        beginnings << db::text(call.left(i));
    }
    const QString sql = QStringLiteral(
                            "SELECT prf, PREF, strana, kont, iaru, cq FROM tbldxcc "
                            "WHERE prf IN (%1) ORDER BY id")
                            .arg(marks.join(u','));
    m_sql.forEachRow(sql, beginnings, [&](const QSqlQuery& q) {
        const QVariant prf = q.value(0);
        if (prf.isNull() || prf.typeId() != QMetaType::QString)
            return;
        const QString text = prf.toString();
        if (text.isEmpty() || text.size() > call.size() || found[text.size() - 1] ||
            !sameNoCase(text, QStringView(call).left(text.size())))
            return;
        found[text.size() - 1] =
            PrefixRow{q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString(), q.value(5).toString()};
    });
    return found;
}

}  // namespace korvan

namespace korvan {

std::optional<PrefixRow> SqlitePrefixTable::longest(const QString& call) {
    const auto found = m_longest.find(call);
    if (!found)
        return std::nullopt;
    return PrefixRow{found->PREF, found->strana, found->kont, found->iaru, found->cq};
}

}  // namespace korvan
