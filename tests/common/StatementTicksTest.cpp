// Following one long statement from inside it, as a progress dialog does while an index is built.
#include <QSqlQuery>
#include <algorithm>

#include "ProgramFolder.h"
#include "db/Database.h"
#include "db/StatementTicks.h"

namespace {

class StatementTicksTest : public ProgramFolderTest {};

// The ticks come during the statement, with the steps run so far, and only while the object
// lives; ticking() tells the code a tick reaches that it runs inside a statement.
TEST_F(StatementTicksTest, TicksComeFromInsideOneStatementWhileItLives) {
    QSqlDatabase d = database("dbcontest.mdb");
    const QString walk = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "SELECT count(*) FROM n");
    std::vector<qint64> heard;
    bool inside = true;
    {
        db::StatementTicks ticks(
            d,
            [&](qint64 steps) {
                heard.push_back(steps);
                inside = inside && db::StatementTicks::ticking();
            },
            1000);
        QSqlQuery q(d);
        ASSERT_TRUE(q.exec(walk) && q.next());
        EXPECT_EQ(q.value(0).toInt(), 20000);
        EXPECT_EQ(ticks.steps(), qint64(heard.size()) * 1000);
    }
    EXPECT_GT(heard.size(), 20u);
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_TRUE(inside);
    EXPECT_FALSE(db::StatementTicks::ticking());

    const std::size_t before = heard.size();
    QSqlQuery q(d);
    ASSERT_TRUE(q.exec(walk));
    EXPECT_EQ(heard.size(), before);
}

}  // namespace
