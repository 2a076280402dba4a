// The prefix rows of every beginning of a call in one statement give what one lookup per
// beginning gives, on the shipped prefix table with a few awkward rows added.
#include <gtest/gtest.h>

#include <QFile>

#include "ProgramFolder.h"
#include "SqlitePrefixTable.h"

namespace {

QString describe(const std::vector<std::optional<korvan::PrefixRow>>& rows) {
    QStringList text;
    for (const auto& row : rows)
        text << (row ? QStringList{row->PREF, row->strana, row->kont, row->iaru, row->cq}.join(u'/')
                     : QStringLiteral("-"));
    return text.join(u' ');
}

// Calls of MASTER.SCP of Debian's hamradio-files, when it is installed.
QStringList masterCalls() {
    QFile file(QStringLiteral("/usr/share/hamradio-files/MASTER.SCP"));
    QStringList calls;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return calls;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            calls << line;
    }
    return calls;
}

class PrefixBeginningsTest : public ProgramFolderTest {};

TEST_F(PrefixBeginningsTest, OneStatementGivesWhatEachBeginningGives) {
    // A prefix whose first row names no country, rows differing in letter case only, a row
    // beyond ASCII and one longer than most calls.
    for (const QStringList& row :
         std::vector<QStringList>{{"DL7", "", "EU", "1", "2", "X"},
                                  {"DL7", "GERMANY", "EU", "28", "14", "DL7X"},
                                  {"dl8", "LOWER", "EU", "3", "4", "dl8"},
                                  {"DL8", "UPPER", "EU", "5", "6", "DL8"},
                                  {"UA9Ж", "CYRILLIC", "AS", "7", "8", "UA9Ж"},
                                  {"K1ABCDEFGHIJKLMNOPQRSTU", "LONG", "NA", "8", "5", "K1L"}})
        exec("dbdxcc1.mdb",
             "INSERT INTO tbldxcc (prf, strana, kont, iaru, cq, PREF) VALUES (?, ?, ?, ?, ?, ?)",
             {row[0], row[1], row[2], row[3], row[4], row[5]});
    korvan::SqlitePrefixTable table(database("dbdxcc1.mdb"));

    QStringList calls{"DL7ABC",
                      "dl8xyz",
                      "Dl8A",
                      "UA9ЖAA",
                      "UA9AA",
                      "K1ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                      "K1ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                      "R",
                      "3DA0/P",
                      "VP2E%",
                      "_A1"};
    const QStringList master = masterCalls();
    for (qsizetype i = 0; i < master.size(); i += 7)
        calls << master[i] << master[i].toLower();
    for (const QString& call : calls) {
        EXPECT_EQ(describe(table.findBeginnings(call)),
                  describe(table.korvan::PrefixTable::findBeginnings(call)))
            << call.toStdString();
    }
}

}  // namespace
