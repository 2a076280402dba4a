/*
 * Checks callsign::LongestPrefix against the prefix table of a program-folder database. The
 * fixture refills tbldxcc with known rows. The tests compare an instance fed one call after
 * another with a fresh one for each call, then change the table between lookups.
 */
#include <QDir>
#include <QSqlQuery>

#include "ProgramFolder.h"
#include "callsign/LongestPrefix.h"

namespace {

const QString kPrefixes = QStringLiteral("dbdxcc1.mdb");

class LongestPrefixTest : public ProgramFolderTest {
protected:
    // Emptying the table first means each expected country follows from these rows alone. The two
    // DA rows show which of two duplicates wins, and the DL2 row has an empty country.
    LongestPrefixTest() {
        exec(kPrefixes, "DELETE FROM tbldxcc");
        for (const auto& [prf, strana] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"D", "FROM D"},
                 {"DL", "FROM DL"},
                 {"DL1", "FROM DL1"},
                 {"DL2", ""},  // no country: no match
                 {"DA", "FIRST DA"},
                 {"DA", "SECOND DA"},
                 {"DL1ABC", "WHOLE CALL"},
             })
            addRow(prf, strana);
    }

    void addRow(const QString& prf, const QString& strana) {
        exec(kPrefixes, "INSERT INTO tbldxcc (prf, strana) VALUES (?, ?)", {prf, strana});
    }

    // "-" stands for no match, so an empty optional compares as a string just like a country does.
    static QString country(const std::optional<callsign::PrefixRow>& row) {
        return row ? row->strana : QStringLiteral("-");
    }
};

// Typed on key by key, with Backspace and jumps between calls, every answer is the one a
// lookup asked afresh gives.
TEST_F(LongestPrefixTest, TypedKeyByKeyAnswersAsAskedAfresh) {
    callsign::LongestPrefix typed(database(kPrefixes));
    const struct {
        const char* call;
        const char* country;
    } keys[] = {
        {"D", "FROM D"},
        {"DL", "FROM DL"},
        {"DL1", "FROM DL1"},
        {"DL1A", "FROM DL1"},
        {"DL1AB", "FROM DL1"},
        {"DL1ABC", "WHOLE CALL"},
        {"DL1ABCD", "WHOLE CALL"},
        {"DL1ABC", "WHOLE CALL"},
        {"DL1AB", "FROM DL1"},
        {"DL1", "FROM DL1"},
        {"DL", "FROM DL"},
        {"DL2", "FROM DL"},
        {"DL2X", "FROM DL"},
        {"DA", "FIRST DA"},
        {"DA1", "FIRST DA"},
        {"Q", "-"},
        {"QD", "-"},
        {"dl1", "FROM DL1"},
        {"DL1ABCDEFGHIJKLM", "WHOLE CALL"},
        {"DL1ABCDEFGHIJKLMN", "WHOLE CALL"},
    };
    // Each key goes both to the reused instance and to a new one, so any state carried over from
    // the previous key would show as a difference. That covers a shortened call, a jump to DA or
    // Q, and lowercase input.
    for (const auto& k : keys) {
        SCOPED_TRACE(k.call);
        EXPECT_EQ(country(typed.find(QString::fromLatin1(k.call))), k.country);
        callsign::LongestPrefix fresh(database(kPrefixes));
        EXPECT_EQ(country(fresh.find(QString::fromLatin1(k.call))), k.country);
        EXPECT_EQ(typed.lastError(), "");
    }
}

// A change of the table between two keys shows at the next key, whichever connection made it.
TEST_F(LongestPrefixTest, ATableChangedBetweenKeysIsReadAgain) {
    callsign::LongestPrefix typed(database(kPrefixes));
    EXPECT_EQ(country(typed.find("DL")), "FROM DL");
    {
        QSqlDatabase other =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("another program"));
        other.setDatabaseName(QDir(dir()).filePath(kPrefixes));
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM tbldxcc WHERE prf = 'DL'")));
        q.finish();
        other.close();
    }
    // The removal comes after the block, so no QSqlDatabase or QSqlQuery on that connection is
    // still alive.
    QSqlDatabase::removeDatabase(QStringLiteral("another program"));
    EXPECT_EQ(country(typed.find("DL5")), "FROM D");

    EXPECT_EQ(country(typed.find("DL5A")), "FROM D");
    // This change goes through the fixture's own connection, so writes from both kinds of
    // connection are covered.
    exec(kPrefixes, "UPDATE tbldxcc SET strana = 'CHANGED D' WHERE prf = 'D'");
    EXPECT_EQ(country(typed.find("DL5AB")), "CHANGED D");
    addRow("DL5AB", "NEW ROW");
    EXPECT_EQ(country(typed.find("DL5ABC")), "NEW ROW");
}

}  // namespace
