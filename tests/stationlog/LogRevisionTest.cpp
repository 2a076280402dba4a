/*
 * Tests the country revision of the station log. The fixture replaces the prefix table with five
 * rows, and `fillLog` adds QSOs that are chosen to hit each matching rule. `LogRevision` is then
 * run directly, and separately through the log window's menu after its yes/no question. The
 * revision sets each QSO's country from the longest prefix of its call that has a country, and
 * writes a tag taken from the own callsign only where the tag is empty. `LogRevision::tag` gets
 * its own table of callsign lengths.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "LogRevision.h"
#include "LogWindow.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "db/RowTableModel.h"

namespace {

const QString kLog = QStringLiteral("dbiaru.mdb");
const QString kPrefixes = QStringLiteral("dbdxcc1.mdb");
const QString kRevise = QStringLiteral("Произвести ревизию стран ? ");

class LogRevisionTest : public ProgramFolderTest {
protected:
    LogRevisionTest() {
        // Shipped prefix rows are deleted so that only the rows below decide the matches.
        exec(kPrefixes, "DELETE FROM tbldxcc");
        const char* const prefixes[][3] = {
            {"D", "GERMANY-D", "DL"},
            {"DL", "GERMANY", "DL"},
            {"DL1", "", "DL"},  // a row without a country is no row
            {"UA", "RUSSIAN", "UA"},
            {"UA", "SECOND ROW", "UA"},  // the first row of a prefix counts
        };
        for (const auto& p : prefixes)
            exec(kPrefixes, "INSERT INTO tbldxcc (prf, strana, PREF) VALUES (?, ?, ?)",
                 {p[0], p[1], p[2]});
    }

    void logQso(const QString& call, const QString& country, const QString& tag) {
        exec(kLog, "INSERT INTO TBLLOG1 (ccall, CONTR, PRF) VALUES (?, ?, ?)",
             {call, country, tag});
    }

    QStringList revised() {
        return column(kLog, "SELECT ccall || '|' || CONTR || '|' || PRF FROM TBLLOG1 ORDER BY id");
    }

    // DL1ABC skips the country-less DL1 row and gets GERMANY from DL. D2XX matches only D and
    // keeps its tag OLD. The lower-case ua3abc still matches UA and takes the first UA row.
    void fillLog() {
        logQso("DL1ABC", "WRONG", "");
        logQso("D2XX", "", "OLD");
        logQso("ua3abc", "RUSSIAN", "");
        logQso("QQ9ZZ", "JAPAN", "");  // no prefix row: keeps its country
        logQso("", "KEPT", "");
    }
};

TEST_F(LogRevisionTest, CountriesFollowTheLongestPrefixAndTagsFillOnlyEmptyOnes) {
    fillLog();
    // The log and prefix databases are passed in, so the revision works without any window.
    LogRevision revision(database(kLog), database(kPrefixes));
    QString error;
    const auto result = revision.run(QStringLiteral("QX4VL"), &error);
    ASSERT_TRUE(result) << error.toStdString();
    // All five rows are counted, including the one with an empty call. That row is also last,
    // which is why lastCall is empty.
    EXPECT_EQ(result->rows, 5);
    EXPECT_EQ(result->lastCall, QString());
    EXPECT_EQ(revised(), QStringList({"DL1ABC|GERMANY|VL", "D2XX|GERMANY-D|OLD",
                                      "ua3abc|RUSSIAN|VL", "QQ9ZZ|JAPAN|VL", "|KEPT|VL"}));

    // A second run over a revised log writes nothing.
    const auto again = revision.run(QStringLiteral("QX4VL"), &error);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->changed, 0);
}

// A 5-character own call gives its last two letters and a 6-character call its last three. The
// other lengths tried, including empty, give no tag.
TEST_F(LogRevisionTest, TagOfTheOwnCallsignByItsLength) {
    const std::pair<const char*, const char*> cases[] = {
        {"QX4VL", "VL"}, {"QX4VLA", "VLA"}, {"QX4V", ""}, {"QX4VLAB", ""}, {"", ""},
    };
    for (const auto& [own, tag] : cases) {
        SCOPED_TRACE(own);
        EXPECT_EQ(LogRevision::tag(QString::fromLatin1(own)), QString::fromLatin1(tag));
    }
}

// The QSO added last, DL7ZZ, has empty country and tag, so its row shows whether the revision ran.
TEST_F(LogRevisionTest, MenuAsksThenRevisesAndEndsOnTheLastQso) {
    fillLog();
    logQso("DL7ZZ", "", "");
    frmlog* w = openLogWindow(forms);
    w->entry().txtNcall->setText(QStringLiteral("QX4VLA"));
    ASSERT_TRUE(w->menus().mnurewiz->isEnabled());

    // The scripted answer is used up by the revision's question. With No, the log stays as it was
    // and focus returns to the call box.
    dialogs.answerNext(Dialogs::Answer::No);
    w->menus().mnurewiz->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().front().text, kRevise);
    EXPECT_EQ(dialogs.messages().front().title, QStringLiteral("Ревизия"));
    EXPECT_EQ(revised().last(), QStringLiteral("DL7ZZ||"));
    EXPECT_EQ(QApplication::focusWidget(), w->entry().txtcall);

    dialogs.clear();
    dialogs.answerNext(Dialogs::Answer::Yes);
    // With Yes, the 6-character own call QX4VLA gives tag VLA. The entry line is then loaded with
    // the log's last QSO.
    w->menus().mnurewiz->trigger();
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(revised().first(), QStringLiteral("DL1ABC|GERMANY|VLA"));
    EXPECT_EQ(revised().last(), QStringLiteral("DL7ZZ|GERMANY|VLA"));
    EXPECT_EQ(w->entry().txtcall->text(), QStringLiteral("DL7ZZ"));
    EXPECT_EQ(w->entry().txtstran->text(), QStringLiteral("GERMANY"));
    EXPECT_EQ(w->entry().txtQSO->text(), QStringLiteral("2"));
    EXPECT_EQ(QApplication::focusWidget(), w->entry().txtcall);
}

// With an empty log, the question is still asked once. The entry line keeps its typed text,
// because there is no QSO to load into it.
TEST_F(LogRevisionTest, EmptyLogChangesNothing) {
    frmlog* w = openLogWindow(forms);
    w->entry().txtcall->setText(QStringLiteral("UA3"));
    dialogs.answerNext(Dialogs::Answer::Yes);
    w->mnurewiz_Click();
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(w->entry().txtcall->text(), QStringLiteral("UA3"));
    EXPECT_EQ(QApplication::focusWidget(), w->entry().txtcall);
}

}  // namespace
