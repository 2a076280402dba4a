#pragma once

#include "StatementCache.h"
#include "WorkedMultipliersLog.h"

namespace quenta {

// The worked marks on `tbllog` of dbcontest.mdb. Each question seeks the log's (ps2, ps, bband)
// or (ps2, mult, bband) index over the contest's non-empty marks only, so it does not walk the
// contest's QSOs. A failure is kept in the statement cache.
class SqliteWorkedMultipliersLog final : public WorkedMultipliersLog {
public:
    explicit SqliteWorkedMultipliersLog(korvan::StatementCache& sql) : m_sql(sql) {}

    std::optional<QStringList> secondMarks(const SecondMarksScope& scope) override;
    std::optional<QStringList> firstMarks(const FirstMarksScope& scope) override;

    // The statements, each with its values in bind order; public so their plans can be checked.
    struct Statement {
        QString sql;
        QVariantList values;
    };
    static Statement secondMarksStatement(const SecondMarksScope& scope);
    static Statement firstMarksStatement(const FirstMarksScope& scope);

private:
    std::optional<QStringList> read(const Statement& s);

    korvan::StatementCache& m_sql;
};

}  // namespace quenta
