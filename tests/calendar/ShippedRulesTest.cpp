// The rules rows that ship in dbhelp.mdb: one per contest key of the menu and the calendar,
// compared without case, added to an existing file when missing and never changed there.
#include <QSet>

#include "CalendarFixture.h"
#include "ContestItems.h"
#include "calendar/ContestCalendar.h"
#include "db/Database.h"

namespace {

class ShippedRulesTest : public CalendarFixture {
protected:
    // key -> the text its rules row holds: the menu's title (without a mode that follows it),
    // else the text of the calendar's entry.
    static QList<std::pair<QString, QString>> expectedRows() {
        QList<std::pair<QString, QString>> rows;
        QSet<QString> keys;
        for (const quenta::ContestItem& item : quenta::contestItems()) {
            QString title = QString::fromUtf16(item.title);
            if (item.titleEndsWithMode)
                title = title.trimmed();
            rows.append({item.key.toString(), title});
            keys.insert(item.key.toString().toLower());
        }
        for (const calendar::CalendarEntry& e : calendar::calendarEntries()) {
            const QString key = e.key.toString();
            if (!keys.contains(key.toLower())) {
                rows.append({key, e.text.toString()});
                keys.insert(key.toLower());
            }
        }
        return rows;
    }
    int rulesRows() {
        return column(kHelp, "SELECT count(*) FROM TBLHELP WHERE TXTHELP <> '' AND CONTEST <> ?",
                      {"heLp"})
            .value(0)
            .toInt();
    }
    void reopen() {
        db::closeAll(dir());
        database(kHelp);
    }
};

TEST_F(ShippedRulesTest, NewFileHasOneRulesRowPerKeyOfMenuAndCalendar) {
    const auto rows = expectedRows();
    ASSERT_EQ(rows.size(), 44);
    EXPECT_EQ(rows.last().first, "rac");
    EXPECT_EQ(rows.first().second, "Чемпионат России");
    for (const auto& [key, text] : rows)
        EXPECT_EQ(rules(key), QStringList{text}) << key.toStdString();
    EXPECT_EQ(rulesRows(), 44);
    // Every calendar key finds its row, "ha" and "es" those of "HA" and "ES".
    for (const calendar::CalendarEntry& e : calendar::calendarEntries())
        EXPECT_EQ(rules(e.key.toString()).size(), 1) << e.key.toString().toStdString();
    EXPECT_EQ(rules("ha"), QStringList{"HA DX Contest"});
    EXPECT_EQ(column(kHelp, "SELECT count(*) FROM TBLHELP WHERE CONTEST = 'heLp' COLLATE BINARY"),
              QStringList{"1"});
}

TEST_F(ShippedRulesTest, ExistingFileGetsMissingKeysAndKeepsItsRows) {
    // A file from before the rows shipped: only the help text, an operator's result and a rules
    // text of the operator's own.
    exec(kHelp, "DELETE FROM TBLHELP WHERE CONTEST <> 'heLp'");
    exec(kHelp, "INSERT INTO TBLHELP (CONTEST, TXTHELP) VALUES ('es', 'мои правила')");
    exec(kHelp,
         "INSERT INTO TBLHELP (CONTEST, rezgod, rezmod, rezul) VALUES ('WPX', '2023', "
         "'CW', '5 место')");
    const QString rows = QStringLiteral(
        "SELECT id||'|'||CONTEST||'|'||TXTHELP||'|'||rezul FROM TBLHELP "
        "ORDER BY id LIMIT 3");
    const QStringList before = column(kHelp, rows);
    ASSERT_EQ(before.size(), 3);
    reopen();
    EXPECT_EQ(column(kHelp, rows), before);
    EXPECT_EQ(rules("ES"), QStringList{"мои правила"});
    EXPECT_EQ(rules("wpx"), QStringList{}) << "a key with a row of its own gets none";
    EXPECT_EQ(rules("aa"), QStringList{"AA DX Contest"});
    EXPECT_EQ(rulesRows(), 43);

    // Opened again nothing is added; a row the operator deleted comes back, one edited stays.
    exec(kHelp, "DELETE FROM TBLHELP WHERE CONTEST = 'rac'");
    exec(kHelp, "UPDATE TBLHELP SET TXTHELP = 'свои' WHERE CONTEST = 'raem'");
    reopen();
    reopen();
    EXPECT_EQ(rulesRows(), 43);
    EXPECT_EQ(rules("RAEM"), QStringList{"свои"});
    EXPECT_EQ(rules("rac").size(), 1);
}

}  // namespace
