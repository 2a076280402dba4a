#include "SqliteCatalogue.h"

#include <QVariant>

namespace korvan {

QString SqliteCatalogue::firstCode() {
    QString code;
    m_sql.forEachRow(QStringLiteral("SELECT code FROM tblNazwanie ORDER BY id LIMIT 1"), {},
                     [&](const QSqlQuery& q) { code = q.value(0).toString(); });
    return code;
}

}  // namespace korvan
