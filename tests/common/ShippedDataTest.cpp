/*
 * Checks the rows that a first start writes into the shipped database files by running lookups
 * like the programs' own on them. Each test opens a file through the ProgramFolderTest fixture and
 * runs SQL with bound values. It then compares either the first row, a whole column or a single
 * count against fixed expectations. The two helpers below wrap the fixture's runQuery and column,
 * so that a test reads one row or one number.
 */
#include <QSqlQuery>
#include <QSqlRecord>

#include "ProgramFolder.h"

// The rows that a first start puts into the database files, checked by the lookups that the
// programs run on them.

namespace {

class ShippedDataTest : public ProgramFolderTest {
protected:
    // The first row of a query, its columns as texts; empty when there is no row.
    QStringList firstRow(const QString& fileName, const QString& sql,
                         const QVariantList& values = {}) {
        // Only the first row is read, so a caller that expects several matches must pick the row
        // with ORDER BY and LIMIT.
        QSqlQuery q = runQuery(fileName, sql, values);
        QStringList out;
        // When next() is false, because there is no row or the query failed, out stays empty and
        // the caller sees size 0.
        if (q.next())
            for (int c = 0; c < q.record().count(); ++c)
                out << q.value(c).toString();
        return out;
    }

    int count(const QString& fileName, const QString& sql, const QVariantList& values = {}) {
        // QStringList::value(0) of an empty list gives an empty string, whose toInt() is 0, so a
        // query with no row counts as 0.
        return column(fileName, sql, values).value(0).toInt();
    }
};

TEST_F(ShippedDataTest, LongestPrefixGivesTheCountry) {
    struct Case {
        const char* call;
        // strana, PREF, kont, iaru, cq; nullptr: not checked
        const char* expected[5];
    };
    const Case cases[] = {
        {"UA3AAA", {"RUSSIAN", "UA", "EU", "29", "16"}},
        {"UA9AA", {"RUSSIAN", "UA9", "AS", nullptr, nullptr}},
        {"UA2AA", {"RUSSIAN", "UA2", "EU", nullptr, nullptr}},
        {"R1AA", {"RUSSIAN", nullptr, nullptr, nullptr, nullptr}},
        {"DL1AA", {"GERMANY", "DL", "EU", "28", "14"}},
        {"K1AA", {"UNITED STATES", "K", "NA", "8", "5"}},
        {"UR5AA", {"UKRAINE", "UR", nullptr, nullptr, nullptr}},
    };
    const char* fields[] = {"strana", "PREF", "kont", "iaru", "cq"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Every row whose prf starts the call passes the LIKE, and the longest prf wins, with ties
        // going to the lowest id. For UA9AA this is why the expected PREF is UA9 and not the
        // shorter UA.
        const QStringList row =
            firstRow("dbdxcc1.mdb",
                     "SELECT strana, PREF, kont, iaru, cq FROM tbldxcc WHERE ? LIKE prf || '%' "
                     "ORDER BY length(prf) DESC, id LIMIT 1",
                     {QString::fromLatin1(c.call)});
        // A failed ASSERT returns from the whole test, so row[i] is never read from an empty row,
        // but the remaining calls then go unchecked.
        ASSERT_EQ(row.size(), 5);
        for (int i = 0; i < 5; ++i) {
            if (c.expected[i]) {
                EXPECT_EQ(row[i].toStdString(), c.expected[i]) << fields[i];
            }
        }
    }
}

TEST_F(ShippedDataTest, CountryNamesFitAndRussiaIsOneName) {
    const QString file = "dbdxcc1.mdb";
    // No strana may be longer than 14 characters or be empty.
    EXPECT_EQ(count(file, "SELECT count(*) FROM tbldxcc WHERE length(strana) > 14"), 0);
    EXPECT_EQ(count(file, "SELECT count(*) FROM tbldxcc WHERE strana = ''"), 0);
    // European, Asiatic and Kaliningrad Russia all carry exactly "RUSSIAN", in that case.
    EXPECT_EQ(count(file,
                    "SELECT count(*) FROM tbldxcc WHERE PREF IN ('UA', 'UA9', 'UA2') "
                    "AND strana <> 'RUSSIAN' COLLATE BINARY"),
              0);
    // DISTINCT collapses repeated PREF values. A fourth PREF with a name starting RUSSIA, or one
    // of the three missing, makes the list compare fail.
    EXPECT_EQ(column(file,
                     "SELECT DISTINCT PREF FROM tbldxcc WHERE strana LIKE 'RUSSIA%' "
                     "ORDER BY PREF COLLATE BINARY"),
              (QStringList{"UA", "UA2", "UA9"}));
}

TEST_F(ShippedDataTest, RegionTableKeysAndRepublicCodes) {
    const QString file = "dbrusdx.mdb";
    // The row for pref 3A must carry the code MA, and each listed prf below must appear at least
    // once. The streamed code names any prf that is missing.
    EXPECT_EQ(column(file, "SELECT kodsrr FROM tblrus WHERE pref = '3A'"), QStringList{"MA"});
    for (const char* code : {"1N", "4P", "4S", "4U", "4Y", "6E", "6I", "6J", "6P", "6Q",
                             "6W", "6X", "6Y", "9W", "9X", "9Z", "0O", "0Q", "0W", "0Y"})
        EXPECT_GT(count(file, "SELECT count(*) FROM tblrus WHERE prf = ?", {code}), 0) << code;
}

TEST_F(ShippedDataTest, KeyboardMapWorksBothWays) {
    // A Cyrillic key, upper-cased, finds its Latin key by `rus`; a Latin key, upper-cased,
    // finds its Cyrillic key by `engl`. Every letter А..Я (Ё is not looked up) has its row.
    const QString letters = QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    for (const QChar rus : letters) {
        SCOPED_TRACE(QString(rus).toStdString());
        const QStringList engl =
            column("dbcall.mdb", "SELECT engl FROM tblfont WHERE rus = ?", {QString(rus)});
        // Exactly one row per letter is required, and the ASSERT stops before engl[0] is read when
        // there is none.
        ASSERT_EQ(engl.size(), 1);
        ASSERT_EQ(engl[0].size(), 1);
        // A stored key must already be upper case. A non-letter key such as ';' equals its own
        // upper case, so it passes.
        EXPECT_EQ(engl[0], engl[0].toUpper());
        // The reverse lookup must return only this letter, so no two Cyrillic letters can share
        // one Latin key.
        EXPECT_EQ(column("dbcall.mdb", "SELECT rus FROM tblfont WHERE engl = ?", {engl[0]}),
                  QStringList{QString(rus)});
    }
    const std::pair<const char*, const char*> keys[] = {{"Й", "Q"}, {"Ф", "A"}, {"И", "B"},
                                                        {"Я", "Z"}, {"Ж", ";"}, {"Ю", "."}};
    for (const auto& [rus, engl] : keys)
        EXPECT_EQ(column("dbcall.mdb", "SELECT engl FROM tblfont WHERE rus = ?",
                         {QString::fromUtf8(rus)}),
                  QStringList{engl})
            << rus;
}

TEST_F(ShippedDataTest, ContestCatalogue) {
    const QString file = "dbrezultat.mdb";
    // Code 54 must be present exactly once, the GROUP BY below lists any code that occurs more
    // than once, and each name must be non-empty and at most 25 characters long.
    EXPECT_EQ(count(file, "SELECT count(*) FROM tblNazwanie WHERE code = 54"), 1);
    EXPECT_TRUE(
        column(file, "SELECT code FROM tblNazwanie GROUP BY code HAVING count(*) > 1").isEmpty());
    EXPECT_EQ(count(file,
                    "SELECT count(*) FROM tblNazwanie WHERE length(Nazwanie) > 25 "
                    "OR Nazwanie = ''"),
              0);
}

TEST_F(ShippedDataTest, SingleRowsShip) {
    // Each query must count exactly 1. The help row must match CONTEST 'heLp' in exactly that
    // case, because of the binary collation, and have non-empty text.
    const std::pair<const char*, const char*> tables[] = {
        {"dbcontest.mdb", "SELECT count(*) FROM tbltit"},
        {"dbcontest.mdb", "SELECT count(*) FROM rezult"},
        {"dbhelp.mdb", "SELECT count(*) FROM tbltitul"},
        {"dbhelp.mdb",
         "SELECT count(*) FROM TBLHELP WHERE CONTEST = 'heLp' COLLATE BINARY AND TXTHELP <> ''"},
    };
    for (const auto& [file, sql] : tables)
        EXPECT_EQ(count(file, sql), 1) << sql;
}

}  // namespace
