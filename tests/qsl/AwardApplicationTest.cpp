#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "LogCallList.h"
#include "TenQsoLog.h"
#include "frmDIPLOM.h"
#include "frmdipin.h"

namespace {

using Answer = Dialogs::Answer;

class AwardApplicationTest : public TenQsoLog {
protected:
    frmDIPLOM* openAwards() { return showActive<frmDIPLOM>(); }
    // The application blank as "call|date|time|band|report|country" rows, in table order.
    QStringList application() {
        return column(kLog,
                      "SELECT ccall||'|'||ddate||'|'||ttime||'|'||bband||'|'||rsts||'|'||"
                      "CONTR||'|'||mult FROM tbllogTEMP ORDER BY id");
    }
    static void doubleClickQso(frmDIPLOM* w, int row) {
        const QModelIndex index = w->logRows()->index(row, 0);
        w->DBGrid1->scrollTo(index);
        const QPoint at = w->DBGrid1->visualRect(index).center();
        QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, at);
    }
    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Check boxes and option buttons are clicked on their mark.
    static void click(QAbstractButton* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    static void choose(QListWidget* list, QStringList entries, QLineEdit* box) {
        list->clear();
        for (const QString& e : entries)
            type(box, e + QStringLiteral("\r"));
    }
};

TEST_F(AwardApplicationTest, DoubleClickCopiesTheQsoWithTheReportGivenAndItsCountry) {
    logTenQsos();
    frmDIPLOM* w = openAwards();
    clickEntry(w->DBList5, "DL1AA");
    ASSERT_EQ(gridColumn(w->DBGrid1, "rstr"), QStringList({"599001", "57", "599"}));

    // A contest report asks; Yes is 599.
    dialogs.answerNext(Answer::Yes);
    doubleClickQso(w, 0);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Если 599 жми OK ,иначе RST=59");
    EXPECT_EQ(dialogs.messages()[0].title, "RST из контеста !!!");
    // Without "Страны" the country stays out; a plain report goes as it is.
    click(w->chkstrany);
    doubleClickQso(w, 1);
    EXPECT_EQ(application(), QStringList({"DL1AA|01.02.03|12:00|14|599|GERMANY|",
                                          "DL1AA|01.02.03|12:01|14|57||"}));
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(gridColumn(w->DBGrid2, "ccall").size(), 2);

    // "Очистить" empties the blank, the QSL blank's rows with it, without a question.
    blank("EA5ZZ", "21", "03.02.03");
    click(w->Command3);
    EXPECT_EQ(application(), QStringList());
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(AwardApplicationTest, SelectionByCallTakesOneQsoPerCallWithOrWithoutACard) {
    logTenQsos();
    frmDIPLOM* w = openAwards();
    EXPECT_FALSE(w->frWyb->isVisible());
    click(w->cmbUsl);
    ASSERT_TRUE(w->frWyb->isVisible());
    EXPECT_EQ(w->lblqsl->text(), "Да");
    choose(w->List1, {"DL1AA", "f5xx", "NOCALL"}, w->txtWybor);
    EXPECT_EQ(w->List1->item(1)->text(), "F5XX");

    // With the card filter F5XX (no QSL received) and the unworked call add nothing; DL1AA
    // gives its QSO with a card.
    click(w->cmbWybor);
    EXPECT_EQ(application(), QStringList({"DL1AA|01.02.03|12:01|14||GERMANY|"}));
    EXPECT_EQ(focused(), w->txtWybor);

    click(w->chekQsl);
    EXPECT_EQ(w->lblqsl->text(), "Нет");
    click(w->Command3);
    click(w->cmbWybor);
    EXPECT_EQ(application(), QStringList({"DL1AA|01.02.03|12:00|14||GERMANY|",
                                          "F5XX|01.02.03|12:04|14||FRANCE|"}));
    click(w->cmbListclear);
    EXPECT_EQ(w->List1->count(), 0);
}

TEST_F(AwardApplicationTest, SelectionByEntityClaimsNothingForAPrefixOfNoEntity) {
    logTenQsos();
    frmDIPLOM* w = openAwards();
    click(w->cmbUsl);
    // A click in the entity list adds its prefix only while "DXCC" is chosen.
    clickEntry(w->DBList3, "F");
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_EQ(w->TGOR->text(), "FRANCE");
    EXPECT_EQ(listEntries(w->DBList5), QStringList({"F5XX"}));
    click(w->opWyb[1]);
    clickEntry(w->DBList3, "DL");
    ASSERT_EQ(w->List1->count(), 1);
    // "QQ" names no entity: it must not claim the QSO without a country.
    type(w->txtWybor, QStringLiteral("QQ\r"));
    click(w->cmbWybor);
    EXPECT_EQ(application(), QStringList({"DL1AA|01.02.03|12:01|14||GERMANY|"}));
}

TEST_F(AwardApplicationTest, DistrictKeyListsBothFormsOfRussianCalls) {
    logTenQsos();
    frmDIPLOM* w = openAwards();
    click(w->cmbdxcc);
    EXPECT_EQ(w->cmbdxcc->text(), "Россия");
    EXPECT_TRUE(w->DBList4->isVisible());
    EXPECT_FALSE(w->DBList3->isVisible());
    clickEntry(w->DBList4, "3A");
    EXPECT_EQ(listEntries(w->DBList5), QStringList({"R3AX", "UA3AX"}));
    EXPECT_EQ(w->TGOR->text(), "Москва");
    click(w->cmbdxcc);
    EXPECT_EQ(w->cmbdxcc->text(), "DXCC");
    EXPECT_TRUE(w->DBList3->isVisible());
}

TEST_F(AwardApplicationTest, BlankButtonShowsThePrintWindow) {
    frmDIPLOM* w = openAwards();
    click(w->cmbblanc);
    EXPECT_NE(forms.find<frmdipin>(), nullptr);
}

// The callbook town of the call chosen: stored when another call is chosen, kept with its call
// while it cannot be; a call without a callbook record gets one.
TEST_F(AwardApplicationTest, TownTypedForACallIsKeptUntilStoredOrDropped) {
    const ShortBusyTimeout shortWait;
    logTenQsos();
    const QString callbook = QStringLiteral("dbcalbuk.mdb");
    exec(callbook, "INSERT INTO tblcalbuk (ccall, qth) VALUES ('DL1AA', 'BERLIN')");
    frmDIPLOM* w = openAwards();
    clickEntry(w->DBList5, "DL1AA");
    ASSERT_EQ(w->txtqth->text(), "BERLIN");
    retype(w->txtqth, "BONN");
    {
        HeldWriteLock otherProgram(dir(), callbook);
        dialogs.answerNext(Answer::No);
        clickEntry(w->DBList5, "F5XX");
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !!!");
        EXPECT_EQ(w->DBList5->currentIndex().data().toString(), "DL1AA");
        EXPECT_EQ(w->txtqth->text(), "BONN");
    }
    clickEntry(w->DBList5, "F5XX");
    EXPECT_EQ(w->txtqth->text(), "");
    retype(w->txtqth, "PARIS");
    clickEntry(w->DBList5, "DL1AA");
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(w->txtqth->text(), "BONN");
    EXPECT_EQ(column(callbook, "SELECT ccall || '|' || qth FROM tblcalbuk ORDER BY id"),
              (QStringList{"DL1AA|BONN", "F5XX|PARIS"}));
}

}  // namespace
