/*
 * Tests that the bureau window's card and label buttons, and the award application window, print
 * what the blank and the typed header lines hold. QslPrintTest extends BureauFixture with lookups
 * over the report printer's last document: printed() fetches it, find() and texts() pick text
 * items by exact text or by where their box centre falls, and expectNothingCut compares each
 * text's measured width with its box. Each test fills the log or help database, opens a window,
 * clicks a print button, and then checks both the stored rows and the page layout. Box widths are
 * compared with textWidthMm, so page coordinates are in millimetres.
 */
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "BureauFixture.h"
#include "frmdipin.h"
#include "print/TextWrap.h"

namespace {

using report::TextItem;

// The help database whose tbltitul row keeps the three card lines in contest, adresstrit and ps,
// as the check after the card print shows.
const QString kHelp = QStringLiteral("dbhelp.mdb");

class QslPrintTest : public BureauFixture {
protected:
    // Each print replaces the document this returns, so after a second click it gives the newer
    // one, as the sheet tests rely on.
    const report::Document& printed() {
        EXPECT_TRUE(reportPrinter.lastDocument().has_value());
        return *reportPrinter.lastDocument();
    }
    // Returns only the first item with exactly this text in page order; a text printed twice, such
    // as a band also used elsewhere, finds the earlier one.
    static const TextItem* find(const report::Page& page, const QString& text) {
        for (const TextItem& item : page.items)
            if (item.text == text)
                return &item;
        return nullptr;
    }
    // An item counts for the area by its box centre alone, and the list keeps page item order, so
    // callers can compare it with an expected print order.
    static QStringList texts(const report::Page& page, const QRectF& area) {
        QStringList out;
        for (const TextItem& item : page.items)
            if (area.contains(item.box.center()))
                out << item.text;
        return out;
    }
    // Every item fits its box, so the printer never has to cut one short.
    static void expectNothingCut(const report::Document& doc) {
        for (const report::Page& page : doc.pages)
            for (const TextItem& item : page.items)
                EXPECT_LE(report::textWidthMm(item.text, item.pointSize, item.bold),
                          item.box.width())
                    << item.text.toStdString();
    }
};

// Far wider than one card, so it must wrap over several text items.
const QString kLongLine = QStringLiteral(
    "Operator Ivan, rig FT-1000MP 100 W, antenna 3-element Yagi at 18 m, QTH Tver, locator "
    "KO66, RDA TV-01, member of the Russian Contest Club");

TEST_F(QslPrintTest, CardsOfATwoRowBlankCarryTheQsoTheCardLinesAndTheRoute) {
    // Band texts "7" and "14" are chosen so that ordering them as text gives "14" first.
    exec(kLog,
         "INSERT INTO tbllogTEMP (ccall, ddate, ttime, bband, rsts, mult, CONTR) VALUES "
         "('UA3ABC', '01.02.03', '09:34', '7', '579', 'CW', 'UA3ABC'), "
         "('DL1ABC', '02.02.03', '12:34', '14', '59', 'SSB', 'DL1XYZ')");
    setOwnCall("QX4VL");
    QSLburo* w = open();
    // The sending call as the box shows it, its last key not yet stored.
    w->txtnewcall->setFocus();
    // Five backspaces clear the own call QX4VL; the lower-case call typed after it is shown in
    // upper case.
    type(w->txtnewcall, "\b\b\b\b\bra3xyz");
    ASSERT_EQ(w->txtnewcall->text(), "RA3XYZ");
    retype(w->txtps1, "TNX FER QSO 73");
    retype(w->txtps2, "PSE QSL VIA BURO TNX CARD!");  // longer than the tooltip asks
    w->txtps3->setText(kLongLine);
    // The click itself must store the typed call into dbcontest's tbltit and the three lines into
    // tbltitul, which the checks below read back.
    QTest::mouseClick(w->CMBQSL, Qt::LeftButton);

    EXPECT_EQ(reportPrinter.printCount(), 1);
    EXPECT_EQ(w->reportFile(), ctx.filePath("qsl.rpt"));
    EXPECT_EQ(column(kHelp, "SELECT contest||'|'||adresstrit||'|'||ps FROM tbltitul"),
              QStringList({"TNX FER QSO 73|PSE QSL VIA BURO TNX CARD!|" + kLongLine}));
    EXPECT_EQ(column("dbcontest.mdb", "SELECT ccall FROM tbltit"), QStringList({"RA3XYZ"}));

    const report::Document& doc = printed();
    EXPECT_EQ(doc.orientation, QPageLayout::Landscape);
    ASSERT_EQ(doc.pages.size(), 1u);
    const report::Page& page = doc.pages[0];
    // Each card is headed by the sending station, the worked station under it.
    const TextItem* sender = find(page, "RA3XYZ");
    ASSERT_TRUE(sender);
    // A card is taken as 140 by 90 with the sender call 32 in from its left and 6 down from its
    // top; the second card is the same area shifted 140 to the right, matching the spacing checked
    // below.
    const QRectF card1(sender->box.left() - 32, sender->box.top() - 6, 140, 90);
    const QRectF card2 = card1.translated(140, 0);
    const QStringList one = texts(page, card1);
    const QStringList two = texts(page, card2);
    for (const QStringList& card : {one, two}) {
        ASSERT_GE(card.size(), 4);
        EXPECT_EQ(card.mid(0, 2), QStringList({"From Radio", "RA3XYZ"}));
        EXPECT_EQ(card[2], "To Radio");
    }
    EXPECT_TRUE(sender->bold);
    EXPECT_GE(sender->pointSize, 16);

    // The blank's order: band text "14" before "7"; the second card stands right of the first.
    const TextItem* first = find(page, "DL1ABC");
    const TextItem* second = find(page, "UA3ABC");
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(second->box.left() - first->box.left(), 140, 0.01);
    EXPECT_NEAR(second->box.top(), first->box.top(), 0.01);
    EXPECT_NEAR(first->box.left(), sender->box.left(), 0.01);
    EXPECT_GE(first->box.top(), sender->box.bottom());
    EXPECT_TRUE(first->bold);
    EXPECT_EQ(one[3], "DL1ABC");
    EXPECT_EQ(two[3], "UA3ABC");

    for (const char* text :
         {"To Radio", "Date", "UTC", "MHz", "2-way", "RST", "02.02.03", "12:34", "14", "SSB", "59",
          "TNX FER QSO 73", "PSE QSL VIA BURO TNX CARD!", "QSL via DL1XYZ"})
        EXPECT_TRUE(one.contains(QString::fromUtf8(text))) << text;
    for (const char* text : {"01.02.03", "09:34", "7", "CW", "579", "QSL via UA3ABC"})
        EXPECT_TRUE(two.contains(QString::fromUtf8(text))) << text;

    // The long card line wraps over several lines of the card, whole.
    const int from = static_cast<int>(one.indexOf("PSE QSL VIA BURO TNX CARD!")) + 1;
    const int to = static_cast<int>(one.indexOf("QSL via DL1XYZ"));
    ASSERT_GT(to - from, 1);
    EXPECT_EQ(one.mid(from, to - from).join(' '), kLongLine);
    // No item, wrapped lines included, may spill outside the two cards.
    for (const TextItem& item : page.items)
        EXPECT_TRUE(card1.contains(item.box) || card2.contains(item.box))
            << item.text.toStdString();
    expectNothingCut(doc);
}

TEST_F(QslPrintTest, NoCardIsPrintedWithACallTheOwnStationRowCannotTake) {
    // Kept for the whole test, around the click made while another program holds the database.
    const ShortBusyTimeout shortWait;
    blank("UA3ABC", "7", "01.02.03");
    setOwnCall("QX4VL");
    QSLburo* w = open();
    w->txtnewcall->setFocus();
    type(w->txtnewcall, "\b\b\b\b\bra3xyz");
    {
        // While this lock is held the call cannot be written, so the click must print nothing and
        // show one message; leaving the scope releases the lock before the retry.
        HeldWriteLock otherProgram(dir(), "dbcontest.mdb");
        QTest::mouseClick(w->CMBQSL, Qt::LeftButton);
    }
    EXPECT_EQ(reportPrinter.printCount(), 0);
    ASSERT_EQ(dialogs.messages().size(), 1u);

    // Once the row takes it, the cards go out with the call shown.
    QTest::mouseClick(w->CMBQSL, Qt::LeftButton);
    EXPECT_EQ(reportPrinter.printCount(), 1);
    EXPECT_NE(find(printed().pages[0], "RA3XYZ"), nullptr);
    EXPECT_EQ(column("dbcontest.mdb", "SELECT ccall FROM tbltit"), QStringList({"RA3XYZ"}));
}

TEST_F(QslPrintTest, LabelsShowTheRouteAndTheCallWhenItDiffers) {
    blank("UA3ABC", "7", "01.02.03");
    blank("DL1ABC", "14", "02.02.03", "DL1XYZ");
    QSLburo* w = open();
    // Command2 prints labels: qsl1.rpt in portrait, 70 by 40 each.
    QTest::mouseClick(w->Command2, Qt::LeftButton);

    EXPECT_EQ(w->reportFile(), ctx.filePath("qsl1.rpt"));
    const report::Document& doc = printed();
    EXPECT_EQ(doc.orientation, QPageLayout::Portrait);
    ASSERT_EQ(doc.pages.size(), 1u);
    const report::Page& page = doc.pages[0];
    // The label with a route different from its call shows the route in bold first, then the call;
    // the second label shows only UA3ABC.
    EXPECT_EQ(texts(page, QRectF(0, 0, 70, 40)), QStringList({"DL1XYZ", "DL1ABC"}));
    EXPECT_EQ(texts(page, QRectF(70, 0, 70, 40)), QStringList({"UA3ABC"}));
    EXPECT_TRUE(find(page, "DL1XYZ")->bold);
    expectNothingCut(doc);

    // The cards again from the same blank.
    QTest::mouseClick(w->CMBQSL, Qt::LeftButton);
    // Card printing from the same blank still works after labels and switches back to landscape.
    EXPECT_EQ(printed().orientation, QPageLayout::Landscape);
    EXPECT_EQ(reportPrinter.printCount(), 2);
}

// With 25 blank rows the cards take 7 sheets, so up to four cards fill one; labels take two sheets
// with a single item on the second, so 24 single-text labels fill the first.
TEST_F(QslPrintTest, SheetsFillUpAndAPendingBlankEditIsPrinted) {
    for (int i = 0; i < 25; ++i)
        blank(QStringLiteral("UA3A%1").arg(QChar('A' + i)), "14", "01.02.03");
    QSLburo* w = open();
    // An edit still pending in the blank model must reach the printed card.
    w->blankRows()->setData(w->blankRows()->index(0, 0), "RA9XYZ", Qt::EditRole);
    QTest::mouseClick(w->CMBQSL, Qt::LeftButton);
    EXPECT_EQ(printed().pages.size(), 7u);
    EXPECT_NE(find(printed().pages[0], "RA9XYZ"), nullptr);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(printed().pages.size(), 2u);
    EXPECT_EQ(printed().pages[1].items.size(), 1u);
}

// Opening the window recreates a missing header row; deleting it again before printing checks that
// printing recreates it too and stores the typed line.
TEST_F(QslPrintTest, MissingHeaderRowIsMadeAgainSoCardLinesAreKept) {
    exec(kHelp, "DELETE FROM tbltitul");
    QSLburo* w = open();
    EXPECT_EQ(column(kHelp, "SELECT count(*) FROM tbltitul"), QStringList({"1"}));
    exec(kHelp, "DELETE FROM tbltitul");
    w->txtps1->setText("73 ES DX");
    QTest::mouseClick(w->CMBQSL, Qt::LeftButton);
    EXPECT_EQ(column(kHelp, "SELECT contest FROM tbltitul"), QStringList({"73 ES DX"}));
}

TEST_F(QslPrintTest, PdfOfTheCardsHoldsTheCalls) {
    // The check reads the PDF the report printer wrote, using pdftotext with "-" to send its text
    // to standard output, and is skipped when the tool cannot be found.
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    blank("UA3ABC", "7", "01.02.03");
    blank("DL1ABC", "14", "02.02.03", "DL1XYZ");
    setOwnCall("RA3XYZ");
    QSLburo* w = open();
    QTest::mouseClick(w->CMBQSL, Qt::LeftButton);
    ASSERT_TRUE(dialogs.messages().empty());

    QProcess text;
    text.start(pdftotext, {reportPrinter.pdfPath(), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* call : {"UA3ABC", "DL1ABC", "DL1XYZ", "RA3XYZ"})
        EXPECT_TRUE(out.contains(QLatin1String(call))) << call << "\n" << out.toStdString();
}

// Reuses the print helpers for the award application window, opened through showActive.
class FrmdipinTest : public QslPrintTest {
protected:
    frmdipin* openPrintWindow() { return showActive<frmdipin>(); }
};

TEST_F(FrmdipinTest, PrintStoresTheHeaderAndPrintsTheApplicationByCall) {
    // The help row supplies the applicant's header fields shown in the window; contest is set so
    // the test can check that the card line is left off the application.
    exec(kHelp,
         "UPDATE tbltitul SET contest = 'CARD LINE', ccall = 'UA3QQ', nname = 'Ivan', "
         "ADRESSTR1 = 'Lenina 1', adresgor = 'Tver', adresstran = 'Russia', mod = 'CW', "
         "bband = '14', DDATE = '01.01.2000', wybor = 'YES'");
    exec(kLog,
         "INSERT INTO tbllogTEMP (ccall, ddate, ttime, bband, rsts, CONTR) VALUES "
         "('UA3ABC', '01.02.03', '09:34', '7', '579', 'RUSSIAN'), "
         "('DL1ABC', '02.02.03', '12:34', '14', '59', 'GERMANY')");
    frmdipin* w = openPrintWindow();
    EXPECT_EQ(w->windowTitle(), "Diplom");
    EXPECT_EQ(w->txtccall->text(), "UA3QQ");
    EXPECT_EQ(w->txtadresgor->text(), "Tver");
    EXPECT_EQ(gridColumn(w->DBGrid1, "ccall"), QStringList({"DL1ABC", "UA3ABC"}));

    retype(w->txtaward, "W-100-U");
    // Column 10 of the first blank row is the remark, which must print in the Remark column on
    // DL1ABC's row.
    w->blankRows()->setData(w->blankRows()->index(0, 10), "new one", Qt::EditRole);
    QTest::mouseClick(w->cmbrep, Qt::LeftButton);

    EXPECT_EQ(w->reportFile(), ctx.filePath("diplom.rpt"));
    EXPECT_EQ(column(kHelp, "SELECT award||'|'||contest FROM tbltitul"),
              QStringList({"W-100-U|CARD LINE"}));
    const report::Document& doc = printed();
    ASSERT_EQ(doc.pages.size(), 1u);
    const report::Page& page = doc.pages[0];
    for (const char* text :
         {"W-100-U", "date of basic award", "01.01.2000", "QSL-card enclosed", "YES", "Call",
          "UA3QQ", "Ivan", "Lenina 1", "Tver", "Russia", "Emission", "CW", "Band", "14"})
        EXPECT_NE(find(page, QString::fromUtf8(text)), nullptr) << text;
    EXPECT_EQ(find(page, "CARD LINE"), nullptr);

    // The table: a row per blank row, by call, under the headings.
    const TextItem* heading = find(page, "Remark");
    const TextItem* dl = find(page, "DL1ABC");
    const TextItem* ua = find(page, "UA3ABC");
    ASSERT_TRUE(heading && dl && ua);
    EXPECT_LT(heading->box.top(), dl->box.top());
    EXPECT_LT(dl->box.top(), ua->box.top());
    const TextItem* remark = find(page, "new one");
    ASSERT_NE(remark, nullptr);
    EXPECT_NEAR(remark->box.top(), dl->box.top(), 0.01);
    EXPECT_NEAR(remark->box.left(), heading->box.left(), 0.01);
    EXPECT_NEAR(find(page, "GERMANY")->box.top(), dl->box.top(), 0.01);
    expectNothingCut(doc);

    // What was typed is there when the window opens again.
    w->cmbend->click();
    deleteClosed();
    EXPECT_EQ(openPrintWindow()->txtaward->text(), "W-100-U");
}

TEST_F(FrmdipinTest, LongApplicationsGoOnNextPagesUnderTheHeadings) {
    // Eighty calls are more than one application page holds, so the table continues on a second
    // page.
    for (int i = 0; i < 80; ++i)
        exec(kLog, "INSERT INTO tbllogTEMP (ccall, ddate) VALUES (?, '01.02.03')",
             {QStringLiteral("UA3A%1").arg(i, 2, 10, QChar('0'))});
    frmdipin* w = openPrintWindow();
    QTest::mouseClick(w->cmbrep, Qt::LeftButton);
    const report::Document& doc = printed();
    ASSERT_EQ(doc.pages.size(), 2u);
    // The second page repeats the headings and carries the last call, UA3A79.
    EXPECT_NE(find(doc.pages[1], "Remark"), nullptr);
    EXPECT_NE(find(doc.pages[1], "UA3A79"), nullptr);
    EXPECT_NE(find(doc.pages[1], "2"), nullptr);
}

}  // namespace
