/*
 * Checks the Excel workbook imports of the log window: reading a sheet into rows of texts in this
 * process and through a separate reading child, copying those rows into a station log or the
 * callsign base, and how damaged workbooks and misbehaving children end. ExcelImportTest copies
 * the fixture workbook under the program folder, writes shell scripts that stand in for the
 * reading child, and reads back what reached a database. Each case queues its dialog answers
 * through the shared `dialogs` recorder and then compares the recorded message texts. The child's
 * answer, as these cases show it, is a header line, one R line per row with tab-separated escaped
 * cells, and a closing N line with the row count.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QtEndian>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "ExcelImport.h"
#include "ExcelSheet.h"
#include "LogWindow.h"
#include "ProgramFolder.h"
#include "SheetReader.h"
#include "WindowTesting.h"
#include "db/Database.h"
#include "ui/ChildMode.h"
#include "ui/LongWorkProgress.h"

namespace {

// The workbook every test reads or copies; STATIONLOG_TEST_DATA is a macro naming the test data
// folder.
const QString kFixture = QStringLiteral(STATIONLOG_TEST_DATA "/TblLog.xls");
// The confirmation asked before a log import; every click on the log import button is expected to
// show it first.
const QString kLogQuestion = QStringLiteral("Перенести данные в Журнал из TblLog.xls ?");
const QString kQrzQuestion = QStringLiteral("Перенести данные в Журнал из Tblcalbuk.xls ?");
// Asked after the callsign import, whatever answer the copy question got.
const QString kEmptyQuestion = QStringLiteral("Очистить Базу соревнований ?");

// A reading child that asks for as many bytes as its argument says, touching only the first;
// given them, it answers a whole sheet without rows.
int allocateThenAnswer(const QStringList& arguments) {
    // volatile keeps the write below from being dropped, so the block is really touched; the size
    // comes straight from the first argument, e.g. 16 MB arrives as 16777216.
    volatile char* block = new char[std::size_t(arguments.value(0).toLongLong())];
    block[0] = 1;
    // A header and a count of zero rows: the smallest whole answer, which the import turns into
    // zero copied QSOs.
    const bool answered = std::fputs("xls 1\nN\t0\n", stdout) >= 0;
    delete[] block;
    // Exit 0 only when both the write and the flush went through, so a half-written answer shows
    // up as a failed child.
    return answered && std::fflush(stdout) == 0 ? 0 : 1;
}
// Registering at static start-up lets this test binary, started with --test-allocate N, run
// allocateThenAnswer as its whole work; the flag's value itself is never read.
const bool kAllocating = childmode::add("--test-allocate", &allocateThenAnswer);

class ExcelImportTest : public ProgramFolderTest {
protected:
    // The fixture workbook placed where an import reads it.
    void placeWorkbook(const QString& relative) {
        // relative lies under the program folder, e.g. radio/TblLog.XLS; its folder is made first
        // because QFile::copy does not create folders, and the copy fails if the file is already
        // there.
        const QString path = QDir(dir()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(QFile::copy(kFixture, path));
    }

    QStringList rows(const QString& relativeDb, const QString& sql) {
        // Returns the first column of every result row as text; the database path is relative to
        // the program folder.
        QSqlQuery q(db::openPath(QDir(dir()).filePath(relativeDb)));
        EXPECT_TRUE(q.exec(sql));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    // A program that stands in for the reading child: a shell script.
    QString fakeReader(const QString& name, const QByteArray& script) {
        const QString path = QDir(dir()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The shebang lets the script be started directly as a program, the way the import starts
        // its reader.
        file.write("#!/bin/sh\n" + script + "\n");
        file.close();
        // Owner read, write and execute; without execute the start would fail before the script
        // runs.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Only the texts, in the order shown, so a test can compare the whole run of questions and
    // messages at once.
    QStringList messageTexts() {
        QStringList texts;
        for (const auto& m : dialogs.messages())
            texts << m.text;
        return texts;
    }
};

TEST_F(ExcelImportTest, SheetRowsBecomeTexts) {
    QString error;
    const auto sheet = excel::readSheet(kFixture, QStringLiteral("Tbl"), &error);
    ASSERT_TRUE(sheet) << error.toStdString();
    // Six rows; row 4, with an empty first cell, is where the log import stops, so rows 1 to 3 are
    // what the import tests find copied.
    ASSERT_EQ(sheet->size(), 6u);
    EXPECT_EQ(sheet->at(1).mid(0, 6),
              QStringList({"UA3ABC", "05.06.02", "12:34", "3,5", "599", "579"}));
    EXPECT_EQ(sheet->at(2).mid(0, 3), QStringList({"DL1XYZ", "31.12.99", "09:05"}));
    EXPECT_EQ(sheet->at(4).at(0), QString());

    // An unknown sheet name gives no rows and an error that names the sheet.
    EXPECT_FALSE(excel::readSheet(kFixture, QStringLiteral("Missing"), &error));
    EXPECT_TRUE(error.contains("Missing"));
}

TEST_F(ExcelImportTest, LogImportCopiesTheRowsBeforeTheFirstEmptyCall) {
    // The import reads from the radio folder and writes into that folder's dbiaru.mdb, not into
    // the program's own log.
    placeWorkbook("radio/TblLog.XLS");
    frmlog* w = openLogWindow(forms);
    w->cmbxls_Click();

    // With no answer queued the question is the only message, and the import still goes ahead.
    EXPECT_EQ(messageTexts(), QStringList({kLogQuestion}));
    // The last three fields are joined without separators; JA1AA's time 0930 is copied without a
    // colon.
    EXPECT_EQ(rows("radio/dbiaru.mdb",
                   "SELECT ccall||'|'||ddate||'|'||ttime||'|'||bband||'|'||rsts||'|'||rstr||'|'||"
                   "QTH||'|'||NNAME||'|'||QSLVIA||'|'||QSLP||'|'||QSLO||'|'||ps1||CONTR||PRF "
                   "FROM TBLLOG1 ORDER BY id"),
              QStringList({"UA3ABC|05.06.02|12:34|3,5|599|579|Москва|Иван||+||",
                           "DL1XYZ|31.12.99|09:05|14|59|57|||DL0QSL|||",
                           "JA1AA|01.01.03|0930|28|||||||1.01|"}));
    // The program's own log is not the target.
    EXPECT_TRUE(column("dbiaru.mdb", "SELECT ccall FROM TBLLOG1").isEmpty());
}

TEST_F(ExcelImportTest, MissingWorkbookIsReportedAndNoIsNothing) {
    frmlog* w = openLogWindow(forms);
    // The No answer is taken by the question of the first click only.
    dialogs.answerNext(Dialogs::Answer::No);
    w->cmbxls_Click();
    EXPECT_EQ(messageTexts(), QStringList({kLogQuestion}));

    dialogs.clear();
    // The workbook was never placed, so this click asks and then reports the missing file under an
    // error title.
    w->cmbxls_Click();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_TRUE(dialogs.messages().at(1).text.startsWith("Нет файла"));
    EXPECT_TRUE(dialogs.messages().at(1).text.contains("TblLog.XLS"));
    EXPECT_EQ(dialogs.messages().at(1).title, QStringLiteral("Ошибка !!!"));
    // A missing workbook creates nothing: the target database file does not exist.
    EXPECT_FALSE(QFileInfo::exists(QDir(dir()).filePath("radio/dbiaru.mdb")));
}

TEST_F(ExcelImportTest, CallsignImportThenTheEmptyingQuestion) {
    placeWorkbook("ARCHIVE/TblLOG1.XLS");
    frmlog* w = openLogWindow(forms);
    const QString rowsSql = QStringLiteral("SELECT ccall||'|'||AALL FROM tblQRZ ORDER BY id");

    struct Case {
        Dialogs::Answer copy;
        Dialogs::Answer empty;
        QStringList expected;
    };
    // The three rows above the first empty call, each as call and date.
    const QStringList copied = {"UA3ABC|05.06.02", "DL1XYZ|31.12.99", "JA1AA|01.01.03"};
    // All cases run on the same base: after case 1 copies three rows, case 2 shows them gone only
    // because the emptying got Yes, and case 3 shows the emptying comes after the copy.
    const Case cases[] = {
        {Dialogs::Answer::Yes, Dialogs::Answer::No, copied},
        {Dialogs::Answer::No, Dialogs::Answer::Yes, {}},
        {Dialogs::Answer::Yes, Dialogs::Answer::Yes, {}},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        dialogs.answerNext(c.copy);
        dialogs.answerNext(c.empty);
        w->cmbcalbuk_Click();
        EXPECT_EQ(messageTexts(), QStringList({kQrzQuestion, kEmptyQuestion}));
        EXPECT_EQ(rows("ARCHIVE/dbQRZ.mdb", rowsSql), c.expected);
        // The label is hidden again after every run, whatever the answers.
        EXPECT_TRUE(w->hidden().lblmin->isHidden());
    }
}

// The child that reads the workbook gives the rows this process reads, each ending at its last
// filled cell.
TEST_F(ExcelImportTest, TheReadingChildGivesTheSheetsRows) {
    QString error;
    const auto here = excel::readSheet(kFixture, QStringLiteral("Tbl"), &error);
    ASSERT_TRUE(here) << error.toStdString();
    const auto apart = excel::readSheetApart(kFixture, QStringLiteral("Tbl"), &error);
    ASSERT_TRUE(apart) << error.toStdString();
    // The child drops empty cells at the end of a row, so each in-process row is trimmed the same
    // way before comparing; a row UA3ABC, "", "" is compared as just UA3ABC.
    ASSERT_EQ(apart->size(), here->size());
    for (std::size_t r = 0; r < here->size(); ++r) {
        QStringList cells = here->at(r);
        while (!cells.isEmpty() && cells.back().isEmpty())
            cells.removeLast();
        EXPECT_EQ(apart->at(r), cells) << r;
    }
    EXPECT_FALSE(excel::readSheetApart(kFixture, QStringLiteral("Missing"), &error));
    // A missing sheet is reported with the workbook's path appended.
    EXPECT_EQ(error, QStringLiteral("Нет листа Missing в файле ") + kFixture);
}

// Damaged copies of the workbook, one of which crashes FreeXL itself: the import says which
// file it could not read, under "Ошибка !!!", stores nothing, and the program goes on.
TEST_F(ExcelImportTest, DamagedWorkbooksAreReportedAndStoreNothing) {
    QFile fixture(kFixture);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray good = fixture.readAll();
    // Offsets in the fixture: the sheet Tbl's BOF record and its DIMENSION record, and the
    // PRINTHEADERS record of the first sheet.
    constexpr int kTblBof = 2135, kTblDimension = 2223, kPrintHeaders = 1899;
    // Guards the offsets: if the fixture ever differs, the cases below would overwrite other
    // bytes, so the test stops here.
    ASSERT_EQ(good.mid(kTblBof, 4), QByteArray::fromHex("09081000"));
    ASSERT_EQ(good.mid(kTblDimension, 4), QByteArray::fromHex("00020e00"));
    ASSERT_EQ(good.mid(kPrintHeaders, 4), QByteArray::fromHex("2a000200"));
    // Each case is a full copy of the good bytes with one stretch overwritten, so the file length
    // stays the same.
    const auto changed = [&good](int at, const QByteArray& bytes) {
        QByteArray copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    // Writes a 32-bit count eight bytes into the DIMENSION record; on a little-endian host
    // qToBigEndian plus hex text gives the bytes low first, so 65537 becomes 01 00 01 00.
    const auto lastRow = [&](quint32 rows) {
        return changed(
            kTblDimension + 8,
            QByteArray::fromHex(QByteArray::number(qToBigEndian(rows), 16).rightJustified(8, '0')));
    };
    const struct {
        const char* name;
        QByteArray bytes;
        bool crashesFreeXl;
    } cases[] = {
        {"cut in the middle", good.left(3000), false},
        {"sheet claims 65,537 rows", lastRow(65537), false},
        {"sheet claims 4,294,901,830 rows", lastRow(4294901830u), false},
        {"sheet's first record too long: 130,813,371 rows, no columns",
         changed(kTblBof + 2, QByteArray::fromHex("ff")), false},
        {"record length past its end", changed(kPrintHeaders + 2, QByteArray::fromHex("fd")), true},
    };
    const QString path = QDir(dir()).filePath("radio/TblLog.XLS");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    frmlog* w = openLogWindow(forms);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        QFile copy(path);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(c.bytes);
        copy.close();

        dialogs.clear();
        w->cmbxls_Click();
        // Two messages: the question, then the error.
        ASSERT_EQ(dialogs.messages().size(), 2u);
        EXPECT_EQ(dialogs.messages().at(1).title, QStringLiteral("Ошибка !!!"));
        // The error starts with the full path and a colon, so the operator sees which file could
        // not be read.
        EXPECT_TRUE(dialogs.messages().at(1).text.startsWith(path + ": "))
            << dialogs.messages().at(1).text.toStdString();
        EXPECT_TRUE(rows("radio/dbiaru.mdb", "SELECT ccall FROM TBLLOG1").isEmpty());
        // What the file claims is bounded in this process too, without a child.
        QString error;
        // Skipped for the crashing copy, which would take this test process down with it.
        if (!c.crashesFreeXl) {
            EXPECT_FALSE(excel::readSheet(path, QStringLiteral("Tbl"), &error));
        }
    }
    // The good workbook still imports after all that.
    QFile::remove(path);
    // The damaged reads left nothing behind: a fresh copy of the fixture imports its three rows.
    ASSERT_TRUE(QFile::copy(kFixture, path));
    dialogs.clear();
    w->cmbxls_Click();
    EXPECT_EQ(messageTexts(), QStringList({kLogQuestion}));
    EXPECT_EQ(rows("radio/dbiaru.mdb", "SELECT ccall FROM TBLLOG1 ORDER BY id"),
              QStringList({"UA3ABC", "DL1XYZ", "JA1AA"}));
}

// A reading child that crashes, hangs, fails or answers anything but a whole answer gives a
// message naming the file, never rows; a whole answer comes back with its texts unescaped.
TEST_F(ExcelImportTest, WhatTheReadingChildAnswers) {
    // In the whole answer, after the header, a bare R is an empty row and backslash-t, backslash-n
    // and a doubled backslash inside a cell become tab, newline and backslash, so the third row
    // gives the cells a, tab, b, newline, c, backslash and then Москва. A count that differs from
    // the rows sent, a missing N line, an unknown escape, bytes that are not UTF-8 or a nonzero
    // exit each make the answer unreadable, rows or not.
    const struct {
        const char* name;
        QByteArray script;
        QStringList rows;  // joined by "|"; empty: the message is expected
        const char* reason;
    } cases[] = {
        {"crash", "printf 'xls 1\\nR\\tUA3ABC\\n'; kill -SEGV $$", {}, "(чтение оборвалось)"},
        {"hang", "printf 'xls 1\\n'; exec sleep 30", {}, "(чтение не закончилось за 0,3 с)"},
        {"garbage", "printf 'Segmentation fault\\n'", {}, "(непонятный ответ чтения)"},
        {"cut short", "printf 'xls 1\\nR\\tUA3ABC\\n'", {}, "(непонятный ответ чтения)"},
        {"wrong count", "printf 'xls 1\\nR\\tUA3ABC\\nN\\t2\\n'", {}, "(непонятный ответ чтения)"},
        {"unknown escape",
         "printf 'xls 1\\nR\\tUA\\\\q\\nN\\t1\\n'",
         {},
         "(непонятный ответ чтения)"},
        {"not UTF-8", "printf 'xls 1\\nR\\t\\377\\nN\\t1\\n'", {}, "(непонятный ответ чтения)"},
        {"failed",
         "printf 'xls 1\\nR\\tUA3ABC\\nN\\t1\\n'; exit 3",
         {},
         "(непонятный ответ чтения)"},
        {"endless", "exec yes", {}, "(слишком много данных)"},
        {"whole answer",
         "printf 'xls 1\\nR\\tUA3ABC\\t\\t3,5\\nR\\nR\\ta\\\\tb\\\\nc\\\\\\\\\\tМосква\\nN\\t3\\n'",
         {"UA3ABC||3,5", "", "a\tb\nc\\|Москва"},
         nullptr},
    };
    // Each case rewrites the script at the same path, so one fake reader serves every case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        childmode::Limits limits;
        limits.program = fakeReader(QStringLiteral("reader"), c.script);
        // 300 ms is the limit the hang case's reason names; its sleep of 30 s runs far past it.
        limits.timeoutMs = 300;
        // 1 MiB of output at most: yes writes without end and reaches it.
        limits.maxOutput = 1 << 20;
        QString error;
        const auto rows = excel::readSheetApart(kFixture, QStringLiteral("Tbl"), &error, limits);
        // A null reason marks the one case expected to give rows.
        if (!c.reason) {
            ASSERT_TRUE(rows) << error.toStdString();
            QStringList joined;
            for (const QStringList& row : *rows)
                joined << row.join('|');
            EXPECT_EQ(joined, c.rows);
            continue;
        }
        EXPECT_FALSE(rows);
        // Every failure shares this prefix with the path; only the bracketed reason differs.
        EXPECT_EQ(error, kFixture + ": файл не читается как книга Excel " + c.reason);
    }
}

// The wait for the reading child shows a progress dialog while the program's events go on; its
// Cancel ends the child, and nothing is imported or reported.
TEST_F(ExcelImportTest, CancelledReadingEndsTheChildAndImportsNothing) {
    placeWorkbook("radio/TblLog.XLS");
    // The script writes its process id here before sleeping, so the test can check afterwards that
    // the child is gone.
    const QString pidFile = QDir(dir()).filePath("reader.pid");
    QWidget window;
    window.show();
    childmode::Limits limits;
    limits.program = fakeReader("reader", "echo $$ > '" + pidFile.toUtf8() + "'; exec sleep 60");
    // Two minutes: only the Cancel can end this wait within the test.
    limits.timeoutMs = 120000;
    limits.progressParent = &window;
    limits.progressLabel = QStringLiteral("Чтение файла TblLog.XLS");

    // Set to 0 so the progress dialog shows at once, then restored right after the run so later
    // tests keep the usual delay.
    const qint64 showAfter = LongWorkProgress::showAfter();
    LongWorkProgress::setShowAfter(0);
    int ticks = 0;  // a timer of the program's own
    QTimer programTimer;
    QObject::connect(&programTimer, &QTimer::timeout, [&] { ++ticks; });
    // Ticks every 10 ms; a tick during the wait shows that the program's event loop keeps running.
    programTimer.start(10);
    QPointer<QProgressDialog> shown;
    QTimer operatorCancels;
    // Cancels only once the dialog is the active modal widget, the child has written its id and
    // the program's timer has ticked; until then it tries again every 20 ms.
    QObject::connect(&operatorCancels, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!dialog || !QFileInfo::exists(pidFile) || ticks == 0)
            return;
        shown = dialog;
        EXPECT_EQ(dialog->labelText(), limits.progressLabel);
        operatorCancels.stop();
        // The first push button found in the dialog is clicked as its Cancel.
        dialog->findChild<QPushButton*>()->click();
    });
    operatorCancels.start(20);

    // Preset so the check below proves the run cleared it: a cancel is no error.
    QString error = QStringLiteral("unset");
    const std::optional<int> copied = ExcelImport::log().run(dir(), &error, limits);
    LongWorkProgress::setShowAfter(showAfter);
    EXPECT_FALSE(copied);
    EXPECT_EQ(error, QString());
    ASSERT_TRUE(QFileInfo::exists(pidFile));
    EXPECT_TRUE(shown.isNull());  // the dialog went with the wait

    QFile pidText(pidFile);
    ASSERT_TRUE(pidText.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(pidText.readAll().trimmed().toLongLong());
    ASSERT_GT(pid, 0);
    // Signal 0 only checks the process; ESRCH means it no longer exists, not even as an unreaped
    // zombie, which kill would still find.
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
    EXPECT_TRUE(rows("radio/dbiaru.mdb", "SELECT ccall FROM TBLLOG1").isEmpty());
}

// The reading child may not take more than its address space (1 GB): one that asks for more
// ends with a message that says so, and nothing is imported; below the cap it answers.
TEST_F(ExcelImportTest, ReadingChildOverItsMemoryCapFailsClearly) {
    placeWorkbook("radio/TblLog.XLS");
    // 16 MB stays under the cap; 1.5 GB, 3 << 29 bytes, is over the 1024 MB the message names.
    const struct {
        const char* name;
        qint64 bytes;
        bool answers;
    } cases[] = {
        {"16 MB", qint64(16) << 20, true},
        {"1.5 GB", qint64(3) << 29, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        childmode::Limits limits;
        // The fake reader hands over to this test binary in its --test-allocate mode, so the
        // limits set for the reading child apply to a real allocation.
        limits.program = fakeReader(
            "reader", "exec '" + QFile::encodeName(QCoreApplication::applicationFilePath()) +
                          "' --test-allocate " + QByteArray::number(c.bytes));
        QString error;
        const std::optional<int> copied = ExcelImport::log().run(dir(), &error, limits);
        if (c.answers) {
            // Zero copied, since the answer holds no rows.
            EXPECT_EQ(copied, 0) << error.toStdString();
            continue;
        }
        EXPECT_FALSE(copied);
        EXPECT_EQ(error, QDir(dir()).filePath("radio/TblLog.XLS") +
                             ": файл не читается как книга Excel (чтению не хватило 1024 МБ "
                             "памяти)");
        EXPECT_TRUE(rows("radio/dbiaru.mdb", "SELECT ccall FROM TBLLOG1").isEmpty());
    }
}

}  // namespace
