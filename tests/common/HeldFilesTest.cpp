/*
 * Checks that a database open in this process, with its -wal and -shm files, counts as held
 * however its path is spelled, and that the text, ADIF and report writers refuse such a path with
 * the message db::heldFileError gives. Each test first calls holdTheLog, which writes one row so
 * the write-ahead files exist beside the log. The last test opens the Qt file dialogs on the same
 * folder and uses FileOpenWatch to check that listing it opens none of its files.
 */
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <utility>

#include "FileOpenWatch.h"
#include "ProgramFolder.h"
#include "adif/AdifWriter.h"
#include "db/Database.h"
#include "text/TextFile.h"
#include "ui/Dialogs.h"
#include "ui/FileIcons.h"

namespace {

const QString kLog = QStringLiteral("dbiaru.mdb");

class HeldFilesTest : public ProgramFolderTest {
protected:
    QString path(const QString& name) const { return QDir(dir()).filePath(name); }

    // The log open in this process, its -wal and -shm beside it.
    void holdTheLog() {
        // The write leaves the log open here with both companion files, which the assertions below
        // need.
        exec(kLog, "INSERT INTO TBLLOG1 (ccall) VALUES ('UA1A')");
        ASSERT_TRUE(QFileInfo::exists(path(kLog + "-wal")));
        ASSERT_TRUE(QFileInfo::exists(path(kLog + "-shm")));
    }

    // Any message at all means held; an empty one means the file is free.
    static bool held(const QString& file) { return !db::heldFileError(file).isEmpty(); }
};

TEST_F(HeldFilesTest, AnOpenDatabaseIsKnownByWhatItIsNotByItsSpelling) {
    holdTheLog();
    QDir(dir()).mkpath("sub");
    // alias links to the whole folder, so alias/dbiaru.mdb reaches the log by another path;
    // log.adi is a symbolic link to the -wal file.
    ASSERT_TRUE(QFile::link(dir(), path("alias")));
    ASSERT_TRUE(QFile::link(path(kLog + "-wal"), path("log.adi")));
    std::error_code failed;
    // hard.txt is a second name for the -shm file itself, so nothing in its path points back to
    // the log.
    std::filesystem::create_hard_link(QFile::encodeName(path(kLog + "-shm")).toStdString(),
                                      QFile::encodeName(path("hard.txt")).toStdString(), failed);
    ASSERT_FALSE(failed) << failed.message();
    ASSERT_TRUE(
        textfile::writeLines(path("notes.txt"), {"text"}, textfile::Codepage::Cp1251, false));

    struct Case {
        const char* name;
        bool held;
    };
    // notes.txt is an ordinary file and missing.adi does not exist, so both are free; every other
    // held entry reaches the log or one of its companions.
    const Case cases[] = {
        {"dbiaru.mdb", true},        {"sub/../dbiaru.mdb", true}, {"alias/dbiaru.mdb", true},
        {"dbiaru.mdb-wal", true},    {"dbiaru.mdb-shm", true},    {"log.adi", true},
        {"hard.txt", true},          {"notes.txt", false},        {"missing.adi", false},
        {"alias/dbname.mdb", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(held(path(c.name)), c.held);
    }
    // The message names the path as it was given, in native separators.
    EXPECT_TRUE(
        db::heldFileError(path("log.adi")).contains(QDir::toNativeSeparators(path("log.adi"))));

    // Once closeAll releases the folder's databases, the same path is free again.
    db::closeAll(dir());
    EXPECT_FALSE(held(path(kLog)));
}

TEST_F(HeldFilesTest, AnOpenDatabaseIsNeitherReadNorWrittenAsAFile) {
    holdTheLog();
    const QString log = path("sub/../dbiaru.mdb");
    QDir(dir()).mkpath("sub");
    QString error;
    EXPECT_FALSE(textfile::writeLines(log, {"x"}, textfile::Codepage::Cp1251, false, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(textfile::readLines(path(kLog + "-wal"), textfile::Codepage::Cp1251, &error));

    // A source yielding one QSO: exchange returns the old flag, so next is true the first time and
    // false after.
    class OneQso : public adif::QsoSource {
    public:
        bool next(adif::Qso& qso) override {
            qso.call = QStringLiteral("DL1A");
            return !std::exchange(m_done, true);
        }
        QString error() const override { return {}; }

    private:
        bool m_done = false;
    } source;
    adif::WriteOptions options;
    // Every block goes to the held log, so the write must fail as a file error carrying the
    // held-file message.
    options.fileOfBlock = [&](int) { return log; };
    const adif::WriteResult result = adif::write(source, options);
    EXPECT_TRUE(result.fileError);
    EXPECT_EQ(result.error, db::heldFileError(log));

    PdfReportPrinter printer(log);
    error.clear();
    EXPECT_FALSE(printer.print(nullptr, path("vurnal.rpt"), &error));
    EXPECT_EQ(error, db::heldFileError(log));

    // None of the refused writes touched the database: its one row is still there.
    EXPECT_EQ(column(kLog, "SELECT ccall FROM TBLLOG1"), QStringList{"UA1A"});
}

// Qt's own icon provider opens every file whose name it cannot place (the -wal and -shm
// beside a database) to read its type.
TEST_F(HeldFilesTest, FileDialogsListTheFolderWithoutOpeningItsFiles) {
    holdTheLog();
    QtDialogs real;
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        FileOpenWatch watch(dir());
        ASSERT_TRUE(watch.ok());
        bool listed = false;
        // A zero-delay timer fires inside the dialog's own event loop, while the dialog is the
        // active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* model = dialog->findChild<QFileSystemModel*>();
            ASSERT_NE(model, nullptr);
            // Listed with their types: Qt has looked at every one of them.
            listed = QTest::qWaitFor([&] {
                for (const QString& name : {kLog, kLog + "-wal", kLog + "-shm"}) {
                    const QModelIndex index = model->index(path(name));
                    if (!index.isValid() || model->type(index).isEmpty())
                        return false;
                }
                return true;
            });
            // Rejecting closes the dialog with no pick, which the empty result below confirms.
            dialog->reject();
        });
        const QString picked = save ? real.saveFile(nullptr, "Сохранить", dir(), {})
                                    : real.openFile(nullptr, "Открыть", dir(), {});
        EXPECT_TRUE(picked.isEmpty());
        EXPECT_TRUE(listed);
        // Joined into one string, so a failure prints every file that was opened.
        EXPECT_EQ(watch.opened().join(" ").toStdString(), "");
    }
}

}  // namespace
