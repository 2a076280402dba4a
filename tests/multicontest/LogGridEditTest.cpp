// The log grid DBGrid3 of Quenta's main window, where the operator corrects an earlier QSO: keys
// typed into a cell, the row stored with what was typed, the totals of both loggers following
// it, an edit left open at the close, and an edit the file refuses.
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <functional>

#include "CONTEST.h"
#include "ContestLogGrid.h"
#include "FileWaiting.h"
#include "LogTransfer.h"
#include "ProgramFolder.h"
#include "SqliteContestLog.h"
#include "SqliteContestTotals.h"
#include "TotalsPanel.h"
#include "WindowTesting.h"
#include "db/Database.h"
#include "db/FileWait.h"
#include "db/RowTableModel.h"
#include "multicontest/EntryRow.h"
#include "otchet.h"
#include "ui/FileWaitDialog.h"
#include "ui/WrittenReports.h"

using quenta::CONTEST;

namespace {

const QString kContest = QStringLiteral("dbcontest.mdb");
const QString kStation = QStringLiteral("dbiaru.mdb");

class LogGridEditTest : public ProgramFolderTest {
protected:
    LogGridEditTest() {
        clock.setUtc(QDateTime(QDate(2024, 7, 13), QTime(12, 30, 15), Qt::UTC));
        exec(kContest, "UPDATE tbltit SET ccall = 'UA3ABC'");
        // ccall, bband, ps2, mult, ps, point, rstr2; the last row is Korvan's.
        const char* rows[][7] = {
            {"DL1ABC", "14", "cqww", "DL", "14", "1", "14"},
            {"DL1ABC", "7", "cqww", "DL", "14", "1", "14"},
            {"UA1AA", "14", "cqww", "UA", "16", "0", "16"},
            {"RA3A", "14", "", "UA", "", "2", "777"},
        };
        for (const auto& r : rows) {
            QVariantList values;
            for (const char* v : r)
                values << QString::fromUtf8(v);
            exec(kContest,
                 "INSERT INTO tbllog (ccall, bband, ps2, mult, ps, point, rstr2, rstr, rsts) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, '599', '599')",
                 values);
        }
        QString error;
        korvan::SqliteContestLog korvan(database(kContest), kContest);
        EXPECT_TRUE(korvan.keepTotals(&error)) << error.toStdString();
    }

    // The window on the contest of menu item `item` (`answer` to its question), its band
    // confirmed, with `call` typed: the grid shows the call's QSOs in the contest.
    CONTEST* openOn(const char* item, const QString& answer, const QString& call) {
        CONTEST* w = showActive<CONTEST>();
        w->Timer1->stop();
        dialogs.textNext(answer);
        for (QAction* a : w->menus().contests)
            if (a->objectName() == QLatin1String(item))
                a->trigger();
        press(Qt::Key_Return);  // the band button the item focused
        typeFocused(call);
        return w;
    }
    // The window on contest "cqww", 14 MHz, with the grid showing the QSOs of DL1ABC.
    CONTEST* openOnRepeat() {
        CONTEST* w = openOn("mnucqww", "16", "dl1abc");
        EXPECT_EQ(w->entry->txtrepit->text(), "Повтор");
        EXPECT_EQ(gridColumn(w->DBGrid3, "bband"), (QStringList{"14", "7"}));
        return w;
    }
    // The edit made in the grid's first row, then the call box clicked, which stores the row:
    // what the operator is told is the edit's refusal, and the QSO (`id`) holds its value.
    void checkEdit(CONTEST* w, const CellEdit& edit, int id = 1) {
        dialogs.clear();
        editCell(w->DBGrid3, 0, edit);
        backToCall(w);
        QStringList told;
        for (const auto& message : dialogs.messages())
            told << message.text;
        EXPECT_EQ(told.join(u'\n').toStdString(), edit.refusal.toStdString());
        EXPECT_EQ(
            column(kContest, QStringLiteral("SELECT %1 FROM tbllog WHERE id = ?").arg(edit.column),
                   {id}),
            QStringList{edit.stored});
        EXPECT_FALSE(w->DBGrid3->rowModel()->hasPendingEdits());
    }
    QStringList logRows() {
        return column(kContest,
                      "SELECT ccall || '|' || bband || '|' || mult || '|' || point || '|' || "
                      "rstr2 FROM tbllog ORDER BY id");
    }
    // Both loggers' kept counts, and the same counted afresh from the log.
    std::pair<QStringList, QStringList> keptAndRecounted() {
        const auto kept = [this] {
            return column(kContest,
                          "SELECT lower(ps2) || '/' || lower(bband) || ': ' || entries || ' ' || "
                          "qsos || ' ' || mults || ' ' || seconds || ' ' || points || ' ' || "
                          "odd_points || ' ' || bonus || ' ' || odd_bonus FROM quenta_totals "
                          "ORDER BY 1") +
                   column(kContest,
                          "SELECT lower(ps2) || '/' || lower(bband) || '/' || kind || '/' || "
                          "lower(mark) || ': ' || n FROM quenta_marks ORDER BY 1") +
                   column(kContest,
                          "SELECT bband || ': ' || entries || ' ' || qsos || ' ' || mults || ' ' "
                          "|| seconds || ' ' || points || ' ' || odd_points "
                          "FROM tbllog_band_totals ORDER BY 1") +
                   column(kContest,
                          "SELECT bband || ' ' || ccall || ' ' || rstr FROM tbllog_calls "
                          "ORDER BY 1");
        };
        const QStringList before = kept();
        QString error;
        quenta::SqliteContestTotals quenta(database(kContest), kContest);
        EXPECT_TRUE(quenta.recountTotals(&error)) << error.toStdString();
        korvan::SqliteContestLog korvan(database(kContest), kContest);
        EXPECT_TRUE(korvan.recountTotals()) << korvan.takeError().toStdString();
        return {before, kept()};
    }
    QStringList shownTotals(CONTEST* w) {
        QStringList out;
        for (const auto* boxes : {&w->totals->qsoband, &w->totals->multband, &w->totals->multband1})
            for (int band : {2, 3, 4})  // 7, 14, 21 MHz
                out << boxes->at(band)->text();
        return out;
    }
    void backToCall(CONTEST* w) {
        QTest::mouseClick(w->entry->txtcall, Qt::LeftButton);
        settle();
    }
    // The band of DL1ABC's QSO on 14 MHz corrected to 21 while another program holds the file:
    // the correction is held in the grid.
    void holdCorrection(CONTEST* w) {
        HeldWriteLock otherProgram(dir(), kContest);
        typeIntoCell(w->DBGrid3, 0, "bband", "21");
        backToCall(w);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_TRUE(dialogs.messages()[0].text.contains("locked"));
        ASSERT_TRUE(w->DBGrid3->rowModel()->hasPendingEdits());
        dialogs.clear();
    }
    // A QSO as the operator logs it on the chosen band.
    void storeQso(CONTEST* w, const QString& call) {
        typeCall(w, call + "\r");
        ASSERT_EQ(focused(), w->entry->txtrstr);
        typeFocused("\r");
    }
    // Another call typed over the one in the call box.
    void typeCall(CONTEST* w, const QString& call) {
        backToCall(w);
        w->entry->txtcall->selectAll();
        typeFocused(call);
    }
};

// Keys typed into cells come out upper-case and reach the row as the entry boxes would take
// them (the quotes the exchange box drops are dropped here too); going back to the call box
// stores the row, and the totals of both loggers and the panel follow.
TEST_F(LogGridEditTest, CorrectedQsoIsStoredAndCounted) {
    CONTEST* w = openOnRepeat();
    const QRect place = w->DBGrid3->geometry();
    EXPECT_EQ(w->DBGrid3->model()->headerData(11, Qt::Horizontal).toString(), "корр");
    EXPECT_EQ(w->DBGrid3->model()->headerData(12, Qt::Horizontal).toString(), "Rem");
    // 7 / 14 / 21 MHz: QSOs, first marks, second marks.
    EXPECT_EQ(shownTotals(w), (QStringList{"1", "2", "0", "1", "2", "0", "1", "2", "0"}));

    typeIntoCell(w->DBGrid3, 0, "bband", "21");
    typeIntoCell(w->DBGrid3, 0, "rstr2", "a'b\"c");
    typeIntoCell(w->DBGrid3, 0, "mult", "dl");
    EXPECT_EQ(logRows()[0], "DL1ABC|14|DL|1|14") << "stored when it leaves the grid";
    backToCall(w);
    EXPECT_EQ(focused(), w->entry->txtcall);
    EXPECT_EQ(logRows(), (QStringList{"DL1ABC|21|DL|1|ABC", "DL1ABC|7|DL|1|14", "UA1AA|14|UA|0|16",
                                      "RA3A|14|UA|2|777"}));
    EXPECT_EQ(shownTotals(w), (QStringList{"1", "1", "1", "1", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(w->totals->qsotot->text(), "3");

    // A second row: its points counted at once.
    typeIntoCell(w->DBGrid3, 1, "point", "5");
    press(Qt::Key_Return);
    backToCall(w);
    EXPECT_EQ(logRows()[1], "DL1ABC|7|DL|5|14");
    const auto [kept, recounted] = keptAndRecounted();
    EXPECT_EQ(kept, recounted);
    EXPECT_TRUE(kept.contains("cqww/7: 1 1 1 1 5 0 0 0")) << kept.join('\n').toStdString();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(w->DBGrid3->geometry(), place);
}

// Delete, sent as X11 sends it (with a text), deletes in a cell of the grid and in the entry
// boxes as in any box: at the start, over a selection, and with Shift as a cut.
TEST_F(LogGridEditTest, DeleteDeletesInACellAndInTheEntryBoxes) {
    CONTEST* w = openOnRepeat();
    QLineEdit* editor = openCellEditor(w->DBGrid3, 0, "ccall");
    ASSERT_NE(editor, nullptr);
    expectDeleteAsInPlainBox(editor);
    press(Qt::Key_Escape);
    w->entry->txtrstr->setText("123");
    for (QLineEdit* box : {w->entry->txtrstr, w->entry->lblrstr, w->entry->txtcall})
        expectDeleteAsInPlainBox(box);
    EXPECT_EQ(logRows()[0], "DL1ABC|14|DL|1|14");
    EXPECT_TRUE(dialogs.messages().empty());
}

// A cell still being typed when the window closes is stored, without a question.
TEST_F(LogGridEditTest, EditOpenAtTheCloseIsStored) {
    CONTEST* w = openOnRepeat();
    typeIntoCell(w->DBGrid3, 1, "rstr2", "15");
    closeNow(w);
    EXPECT_FALSE(forms.find<CONTEST>());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(logRows()[1], "DL1ABC|7|DL|1|15");
    const auto [kept, recounted] = keptAndRecounted();
    EXPECT_EQ(kept, recounted);
}

// Another program holds the file: one message names the file and the reason, the edit stays in
// the grid and the grid waits with its rows (no wait on the file per key of the call box); once
// the file is free, leaving the grid again stores it and the totals follow.
TEST_F(LogGridEditTest, EditHeldBackByAnotherProgramIsStoredLater) {
    const ShortBusyTimeout shortWait;
    db::closeAll(dir());  // the window's connections wait only briefly
    CONTEST* w = openOnRepeat();
    auto otherProgram = std::make_unique<HeldWriteLock>(dir(), kContest);
    typeIntoCell(w->DBGrid3, 0, "bband", "21");
    backToCall(w);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !!!");
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith("dbcontest.mdb: "));
    EXPECT_TRUE(dialogs.messages()[0].text.contains("locked"));
    EXPECT_EQ(w->DBGrid3->rowModel()->value(0, "bband"), "21");
    typeCall(w, "ua1aa");
    EXPECT_EQ(w->entry->txtrepit->text(), "Повтор");
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(gridColumn(w->DBGrid3, "bband"), (QStringList{"21", "7"}));
    // Closing asks before it goes without the edit; No keeps the window and the edit.
    dialogs.clear();
    dialogs.answerNext(Dialogs::Answer::No);
    closeNow(w);
    ASSERT_NO_FATAL_FAILURE(expectEditsQuestion(PendingEdits::Then::Close, "locked"));
    ASSERT_TRUE(forms.find<CONTEST>());
    EXPECT_EQ(w->DBGrid3->rowModel()->value(0, "bband"), "21");
    dialogs.clear();

    otherProgram.reset();
    w->DBGrid3->setFocus();
    backToCall(w);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(logRows()[0], "DL1ABC|21|DL|1|14");
    EXPECT_EQ(w->totals->qsoband[4]->text(), "1");
    const auto [kept, recounted] = keptAndRecounted();
    EXPECT_EQ(kept, recounted);
    // The grid follows the call box again.
    typeCall(w, "ua1aa");
    EXPECT_EQ(gridColumn(w->DBGrid3, "ccall"), QStringList{"UA1AA"});
}

// A correction open while another program holds the file, the row left with Down or with a
// click back into the call box: the row's store waits once that key or click is over, nothing
// else is stored or reported meanwhile (the wait dialog showing is no focus-out of the grid),
// the row is stored once when the file is free, and the window goes on taking keys.
TEST_F(LogGridEditTest, RowLeftWhileTheFileIsHeldIsStoredOnceAfterTheWait) {
    exec(kContest, "CREATE TABLE test_updates (n INTEGER)");
    exec(kContest,
         "CREATE TRIGGER test_count_updates AFTER UPDATE ON tbllog "
         "BEGIN INSERT INTO test_updates VALUES (1); END");
    FileWaitDialog wait;
    wait.install();
    const struct {
        const char* how;
        std::function<void(CONTEST*)> leave;
        const char* exchange;
    } cases[] = {
        {"Down", [](CONTEST*) { press(Qt::Key_Down); }, "15"},
        {"a click into the call box",
         [](CONTEST* w) { QTest::mouseClick(w->entry->txtcall, Qt::LeftButton); }, "16"},
    };
    int updates = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CONTEST* w = openOnRepeat();
        typeIntoCell(w->DBGrid3, 0, "rstr2", c.exchange);

        HeldWriteLock otherProgram(dir(), kContest);
        QDeadlineTimer deadline(60000);
        whileWaiting([&] {
            if (!waitDialog() && !deadline.hasExpired())
                return false;
            EXPECT_TRUE(waitDialog()) << "the wait was not shown";
            otherProgram.release();
            return true;
        });
        c.leave(w);
        settle();
        ASSERT_TRUE(waitDialogCloses());
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_EQ(column(kContest, "SELECT count(*) FROM test_updates"),
                  QStringList{QString::number(++updates)});
        EXPECT_EQ(logRows()[0], QStringLiteral("DL1ABC|14|DL|1|%1").arg(c.exchange));
        EXPECT_FALSE(w->DBGrid3->isPersistentEditorOpen(w->DBGrid3->currentIndex()));
        EXPECT_EQ(w->DBGrid3->findChildren<QLineEdit*>().size(), 0);
        // Nothing is left to store when the operator goes back to the call box, which takes keys.
        backToCall(w);
        EXPECT_EQ(column(kContest, "SELECT count(*) FROM test_updates"),
                  QStringList{QString::number(updates)});
        retype(w->entry->txtcall, "ua1aa");
        EXPECT_EQ(w->entry->txtcall->text(), "UA1AA");
        const auto [kept, recounted] = keptAndRecounted();
        EXPECT_EQ(kept, recounted);
        closeOpenForms();
    }
}

// Closing the window while its held correction still waits for the file, and the wait given up
// with "Отмена": nothing went wrong, so the window asks whether to close without the correction
// as the program's other questions on keeping data ask; No keeps it, and it is stored later.
TEST_F(LogGridEditTest, CloseWithTheWaitGivenUpAsksAsAQuestionNotAnError) {
    const ShortBusyTimeout shortWait;
    db::closeAll(dir());
    CONTEST* w = openOnRepeat();
    ASSERT_NO_FATAL_FAILURE(holdCorrection(w));
    FileWaitDialog wait;
    wait.install();
    HeldWriteLock otherProgram(dir(), kContest);
    QDeadlineTimer deadline(60000);
    bool shown = false;
    whileWaiting([&] {
        QDialog* d = waitDialog();
        if (!d && !deadline.hasExpired())
            return false;
        shown = d != nullptr;
        if (d)
            QTest::mouseClick(d->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        else
            otherProgram.release();
        return true;
    });
    dialogs.answerNext(Dialogs::Answer::No);
    closeNow(w);
    ASSERT_TRUE(waitDialogCloses());
    EXPECT_TRUE(shown) << "the wait was not shown";
    const auto asked = dialogs.messages();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Сохранение данных");
    EXPECT_EQ(asked[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_TRUE(asked[0].text.contains(db::waitCancelledText())) << asked[0].text.toStdString();
    EXPECT_TRUE(asked[0].text.endsWith("Изменения не сохранены. Закрыть окно без них?"));
    ASSERT_TRUE(forms.find<CONTEST>());
    EXPECT_EQ(w->DBGrid3->rowModel()->value(0, "bband"), "21");

    otherProgram.release();
    dialogs.clear();
    closeNow(w);
    EXPECT_FALSE(forms.find<CONTEST>());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(logRows()[0], "DL1ABC|21|DL|1|14");
}

// A file that takes no write (found damaged): the message says so, the grid shows what the file
// holds again and follows the call box as before.
TEST_F(LogGridEditTest, EditRefusedByTheFileShowsTheStoredRowAgain) {
    CONTEST* w = openOnRepeat();
    const QString refused =
        db::refuseWrites(QDir(dir()).filePath(kContest), QStringLiteral("test damage"));
    typeIntoCell(w->DBGrid3, 0, "point", "9");
    backToCall(w);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, refused);
    EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !!!");
    EXPECT_TRUE(QTest::qWaitFor([w] { return w->DBGrid3->rowModel()->value(0, "point") == "1"; }));
    EXPECT_FALSE(w->DBGrid3->rowModel()->hasPendingEdits());
    EXPECT_EQ(logRows()[0], "DL1ABC|14|DL|1|14");
    typeCall(w, "ua1aa");
    EXPECT_EQ(gridColumn(w->DBGrid3, "ccall"), QStringList{"UA1AA"});
    closeNow(w);
    EXPECT_FALSE(forms.find<CONTEST>());
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

// Text pasted into a cell takes what the entry box of its column takes: a date pasted with a
// Tab, line ends and more is refused as no date, a NUL never reaches a call, and the Cabrillo
// file that "Отчет" writes holds one line per QSO.
TEST_F(LogGridEditTest, PasteIntoCellsNeverSplitsAStoredQsoOrTheCabrilloLine) {
    CONTEST* w = openOnRepeat();
    pasteIntoCell(w->DBGrid3, 0, "ddate", "12.03.24\t\r\n' OR 1=1");
    backToCall(w);
    pasteIntoCell(w->DBGrid3, 1, "ccall", QStringLiteral("dl1") + QChar(0) + "abc");
    backToCall(w);
    EXPECT_EQ(column(kContest, "SELECT hex(ddate) || '|' || hex(ccall) FROM tbllog ORDER BY id"),
              (QStringList{"|444C31414243", "|444C31414243", "|5541314141", "|52413341"}));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Столбец \"DDATE\" принимает только дату вида дд.мм.гг");
    dialogs.clear();

    w->menus().cmbotchet->trigger();
    otchet* report = forms.find<otchet>();
    ASSERT_TRUE(report);
    report->txtput->setText(dir());
    report->Ccabrila_Click();
    QFile file(QDir(dir()).filePath("UA3ABC"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Thirteen header lines, four QSOs, the end line; nothing after the last line end.
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines.last(), "");
    int qsos = 0;
    for (const QByteArray& line : lines.mid(13, 4))
        qsos += line.startsWith("QSO: ") && line.endsWith("\r") ? 1 : 0;
    EXPECT_EQ(qsos, 4);
    EXPECT_EQ(lines[17], "END-OF-LOG:\r");
    EXPECT_TRUE(dialogs.messages().empty());
}

// A cell takes only a value of its column, typed or pasted: a call left empty, a date that is
// no real "dd.mm.yy" date, a time past 23:59 or a report longer than the report files show are
// refused with a message, and the stored QSO keeps its value; valid values are stored.
TEST_F(LogGridEditTest, CellRefusesAValueThatIsNoneOfItsColumn) {
    const QString emptyCall = "Столбец \"ccall\" не может быть пустым";
    const QString noDate = "Столбец \"DDATE\" принимает только дату вида дд.мм.гг";
    const QString noTime = "Столбец \"ttime\" принимает только время вида чч:мм";
    const QString longReport = "Столбец \"rsts1\" принимает не более 3 знаков: 0-9";
    const CellEdit cases[] = {
        {true, "ccall", "'", "DL1ABC", emptyCall},
        {true, "ccall", "\t\r\n", "DL1ABC", emptyCall},
        {false, "ccall", "ok1abc", "OK1ABC", {}},
        {true, "ddate", QString(10000, u'A'), "13.07.24", noDate},
        {true, "ddate", "12.03.24\t\r\n' OR 1=1", "13.07.24", noDate},
        {false, "ddate", "31.02.24", "13.07.24", noDate},
        {false, "ddate", "1.3.24", "13.07.24", noDate},
        {false, "ddate", "29.02.24", "29.02.24", {}},
        {true, "ddate", "12.03.24\r\n", "12.03.24", {}},
        {false, "ttime", "24:00", "12:00", noTime},
        {false, "ttime", "25:61", "12:00", noTime},
        {true, "ttime", "x\t", "12:00", noTime},
        {false, "ttime", "23:59", "23:59", {}},
        {false, "ttime", "00:00", "00:00", {}},
        {true, "rsts1", "99999999999999", "599", longReport},
        {false, "rsts1", "5799", "579", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pasted ? "pasted " : "typed ") + c.column + " " +
                     c.text.left(24).toStdString());
        exec(kContest,
             "UPDATE tbllog SET ccall = 'DL1ABC', ddate = '13.07.24', ttime = '12:00', "
             "rsts1 = '599' WHERE id = 1");
        checkEdit(openOnRepeat(), c);
        closeOpenForms();
        dialogs.clear();
    }
}

// No cell is emptied silently. A paste that the cell's rule reduces to nothing, or to blanks, is
// refused whole with a message, in every cell, and the QSO keeps its bytes. The received
// exchange (Enter stores no QSO without one) and the mode (every store writes it) are not
// emptied by keys either, and the band keeps to its list; a field that the store may leave
// empty (a multiplier mark, the points, the sent exchange) is emptied with keys.
TEST_F(LogGridEditTest, NoCellIsEmptiedSilently) {
    struct Case {
        Emptying by;
        const char* column;
        const char* pasted;
        QString refusal;  // none: the cell is emptied
    };
    const QString noExchange = "Столбец \"rstr2\" не может быть пустым";
    const QString noMode = "Столбец \"Rem\" не может быть пустым";
    const QString band = "Столбец \"bband\" принимает одно из значений: 1,8 3,5 7 14 21 28 sat";
    const QString mark = "Столбец \"mult\" принимает не более 14 знаков: 0-9 A-Z /";
    const QString points = "Столбец \"point\" принимает не более 4 знаков: 0-9";
    const Case cases[] = {
        {Emptying::Paste, "rstr2", "'", noExchange},
        {Emptying::Paste, "rstr2", "   ", noExchange},
        {Emptying::Backspace, "rstr2", nullptr, noExchange},
        {Emptying::Delete, "rstr2", nullptr, noExchange},
        {Emptying::Paste, "ps1", "'", noMode},
        {Emptying::Paste, "ps1", "   ", noMode},
        {Emptying::Backspace, "ps1", nullptr, noMode},
        {Emptying::Paste, "bband", "'", band},
        {Emptying::Paste, "bband", "   ", band},
        {Emptying::Backspace, "bband", nullptr, band},
        {Emptying::Paste, "mult", "'", mark},
        {Emptying::Paste, "mult", "   ", mark},
        {Emptying::Backspace, "mult", nullptr, {}},
        {Emptying::Paste, "point", "   ", points},
        {Emptying::Delete, "point", nullptr, {}},
        {Emptying::Backspace, "rsts2", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + describe(c.by) + " " +
                     (c.pasted ? c.pasted : ""));
        exec(kContest, "UPDATE tbllog SET ps1 = 'CW', rsts2 = '001' WHERE id = 1");
        const QString stored = QStringLiteral("SELECT hex(%1) FROM tbllog WHERE id = 1");
        const QStringList before = column(kContest, stored.arg(c.column));
        CONTEST* w = openOnRepeat();
        dialogs.clear();
        emptyCell(w->DBGrid3, 0, c.column, c.by, QString::fromLatin1(c.pasted));
        press(Qt::Key_Return);
        backToCall(w);
        QStringList told;
        for (const auto& message : dialogs.messages())
            told << message.text;
        EXPECT_EQ(told.join(u'\n').toStdString(), c.refusal.toStdString());
        EXPECT_EQ(column(kContest, stored.arg(c.column)),
                  c.refusal.isEmpty() ? QStringList{""} : before);
        EXPECT_FALSE(w->DBGrid3->rowModel()->hasPendingEdits());
        closeOpenForms();
        exec(kContest,
             "UPDATE tbllog SET bband = '14', mult = 'DL', point = '1', rstr2 = '14' WHERE id = 1");
    }
}

// A report cell takes what the report box of the QSO's contest takes, typed or pasted: the sent
// serial of "raem" and "lzo" whole (four digits from QSO 1000 on, five from 10000), an RST three
// digits; a longer RST is refused and the stored QSO keeps its report.
TEST_F(LogGridEditTest, ReportCellsTakeWhatTheBoxesOfTheQsosContestTake) {
    const auto longReport = [](const char* column) {
        return QStringLiteral("Столбец \"%1\" принимает не более 3 знаков: 0-9").arg(column);
    };
    const struct {
        const char* item;
        QString answer;  // to the contest's question
        const char* key;
        CellEdit edit;
    } cases[] = {
        {"mnuraem", "55N37O", "raem", {false, "rsts1", "1000", "1000", {}}},
        {"mnuraem", "55N37O", "raem", {true, "rsts1", "10000", "10000", {}}},
        {"mnulzo", "", "lzo", {false, "rsts1", "10000", "10000", {}}},
        {"mnuraem", "55N37O", "raem", {false, "rstr1", "1234", "123", {}}},
        {"mnulzo", "", "lzo", {true, "rstr1", "1234", "599", longReport("rstr1")}},
        {"mnucqww", "16", "cqww", {false, "rsts1", "1000", "100", {}}},
        {"mnucqww", "16", "cqww", {true, "rsts1", "1000", "599", longReport("rsts1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.edit.pasted ? " pasted " : " typed ") + c.edit.column +
                     " " + c.edit.text.toStdString());
        exec(kContest,
             "INSERT INTO tbllog (ccall, bband, ps2, ddate, ttime, rsts1, rstr1, rstr2) "
             "VALUES ('UA9XYZ', '14', ?, '13.07.24', '10:00', '599', '599', '014')",
             {QString::fromLatin1(c.key)});
        const int id = column(kContest, "SELECT max(id) FROM tbllog").value(0).toInt();
        CONTEST* w = openOn(c.item, c.answer, "ua9xyz");
        ASSERT_EQ(gridColumn(w->DBGrid3, "ccall"), QStringList{"UA9XYZ"});
        checkEdit(w, c.edit, id);
        closeOpenForms();
        exec(kContest, "DELETE FROM tbllog WHERE id = ?", {id});
        dialogs.clear();
    }
}

// The correction held while another program had the file goes into the log before "В журнал"
// moves it: the station log gets the corrected QSO, and the log emptied by the transfer hands
// the correction to no QSO logged afterwards (its id is handed out again).
TEST_F(LogGridEditTest, HeldCorrectionIsTransferredAndLeftToNoLaterQso) {
    database(kStation);  // Morvane has made its log
    const ShortBusyTimeout shortWait;
    db::closeAll(dir());
    CONTEST* w = openOnRepeat();
    ASSERT_NO_FATAL_FAILURE(holdCorrection(w));

    dialogs.answerNext(Dialogs::Answer::Yes);
    dialogs.answerNext(Dialogs::Answer::Yes);
    w->menus().cmbvur->trigger();
    QStringList asked;
    for (const auto& m : dialogs.messages())
        asked << m.text;
    EXPECT_EQ(asked, (QStringList{"Перенести данные в Журнал ?", "Очистить Базу соревнований ?"}));
    EXPECT_EQ(column(kStation, "SELECT ccall || '|' || bband FROM TBLLOG1 ORDER BY id"),
              (QStringList{"DL1ABC|21", "DL1ABC|7", "UA1AA|14", "RA3A|14"}));
    EXPECT_TRUE(logRows().isEmpty());

    dialogs.clear();
    storeQso(w, "ok1xyz");
    ASSERT_EQ(column(kContest, "SELECT id || ' ' || ccall || ' ' || bband FROM tbllog"),
              QStringList{"1 OK1XYZ 14"});
    w->DBGrid3->setFocus();
    backToCall(w);
    EXPECT_EQ(column(kContest, "SELECT ccall || ' ' || bband FROM tbllog"),
              QStringList{"OK1XYZ 14"});
    EXPECT_EQ(column(kStation, "SELECT count(*) FROM TBLLOG1"), QStringList{"4"});
    EXPECT_TRUE(dialogs.messages().empty());
}

// While the correction still cannot be stored, "В журнал" and "Очистить базу" ask first, as
// leaving the rows does: No keeps the correction and runs nothing of the command, Yes drops it.
TEST_F(LogGridEditTest, CommandsOnTheLogWaitForTheOperatorsHeldCorrection) {
    database(kStation);
    const ShortBusyTimeout shortWait;
    db::closeAll(dir());
    CONTEST* w = openOnRepeat();
    ASSERT_NO_FATAL_FAILURE(holdCorrection(w));
    const QStringList before = logRows();
    HeldWriteLock otherProgram(dir(), kContest);
    for (QAction* command : {w->menus().cmbvur, w->menus().mnudelet}) {
        SCOPED_TRACE(command->text().toStdString());
        dialogs.clear();
        dialogs.answerNext(Dialogs::Answer::No);
        command->trigger();
        ASSERT_NO_FATAL_FAILURE(expectEditsQuestion(PendingEdits::Then::Move, "locked"));
        EXPECT_EQ(w->DBGrid3->rowModel()->value(0, "bband"), "21");
        EXPECT_EQ(logRows(), before);
    }
    // Yes drops the correction, the grid shows the stored QSO again, and the command runs.
    dialogs.clear();
    dialogs.answerNext(Dialogs::Answer::Yes);
    dialogs.answerNext(Dialogs::Answer::No);
    w->menus().mnudelet->trigger();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].text, "Очистить Базу соревнований ?");
    EXPECT_EQ(gridColumn(w->DBGrid3, "bband"), (QStringList{"14", "7"}));
    EXPECT_FALSE(w->DBGrid3->rowModel()->hasPendingEdits());
    otherProgram.release();
    EXPECT_EQ(logRows(), before);
    EXPECT_EQ(column(kStation, "SELECT count(*) FROM TBLLOG1"), QStringList{"0"});
}

// Korvan clears the log and logs a QSO while Quenta's correction is held: the QSO corrected is
// gone, so the correction is refused with a message that names it, and Korvan's QSO, which got
// its id, keeps its band.
TEST_F(LogGridEditTest, CorrectionOfAQsoClearedMeanwhileIsRefused) {
    const ShortBusyTimeout shortWait;
    db::closeAll(dir());
    CONTEST* w = openOnRepeat();
    ASSERT_NO_FATAL_FAILURE(holdCorrection(w));
    {
        QString error;
        QSqlDatabase korvan = db::open(dir(), kContest, &error, QStringLiteral("korvan"));
        ASSERT_TRUE(korvan.isOpen()) << error.toStdString();
        WrittenReports korvanReports;  // Korvan's own: Quenta's reports are not told
        ASSERT_EQ(korvan::clearContestLog(korvan, korvanReports), QString());
        QSqlQuery q(korvan);
        ASSERT_TRUE(
            q.exec("INSERT INTO tbllog (ccall, bband, ddate, ttime) "
                   "VALUES ('OK1XYZ', '14', '13.07.24', '12:31')"));
    }
    ASSERT_EQ(column(kContest, "SELECT id FROM tbllog"), QStringList{"1"});

    w->DBGrid3->setFocus();
    backToCall(w);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !!!");
    EXPECT_EQ(dialogs.messages()[0].text,
              "QSO DL1ABC 14: запись изменена или удалена после того, как была показана. "
              "Исправление не сохранено.");
    EXPECT_EQ(logRows(), QStringList{"OK1XYZ|14|||"});
    EXPECT_TRUE(QTest::qWaitFor([w] { return w->DBGrid3->model()->rowCount() == 0; }));
    EXPECT_FALSE(w->DBGrid3->rowModel()->hasPendingEdits());
    // Nothing more is stored or told on the next visit.
    w->DBGrid3->setFocus();
    backToCall(w);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(logRows(), QStringList{"OK1XYZ|14|||"});
}

// Clearing the log is the program's own write: the grid reads its rows again after it, also with
// no call in the call box to refill it, and holds no QSO that is gone for a correction to be
// refused on.
TEST_F(LogGridEditTest, GridShowsTheLogAsItIsAfterClearing) {
    CONTEST* w = openOnRepeat();
    typeCall(w, "\b");
    ASSERT_EQ(w->entry->txtcall->text(), "");
    dialogs.clear();
    dialogs.answerNext(Dialogs::Answer::Yes);
    w->menus().mnudelet->trigger();
    settle();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Очистить Базу соревнований ?");
    EXPECT_TRUE(logRows().isEmpty());
    EXPECT_EQ(w->DBGrid3->model()->rowCount(), 0);
}

}  // namespace
