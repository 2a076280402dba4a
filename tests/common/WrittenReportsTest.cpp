/*
 * Tests when a report file may be written over without asking. First it tests the replaceSilently
 * decision on a FileState, then WrittenReports, which remembers the files that each command wrote.
 * The fixture's dialogs object records every message and gives back an answer preset with
 * answerNext. This lets a test see whether a question was asked and what a No returns.
 */
#include <QDir>
#include <QFile>

#include "ProgramFolder.h"
#include "ui/WrittenReports.h"

namespace {

using reportfiles::FileState;

TEST(ReplaceSilentlyTest, OnlyWhatNothingLosesOrTheOperatorAgreedTo) {
    const struct {
        const char* what;
        FileState file;
        bool reportHasQsos;
        bool silently;
    } cases[] = {
        {"no file or an empty one", {}, false, true},
        {"another's file", {.holdsBytes = true}, true, false},
        {"own report renewed",
         {.holdsBytes = true, .ownWrite = true, .ownHadQsos = true},
         true,
         true},
        {"own report, emptied log",
         {.holdsBytes = true, .ownWrite = true, .ownHadQsos = true},
         false,
         false},
        {"own report without QSOs, empty again",
         {.holdsBytes = true, .ownWrite = true},
         false,
         true},
        {"chosen in the save dialog", {.holdsBytes = true, .confirmed = true}, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportfiles::replaceSilently(c.file, c.reportHasQsos), c.silently) << c.what;
}

class WrittenReportsTest : public ProgramFolderTest {
protected:
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    WrittenReports reports;
};

// Another program's export over a report is not the command's own file any more, however the
// path is spelled.
TEST_F(WrittenReportsTest, AFileChangedSinceTheCommandWroteItIsAskedAbout) {
    const QString path = dir() + "/UA3ABC";
    ASSERT_TRUE(QDir(dir()).mkdir("sub"));
    write(path, "START-OF-LOG: 2.0\r\nEND-OF-LOG:\r\n");
    // The path is recorded through sub/.., yet it matches the plain path below.
    reports.written("cabrillo", {dir() + "/sub/../UA3ABC"}, true,
                    WrittenReports::Source::ContestLog);
    // The same command over unchanged content writes without a dialog.
    EXPECT_TRUE(reports.mayWrite(dialogs, nullptr, "cabrillo", {path}, true));
    EXPECT_TRUE(dialogs.messages().empty());
    dialogs.answerNext(Dialogs::Answer::No);
    // A different command over the same file asks, and a No makes mayWrite false.
    EXPECT_FALSE(reports.mayWrite(dialogs, nullptr, "adif", {path}, true));

    // The content no longer matches what cabrillo wrote, so even that command now asks.
    write(path, "<adif_ver:3>1.0<eoh>\r\n");
    dialogs.clear();
    dialogs.answerNext(Dialogs::Answer::No);
    EXPECT_FALSE(reports.mayWrite(dialogs, nullptr, "cabrillo", {path}, true));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Заменить файл " + QDir::toNativeSeparators(path) + " ?");
}

// A clearing ends the contest log that the contest's reports covered; the station log's export
// was made of another log and stays its command's own.
TEST_F(WrittenReportsTest, AClearingOfTheContestLogForgetsItsReportsOnly) {
    const QString report = dir() + "/UA3ABC";
    const QString exported = dir() + "/1_UA3ABC";
    write(report, "START-OF-LOG: 2.0\r\nEND-OF-LOG:\r\n");
    write(exported, "<adif_ver:3>1.0<eoh>\r\n");
    reports.written("cabrillo", {report}, true, WrittenReports::Source::ContestLog);
    reports.written("export", {exported}, true, WrittenReports::Source::StationLog);
    // After this, the cabrillo report is asked about, while the station-log export stays its
    // command's own, so only one message is shown.
    reports.contestLogCleared();
    dialogs.answerNext(Dialogs::Answer::No);
    EXPECT_FALSE(reports.mayWrite(dialogs, nullptr, "cabrillo", {report}, true));
    EXPECT_TRUE(reports.mayWrite(dialogs, nullptr, "export", {exported}, true));
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

}  // namespace
