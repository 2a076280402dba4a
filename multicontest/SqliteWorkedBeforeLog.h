#pragma once

#include "StatementCache.h"
#include "WorkedBeforeLog.h"

namespace quenta {

// The worked-before questions on `tbllog` of dbcontest.mdb. A call question seeks the log's
// (ps2, bband, ccall, ...) index when it names a band and its (ps2, ccall, ...) index when it does
// not; a mark question seeks the mark's own index. A failure is kept in the statement cache.
class SqliteWorkedBeforeLog final : public WorkedBeforeLog {
public:
    explicit SqliteWorkedBeforeLog(korvan::StatementCache& sql) : m_sql(sql) {}

    std::optional<QStringList> calls(const CallScope& scope, int limit) override;
    std::optional<std::vector<TimeRow>> times(const CallScope& scope, int limit) override;
    std::optional<bool> marked(const MarkScope& scope) override;
    std::optional<std::vector<LogGridRow>> logGrid(const QString& key,
                                                   const QString& call) override;

    // The statements, each with its values in bind order; public so their plans can be checked.
    struct Statement {
        QString sql;
        QVariantList values;
    };
    static Statement callsStatement(const CallScope& scope, int limit);
    static Statement timesStatement(const CallScope& scope, int limit);
    static Statement markedStatement(const MarkScope& scope);
    static Statement logGridStatement(const QString& key, const QString& call);

    // The log grid's columns and the part of its query after "FROM tbllog", with its values:
    // the grid bound to the log asks through the same question.
    static const QStringList& logGridColumns();
    static Statement logGridTail(const LogGridScope& scope);

private:
    korvan::StatementCache& m_sql;
};

}  // namespace quenta
