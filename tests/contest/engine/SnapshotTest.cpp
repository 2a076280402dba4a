// Key releases answer repeated reads from the ones before only while the log is unchanged:
// a row written on the engine's connection or committed by another program shows at once.
#include <QSqlError>
#include <QSqlQuery>

#include "EngineFixture.h"
#include "db/Database.h"

namespace {

class SnapshotTest : public EngineTest {
protected:
    SnapshotTest() { engine.rules.bandTexts[3] = QStringLiteral("14"); }

    void otherProgramLogs(const QString& call) {
        QString error;
        QSqlDatabase d = db::open(dir(), "dbcontest.mdb", &error, "other program");
        ASSERT_TRUE(d.isOpen()) << error.toStdString();
        QSqlQuery q(d);
        ASSERT_TRUE(q.prepare("INSERT INTO tbllog (ccall, bband, rstr) VALUES (?, '14', '599')"));
        q.addBindValue(call);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    QString list() const { return engine.shown.partialCalls.join(u' '); }
    QString grid() const {
        QStringList calls;
        for (const korvan::ContestQso& q : engine.shown.grid)
            calls << q.ccall + u'@' + q.bband;
        return calls.join(u' ');
    }
};

TEST_F(SnapshotTest, EveryWriterShowsOnTheNextKey) {
    logQsos({logged("DL1AB"), logged("DL2XY")});
    type("DL");
    EXPECT_EQ(list(), "DL1AB DL2XY");
    EXPECT_EQ(grid(), "DL1AB@14");

    // The same text again, and a longer one answered from the complete list before.
    otherProgramLogs("DL1AA");
    type("DL");
    EXPECT_EQ(list(), "DL1AA DL1AB DL2XY");
    EXPECT_EQ(grid(), "DL1AA@14");
    otherProgramLogs("DL1AC");
    type("DL1");
    EXPECT_EQ(list(), "DL1AA DL1AB DL1AC");

    // Rows changed on the engine's own connection, between keys and by a store.
    exec("dbcontest.mdb", "UPDATE tbllog SET bband = '7' WHERE ccall = 'DL1AA'");
    type("DL1");
    EXPECT_EQ(list(), "DL1AB DL1AC");
    type("DL1A");
    EXPECT_EQ(list(), "DL1AB DL1AC");
    engine.row.exchange() = "057";
    engine.cmbWwod_Click();
    EXPECT_EQ(engine.shown.txtQSO[3], "4");
    type("DL1A");
    EXPECT_EQ(list(), "DL1A DL1AB DL1AC");
    exec("dbcontest.mdb", "DELETE FROM tbllog WHERE ccall = 'DL1AB'");
    type("DL1A");
    EXPECT_EQ(list(), "DL1A DL1AC");
    engine.MultBsum();
    EXPECT_EQ(engine.shown.txtQSO[3], "3");
}

}  // namespace
