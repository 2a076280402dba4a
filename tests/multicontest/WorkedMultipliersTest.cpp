// The multiplier window and the worked-multiplier list on a small contest log: the boxes each
// contest's window turns green per band and over all bands, the list mode with its bound and
// its leftovers, the band switch, the list's three scopes, and the plans of their questions.
#include <QSqlQuery>

#include "ContestChoice.h"
#include "ProgramFolder.h"
#include "SqliteContestTotals.h"
#include "SqliteWorkedMultipliersLog.h"
#include "StatementCache.h"
#include "WorkedMultipliers.h"

namespace {

using quenta::MultiplierWindow;
using quenta::SqliteWorkedMultipliersLog;

class WorkedMultipliersTest : public ProgramFolderTest {
protected:
    // One QSO row: contest key, band, first mark, second mark, sent mode marker.
    void log(const QString& key, const QString& band, const QString& mult, const QString& ps,
             const QString& rsts = QStringLiteral("599")) {
        exec("dbcontest.mdb",
             "INSERT INTO tbllog (ccall, ps2, bband, mult, ps, rsts) VALUES ('DL1AA', ?, ?, ?, "
             "?, ?)",
             {key, band, mult, ps, rsts});
    }
    void choose(const char16_t* key) {
        quenta::chooseContest(*quenta::findContestItem(key), settings, {.modeCaption = "CW"});
    }
    MultiplierWindow& window() { return settings.multiplierWindow; }
    bool show(const QString& band, bool allBands) {
        return quenta::multwidshow(window(), log_, settings.key, band, allBands);
    }
    // The texts of the green boxes, in box order.
    QStringList green() {
        QStringList out;
        for (int i = 0; i < quenta::kMultiplierBoxes; ++i)
            if (window().worked[i])
                out << window().txtMwid[i];
        return out;
    }
    QStringList list(const QString& key, const QString& band, const QString& lblrsts) {
        return log_.firstMarks(quenta::workedListScope(key, band, lblrsts))
            .value_or(QStringList{"?"});
    }

    quenta::ContestSettings settings;
    korvan::StatementCache cache{database("dbcontest.mdb")};
    SqliteWorkedMultipliersLog log_{cache};
};

// Label mode: a box turns green when its label was worked in this contest (key without case)
// on the band, or on any band once the button reads "Всего"; a band view starts grey again.
TEST_F(WorkedMultipliersTest, LabelModeMarksTheWorkedLabels) {
    log("ea", "14", "", "B");
    log("EA", "14", "", "AB");
    log("ea", "7", "", "Z");
    log("ea", "14", "", "");
    log("ok", "14", "", "Z");  // another contest's mark
    log("pacc", "14", "", "NH");
    log("pacc", "21", "", "ZL");
    log("pacc", "21", "", "XX");  // no such label
    log("ok", "7", "", "APA");
    log("ok", "7", "", "HVS");
    log("ok", "3,5", "", "BBN");

    const struct {
        const char16_t* key;
        QStringList labels;  // boxes 0, 1 and the last of the size
        QString band;
        QStringList onBand;
        QStringList allBands;
    } cases[] = {
        {u"ea", {"A", "AB", "ZA"}, "14", {"AB", "B"}, {"AB", "B", "Z"}},
        {u"pacc", {"DR", "FL", "ZL"}, "21", {"ZL"}, {"NH", "ZL"}},
        {u"ok", {"APA", "APB", ""}, "7", {"APA", "HVS"}, {"APA", "BBN", "HVS"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.key).toStdString());
        settings = {};
        choose(c.key);
        EXPECT_EQ((QStringList{window().txtMwid[0], window().txtMwid[1],
                               window().txtMwid[window().size]}),
                  c.labels);
        ASSERT_TRUE(show(c.band, false));
        EXPECT_EQ(green(), c.onBand);

        // "Всего" adds the other bands' marks; back on the band they are grey again.
        QString cmbwsego = c.band + "MHz";
        ASSERT_TRUE(quenta::cmbwsego_Click(cmbwsego, window(), c.band));
        EXPECT_EQ(cmbwsego, "Всего");
        ASSERT_TRUE(show(c.band, true));
        EXPECT_EQ(green(), c.allBands);
        ASSERT_TRUE(quenta::cmbwsego_Click(cmbwsego, window(), c.band));
        EXPECT_EQ(cmbwsego, c.band + "MHz");
        ASSERT_TRUE(show(c.band, false));
        EXPECT_EQ(green(), c.onBand);
    }

    // A contest that does not use the window switches the caption but leaves the boxes.
    settings = {};
    window().worked[0] = true;
    QString cmbwsego = "Всего";
    EXPECT_FALSE(quenta::cmbwsego_Click(cmbwsego, window(), "28"));
    EXPECT_EQ(cmbwsego, "28MHz");
    EXPECT_TRUE(window().worked[0]);
}

// List mode lists the values in text order from box 0, green, up to the last box; a refresh
// empties and greys what an earlier list left above the size, and a contest item greys every
// box.
TEST_F(WorkedMultipliersTest, ListModeFillsUpToTheLastBoxAndLeavesNothingStale) {
    for (int i = 130; i > 0; --i)
        log("cq160", "1,8", "", QStringLiteral("V%1").arg(i, 3, 10, QChar('0')));
    log("cq160", "3,5", "", "W1");
    log("cq160", "3,5", "", "AB");
    log("cq160", "3,5", "", "W1");  // a band lists every row
    log("CQ160", "1,8", "", "AB");  // over all bands each value once

    choose(u"cq160");
    ASSERT_EQ(window().size, 70);
    ASSERT_TRUE(show("3,5", false));
    EXPECT_EQ(green(), (QStringList{"AB", "W1", "W1"}));

    ASSERT_TRUE(show("1,8", true));
    EXPECT_EQ(window().txtMwid[0], "AB");
    EXPECT_EQ(window().txtMwid[1], "V001");
    EXPECT_EQ(window().txtMwid[119], "V119");
    EXPECT_EQ(green().size(), 120);

    // Back to a short list: boxes 3 to 119, above the size too, are empty and grey.
    ASSERT_TRUE(show("3,5", false));
    EXPECT_EQ(green(), (QStringList{"AB", "W1", "W1"}));
    for (int i = 3; i < quenta::kMultiplierBoxes; ++i)
        EXPECT_EQ(window().txtMwid[i], "") << i;

    // The labels of a new contest are grey; its first refresh clears the list's leftovers
    // above its size and keeps its labels.
    ASSERT_TRUE(show("1,8", false));
    choose(u"pacc");
    EXPECT_TRUE(green().isEmpty());
    EXPECT_EQ(window().txtMwid[100], "V100");
    ASSERT_TRUE(show("14", false));
    EXPECT_EQ(window().txtMwid[11], "ZL");
    for (int i = 12; i < quenta::kMultiplierBoxes; ++i)
        EXPECT_EQ(window().txtMwid[i], "") << i;
}

// The worked-multiplier list: the band's first marks in stored order, "wpx" and "tops" over
// all bands, "vkzl" over all bands sent with the same report.
TEST_F(WorkedMultipliersTest, WorkedListScopes) {
    log("cqww", "14", "K", "");
    log("cqww", "7", "DL", "");
    log("CQWW", "14", "DL", "");
    log("cqww", "14", "", "05");
    log("wpx", "14", "K1", "");
    log("wpx", "21", "DL1", "");
    log("wpx", "21", "", "");
    log("vkzl", "14", "VK", "", "599");
    log("vkzl", "7", "ZL", "", "599");
    log("vkzl", "7", "VK", "", "59");
    log("tops", "3,5", "G", "");

    EXPECT_EQ(list("cqww", "14", "599"), (QStringList{"K", "DL"}));
    EXPECT_EQ(list("wpx", "7", "599"), (QStringList{"K1", "DL1"}));
    EXPECT_EQ(list("tops", "28", "599"), (QStringList{"G"}));
    EXPECT_EQ(list("vkzl", "14", "599"), (QStringList{"VK", "ZL"}));
    EXPECT_EQ(list("vkzl", "14", "59"), (QStringList{"VK"}));
    // Typed text reaches the log as a bound value.
    EXPECT_EQ(list("cqww", "14' OR '1'='1", "599"), QStringList{});
}

// Each question seeks its contest's marks through an index and never walks the contest's QSOs.
TEST_F(WorkedMultipliersTest, QueryPlans) {
    using S = SqliteWorkedMultipliersLog;
    const auto plan = [this](const S::Statement& s) {
        QSqlQuery q = runQuery("dbcontest.mdb", "EXPLAIN QUERY PLAN " + s.sql, s.values);
        QStringList steps;
        while (q.next())
            steps << q.value(3).toString();
        return steps.join(" | ").toStdString();
    };
    {
        quenta::SqliteContestTotals built(database("dbcontest.mdb"));
        QString error;
        ASSERT_TRUE(built.keepTotals(&error)) << error.toStdString();
    }
    const std::string ps =
        "SEARCH tbllog USING COVERING INDEX quenta_tbllog_second_marks (ps2=? AND ps>?)";
    const std::string mult = "INDEX quenta_tbllog_first_marks (ps2=? AND mult>?)";
    EXPECT_EQ(plan(S::secondMarksStatement({"cq160", "14", false, 120})), ps);
    EXPECT_EQ(plan(S::secondMarksStatement({"cq160", std::nullopt, true, 120})), ps);
    EXPECT_EQ(plan(S::secondMarksStatement({"ea", "14", true, -1})), ps);
    EXPECT_EQ(plan(S::firstMarksStatement({"cqww", "14"})),
              "SEARCH tbllog USING COVERING " + mult + " | USE TEMP B-TREE FOR ORDER BY");
    EXPECT_EQ(plan(S::firstMarksStatement({"wpx"})),
              "SEARCH tbllog USING COVERING " + mult + " | USE TEMP B-TREE FOR ORDER BY");
    EXPECT_EQ(plan(S::firstMarksStatement({"vkzl", std::nullopt, "599"})),
              "SEARCH tbllog USING " + mult + " | USE TEMP B-TREE FOR ORDER BY");
}

}  // namespace
