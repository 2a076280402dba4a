#pragma once

#include "Catalogue.h"
#include "StatementCache.h"

namespace korvan {

// The contest catalogue on `tblNazwanie` of dbrezultat.mdb.
class SqliteCatalogue final : public Catalogue {
public:
    explicit SqliteCatalogue(QSqlDatabase database, QString fileName = {}, QString openError = {})
        : m_sql(std::move(database), std::move(fileName), std::move(openError)) {}
    QString firstCode() override;
    QString codeOfName(const QString& name) override;
    QStringList names(std::span<const int> codes = {}) override;
    QString takeError() override { return m_sql.takeError(); }

private:
    StatementCache m_sql;
};

}  // namespace korvan
