/*
 * Checks that the log program, started on a folder it cannot write to, shows a single message and
 * still shows and looks up the log. The parent test fills the log and opens the window once so
 * every file exists. It then removes write rights and runs this same test binary again as a child
 * process, filtered to the `Child` test. The folder path reaches the child only through an
 * environment variable. The child's exit code and its test output decide the result, and
 * afterwards the owner's write rights are put back.
 */
#include <QDirIterator>
#include <QFile>

#include "ChildProcess.h"
#include "LogWindow.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "ui/GridView.h"

namespace {

// The parent sets this variable for the child. In an ordinary run it is unset, so `childValue`
// returns an empty string and `Child` skips itself.
const char* kDirVariable = "READ_ONLY_CHILD_DIR";

const QStringList kStartFiles = {
    db::files::kStationLog, db::files::kParallelLog, db::files::kNames,   db::files::kKeyMap,
    db::files::kPrefixes,   db::files::kRegions,     db::files::kContest, db::files::kCallbook};

// Changes only the regular files directly inside `dir`, without recursing, and then the folder
// itself.
void setRights(const QString& dir, QFile::Permissions folder, QFile::Permissions files) {
    QDirIterator it(dir, QDir::Files);
    while (it.hasNext())
        QFile::setPermissions(it.next(), files);
    QFile::setPermissions(dir, folder);
}

}  // namespace

class ReadOnlyFolderTest : public ProgramFolderTest {};

// The child: the log program started on a folder it may not write to.
TEST_F(ReadOnlyFolderTest, Child) {
    const QString folder = childValue(kDirVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as a child process";
    ctx.programDir = folder;
    const QString message = db::openAtStart(folder, kStartFiles);
    EXPECT_EQ(message.count('\n'), 0) << message.toStdString();
    // A count of zero newlines means exactly one line of message, and that line must carry the
    // read-only phrase.
    EXPECT_TRUE(message.contains("только для чтения")) << message.toStdString();
    frmlog* w = openLogWindow(forms);
    for (const auto& m : dialogs.messages())
        ADD_FAILURE() << m.text.toStdString();
    EXPECT_EQ(gridColumn(w->DBGrid2, "ccall"), QStringList{"DL1ABC"});
    // Reading still works: the lookups of a typed call.
    type(w->entry().txtcall, "dl1abc");
    EXPECT_TRUE(dialogs.messages().empty());
    db::closeAll(folder);
}

TEST_F(ReadOnlyFolderTest, ShowsOneMessageAndTheLog) {
    exec(db::files::kStationLog, "INSERT INTO TBLLOG1 (ccall, CONTR) VALUES ('DL1ABC', 'GERMANY')");
    // A first start made every file the window reads.
    closeOpenForms();
    openLogWindow(forms)->close();
    closeOpenForms();
    // With write rights still in place, opening gives an empty message. Any message the child sees
    // can therefore come only from the removed rights.
    EXPECT_TRUE(db::openAtStart(dir(), kStartFiles).isEmpty());
    db::closeAll(dir());

    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto enterable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // The folder keeps read and execute rights so its files can still be listed and opened; the
    // files become read-only for everyone.
    setRights(dir(), readable | enterable, readable);
    QProcessEnvironment env;
    env.insert(kDirVariable, dir());
    // Asks for an unprivileged child, because a root process would ignore the permission bits and
    // could still write.
    auto child = startChild("ReadOnlyFolderTest.Child", env, true);
    // The ASSERT stops the test if the child has not finished within 60 seconds.
    ASSERT_TRUE(child->waitForFinished(60000));
    const QString output = child->readAllStandardOutput();
    EXPECT_EQ(child->exitCode(), 0) << output.toStdString();
    // A skipped `Child` also exits with 0, so the output must also report one passed test.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    // Gives the owner write rights back on the folder and its files.
    setRights(dir(), readable | enterable | QFile::WriteOwner, readable | QFile::WriteOwner);
}
