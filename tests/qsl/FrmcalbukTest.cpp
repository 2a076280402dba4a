/*
 * Tests of the frmcalbuk callbook window, run against the log and callbook databases of a
 * ProgramFolderTest folder. Each test fills TBLLOG1 and tblcalbuk with SQL, opens the window, and
 * drives its search box, call list, Add button and record boxes with simulated keys and clicks. It
 * then compares the widgets and the stored rows. The helpers read the window back in fixed orders:
 * the log row as call, QTH, name and route, and the record as its ten boxes joined by '|'. kRecord
 * uses that same order for stored rows, so a shown record and a stored one compare as equal
 * strings.
 */
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "LogCallList.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "frmcalbuk.h"

namespace {

// Database file names, passed to the fixture's exec and column helpers to choose which database a
// statement runs on.
const QString kLog = QStringLiteral("dbiaru.mdb");
const QString kCallbook = QStringLiteral("dbcalbuk.mdb");
// SQL expression that joins the ten callbook fields with '|' in the order shownRecord reads the
// boxes.
const QString kRecord = QStringLiteral(
    "ccall||'|'||fam||'|'||nname||'|'||otch||'|'||indeks||'|'||obl||'|'||qth||'|'||adres||'|'||"
    "telefon||'|'||qslvia");

class FrmcalbukTest : public ProgramFolderTest {
protected:
    // Returns the window once the fixture's showActive has shown it.
    frmcalbuk* open() { return showActive<frmcalbuk>(); }

    // Fills only call, QTH, name and route; the other TBLLOG1 columns keep the table's defaults.
    void logQso(const QString& call, const QString& qth, const QString& name, const QString& via) {
        exec(kLog, "INSERT INTO TBLLOG1 (ccall, QTH, NNAME, QSLVIA) VALUES (?, ?, ?, ?)",
             {call, qth, name, via});
    }

    // Every callbook row, ordered by id, each as one kRecord string.
    QStringList records() {
        return column(kCallbook,
                      QStringLiteral("SELECT %1 FROM tblcalbuk ORDER BY id").arg(kRecord));
    }

    // Counts only the rows the model reports through rowCount, so a long list that is not yet
    // fully fetched shows just its first page.
    static QStringList listed(frmcalbuk* w) {
        QStringList calls;
        for (int r = 0; r < w->callList()->rowCount(); ++r)
            calls << w->callList()->call(r);
        return calls;
    }

    // The four boxes of the log row, in the order the tests spell their expectations.
    static QStringList logRow(frmcalbuk* w) {
        return {w->txtcall->text(), w->txtqth->text(), w->txtname->text(), w->txtqslvia->text()};
    }

    // An empty window gives nine separators and nothing else: "|||||||||".
    static QString shownRecord(frmcalbuk* w) {
        QStringList texts;
        for (QLineEdit* box :
             {w->txtbukcal, w->txtbukfam, w->txtbukname, w->txtbukotch, w->txtbukind, w->txtbukobl,
              w->txtbukqth, w->txtbukadr, w->txtbuktel, w->txtbukvia})
            texts << box->text();
        return texts.join('|');
    }

    // Scrolling first puts the row inside the viewport, so its visualRect centre is a point the
    // click can reach. The ASSERT returns only from this helper when the call is not listed, and
    // gtest records the failure.
    static void clickCall(frmcalbuk* w, const QString& call) {
        const int row = listed(w).indexOf(call);
        ASSERT_GE(row, 0) << call.toStdString();
        const QModelIndex index = w->callList()->index(row);
        w->DBList1->scrollTo(index);
        QTest::mouseClick(w->DBList1->viewport(), Qt::LeftButton, {},
                          w->DBList1->visualRect(index).center());
    }
};

// UA3ABC is logged twice, while RA1AA has a callbook record but no QSO.
TEST_F(FrmcalbukTest, OpensWithEveryLoggedCallAndTheFirstRecord) {
    logQso("UA3ABC", "", "", "");
    logQso("DL1ABC", "", "", "");
    logQso("UA3ABC", "", "", "");
    exec(kCallbook,
         "INSERT INTO tblcalbuk (ccall, fam, qth) VALUES ('RA1AA', 'ПЕТРОВ', 'Тверь'), "
         "('DL1ABC', 'MUELLER', 'Berlin')");
    frmcalbuk* w = open();

    EXPECT_EQ(w->windowTitle(), "База ");
    EXPECT_EQ(w->recordFrame->title(), "База");
    EXPECT_EQ(w->cmbadd->text(), "Добавить");
    EXPECT_EQ(w->cmbadd->toolTip(),
              "1. Набрать в окне (Найти) позывной  2. Нажать кнопку (Добавить)");
    EXPECT_EQ(w->Command1->text(), "Закрыть");
    EXPECT_EQ(w->hint->toPlainText(),
              "Чтобы добавить новую инфо\n1. набрать в окне (Найти) позывной\n"
              "2. Нажать кнопку (Добавить)\n3. Затем можно изменять инфо в базе\n"
              "PS - Адресс - не более 50 знаков");
    // The duplicate UA3ABC is listed once, and the calls come sorted.
    EXPECT_EQ(listed(w), (QStringList{"DL1ABC", "UA3ABC"}));
    EXPECT_EQ(shownRecord(w), "RA1AA|ПЕТРОВ|||||Тверь|||");  // the table's first record
    EXPECT_EQ(QApplication::focusWidget(), w->txtserch);

    // The close button; after deleteClosed the forms registry no longer holds a frmcalbuk.
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    deleteClosed();
    EXPECT_EQ(forms.find<frmcalbuk>(), nullptr);
}

TEST_F(FrmcalbukTest, TheLogRowKeepsTheLastValueOfEachFieldAndTheRecordFollowsTheCall) {
    // UA3ABC has four QSOs. Its log row shows the last non-empty value of each field: QTH ТВЕРЬ
    // from the fourth QSO, and name and route from the second, because the later empty fields do
    // not blank them.
    logQso("UA3ABC", "МОСКВА", "", "");
    logQso("UA3ABC", "", "ИВАН", "UA3XYZ");
    logQso("UA9XX", "ОМСК", "ПЁТР", "");
    logQso("UA3ABC", "ТВЕРЬ", "", "");
    logQso("DL1ABC", "BERLIN", "HANS", "");
    exec(kCallbook,
         "INSERT INTO tblcalbuk (ccall, fam, nname) VALUES ('DL1ABC', 'MUELLER', 'Hans'), "
         "('RA1AA', 'ПЕТРОВ', 'Олег')");
    frmcalbuk* w = open();

    // Every key release shows the part typed so far.
    type(w->txtserch, "ua");
    // The search box upper-cases what is typed.
    EXPECT_EQ(w->txtserch->text(), "UA");
    EXPECT_EQ(listed(w), (QStringList{"UA3ABC", "UA9XX"}));
    // "UA" is only a prefix, so no QSO matches it: the log row holds just the text and no record
    // is shown.
    EXPECT_EQ(logRow(w), (QStringList{"UA", "", "", ""}));
    EXPECT_EQ(shownRecord(w), "|||||||||");
    type(w->txtserch, "3abc");
    EXPECT_EQ(logRow(w), (QStringList{"UA3ABC", "ТВЕРЬ", "ИВАН", "UA3XYZ"}));
    // The list keeps only the calls that start with the typed text, so UA9XX drops out.
    EXPECT_EQ(listed(w), QStringList{"UA3ABC"});

    // A call without QSOs but with a record, and a click in the list.
    w->txtserch->clear();
    type(w->txtserch, "ra1aa");
    // RA1AA has no QSO, so the log row holds only the call, yet its callbook record is shown, and
    // no logged call starts with RA1AA.
    EXPECT_EQ(logRow(w), (QStringList{"RA1AA", "", "", ""}));
    EXPECT_EQ(shownRecord(w), "RA1AA|ПЕТРОВ|Олег|||||||");
    EXPECT_TRUE(listed(w).isEmpty());
    w->txtserch->clear();
    type(w->txtserch, "\b");  // an emptied search box lists every call again
    EXPECT_EQ(listed(w), (QStringList{"DL1ABC", "UA3ABC", "UA9XX"}));
    // A click chooses the call and fills the log row and the record from it.
    clickCall(w, "DL1ABC");
    EXPECT_EQ(w->chosenCall(), "DL1ABC");
    EXPECT_EQ(logRow(w), (QStringList{"DL1ABC", "BERLIN", "HANS", ""}));
    EXPECT_EQ(shownRecord(w), "DL1ABC|MUELLER|Hans|||||||");
}

TEST_F(FrmcalbukTest, LongListsAreReadPageByPage) {
    QSqlDatabase log = database(kLog);
    log.transaction();
    // The numbers are padded to four digits, so i = 7 gives "UA0007" and the last call is
    // "UA0999".
    for (int i = 0; i < 1000; ++i)
        logQso(QStringLiteral("UA%1").arg(i, 4, 10, QLatin1Char('0')), "", "", "");
    logQso("U_1", "", "", "");  // "_" and "%" typed are plain characters
    log.commit();
    frmcalbuk* w = open();
    LogCallList* list = w->callList();
    // The list is read page by page, so it is fetched until nothing is left before the total is
    // checked.
    while (list->canFetchMore({}))
        list->fetchMore({});
    ASSERT_EQ(list->rowCount(), 1001);
    EXPECT_EQ(list->call(0), "U_1");
    EXPECT_EQ(list->call(1000), "UA0999");
    // Every UA call also starts with U plus one more character, so only a literal match leaves U_1
    // on its own.
    type(w->txtserch, "u_");
    EXPECT_EQ(listed(w), QStringList{"U_1"});
}

TEST_F(FrmcalbukTest, AddCreatesTheRecordOfTheChosenCallFromTheLogOnce) {
    logQso("UA3ABC", "ТВЕРЬ", "ИВАН", "UA3XYZ");
    logQso("DL1ABC", "BERLIN", "HANS", "");
    frmcalbuk* w = open();

    // With an empty search box, no call is chosen.
    QTest::mouseClick(w->cmbadd, Qt::LeftButton);  // no call chosen: nothing
    EXPECT_TRUE(records().isEmpty());

    type(w->txtserch, "ua3abc");
    QTest::mouseClick(w->cmbadd, Qt::LeftButton);
    // The record is built from the log row: ИВАН goes into nname, ТВЕРЬ into qth and UA3XYZ into
    // qslvia, and every other field stays empty.
    EXPECT_EQ(records(), QStringList{"UA3ABC||ИВАН||||ТВЕРЬ|||UA3XYZ"});
    EXPECT_EQ(shownRecord(w), "UA3ABC||ИВАН||||ТВЕРЬ|||UA3XYZ");
    // A second click on the same call adds no second row.
    QTest::mouseClick(w->cmbadd, Qt::LeftButton);
    EXPECT_EQ(records().size(), 1);

    // The record is completed in place; the edits are stored when another call is shown.
    w->txtbukfam->setText("Иванов");
    w->txtbukadr->setText("ул. Мира 1");
    w->txtserch->clear();
    type(w->txtserch, "\b");
    // Showing another call, here the full list after the box is emptied, stored both edits into
    // the existing row.
    EXPECT_EQ(records().value(0), "UA3ABC|Иванов|ИВАН||||ТВЕРЬ|ул. Мира 1||UA3XYZ");
    clickCall(w, "DL1ABC");
    // DL1ABC has no record yet, so every box is empty.
    EXPECT_EQ(shownRecord(w), "|||||||||");

    // The LOG row only feeds the button: a call typed there that has a record gets no second one.
    w->txtcall->setText("UA3ABC");
    QTest::mouseClick(w->cmbadd, Qt::LeftButton);
    EXPECT_EQ(records().size(), 1);

    // Edits are also stored when the window closes.
    w->txtcall->setText("DL1ABC");
    QTest::mouseClick(w->cmbadd, Qt::LeftButton);
    // DL1ABC has no record, so this click creates one from the call in the log row.
    ASSERT_EQ(records().size(), 2);
    w->txtbuktel->setText("+49 30 1234");
    w->close();
    // Closing the window stored the phone edit into DL1ABC's record.
    EXPECT_EQ(records().value(1), "DL1ABC||HANS||||BERLIN||+49 30 1234|");
}

// Each case types into an empty box and checks the case shown, then checks the length rule at the
// box's maximum.
TEST_F(FrmcalbukTest, LimitedBoxesTakeNoKeyAtTheirMaximum) {
    exec(kCallbook, "INSERT INTO tblcalbuk (ccall) VALUES ('UA3ABC')");
    frmcalbuk* w = open();
    struct Case {
        QLineEdit* box;
        int maximum;
        const char* typed;  // into the empty box
        const char* shown;
    };
    const Case cases[] = {
        {w->txtbukname, 14, "иван", "Иван"},  // only the first letter is upper-cased
        {w->txtbukqth, 25, "москва", "Москва"}, {w->txtbukadr, 50, "ул. мира", "ул. мира"},
        {w->txtbukvia, 14, "ua3xyz", "UA3XYZ"}, {w->txtqslvia, 14, "ua3xyz", "UA3XYZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        c.box->clear();
        c.box->setFocus();
        type(c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.shown));

        c.box->clear();
        // Three keys beyond the maximum are typed, and only the maximum is kept.
        type(c.box, QString(c.maximum + 3, QLatin1Char('x')));
        ASSERT_EQ(c.box->text().size(), c.maximum);
        // At the maximum Backspace is dropped too; Delete, as X11 sends it, still shortens the
        // box.
        QTest::keyClick(c.box, Qt::Key_Backspace);
        EXPECT_EQ(c.box->text().size(), c.maximum);
        QTest::keyClick(c.box, Qt::Key_Home);
        pressDelete();
        EXPECT_EQ(c.box->text().size(), c.maximum - 1);
        QTest::keyClick(c.box, Qt::Key_End);
        QTest::keyClick(c.box, Qt::Key_Backspace);
        // Once the box is below its maximum, Backspace works again.
        EXPECT_EQ(c.box->text().size(), c.maximum - 2);
    }
    // Boxes without a rule take any length.
    w->txtbukfam->clear();
    // Sixty characters in the surname box show that it has no limit.
    type(w->txtbukfam, QString(60, QLatin1Char('a')));
    EXPECT_EQ(w->txtbukfam->text().size(), 60);
}

}  // namespace

// The first round answers No and so leaves the window open, which the Yes round then needs to
// close.
TEST_F(FrmcalbukTest, RecordEditThatCannotBeStoredKeepsTheWindowOpenUntilDropped) {
    const ShortBusyTimeout shortWait;
    logQso("DL1ABC", "BERLIN", "HANS", "");
    frmcalbuk* w = open();
    // Only the call box of the log row is filled, so the record Add creates holds just the call,
    // and each round expects the row to stay that way.
    w->txtcall->setText("DL1ABC");
    QTest::mouseClick(w->cmbadd, Qt::LeftButton);
    ASSERT_EQ(records().size(), 1);
    // Drops the dialogs the setup raised, so each round starts with an empty record.
    dialogs.clear();

    struct Case {
        Dialogs::Answer answer;
        bool open;  // after the close
    };
    for (const Case c : {Case{Dialogs::Answer::No, true}, Case{Dialogs::Answer::Yes, false}}) {
        SCOPED_TRACE(c.open ? "No" : "Yes");
        w->txtbuktel->setText("+49 30 1234");
        // The lock is held only around the close and is released before the checks read the
        // callbook.
        HeldWriteLock otherProgram(dir(), kCallbook);
        dialogs.clear();
        dialogs.answerNext(c.answer);
        closeNow(w);
        otherProgram.release();
        ASSERT_NO_FATAL_FAILURE(expectEditsQuestion(PendingEdits::Then::Close, "locked"));
        // Neither answer stored the phone number.
        EXPECT_EQ(records().value(0), "DL1ABC|||||||||");
        if (c.open) {
            ASSERT_TRUE(forms.find<frmcalbuk>());
            // The No answer keeps the window and the edit that could not be stored.
            EXPECT_EQ(w->txtbuktel->text(), "+49 30 1234");
        } else {
            EXPECT_FALSE(forms.find<frmcalbuk>());
        }
    }
}
