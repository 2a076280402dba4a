#include "SqliteCatalogue.h"

#include <QVariant>

namespace korvan {

QString SqliteCatalogue::firstCode() {
    QString code;
    m_sql.forEachRow(QStringLiteral("SELECT code FROM tblNazwanie ORDER BY id LIMIT 1"), {},
                     [&](const QSqlQuery& q) { code = q.value(0).toString(); });
    return code;
}

QString SqliteCatalogue::codeOfName(const QString& name) {
    QString code;
    m_sql.forEachRow(
        QStringLiteral(
            "SELECT code FROM tblNazwanie WHERE Nazwanie = ? COLLATE ru ORDER BY id LIMIT 1"),
        {db::text(name)}, [&](const QSqlQuery& q) { code = q.value(0).toString(); });
    return code;
}

QStringList SqliteCatalogue::names(std::span<const int> codes) {
    QString sql = QStringLiteral("SELECT Nazwanie FROM tblNazwanie");
    QVariantList values;
    if (!codes.empty()) {
        // One placeholder per code: the codes are bound, never pasted into the text.
        QStringList marks;
        for (int code : codes) {
            marks << QStringLiteral("?");
            values << code;
        }
        sql += QStringLiteral(" WHERE code IN (") + marks.join(u',') + u')';
    }
    sql += QStringLiteral(" ORDER BY Nazwanie COLLATE ru, id");
    QStringList out;
    m_sql.forEachRow(sql, values, [&](const QSqlQuery& q) { out << q.value(0).toString(); });
    return out;
}

}  // namespace korvan
