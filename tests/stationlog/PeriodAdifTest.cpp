/*
 * Tests the log window's period frame (`Frexpo`) and the ADIF import window (`frmExpo`). Each test
 * inserts QSOs straight into the log database, then opens the frame from the menu on a given entry
 * date. The frame's buttons show the period in the grid, print it through the report printer, or
 * export it as ADIF files of at most 500 records, named after the own callsign in the program
 * folder. The import fixture writes files into the program folder and passes their paths through
 * scripted file dialogs. The checks compare exact bytes, stored rows and every message shown.
 */
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "Frexpo.h"
#include "LogWindow.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "frmExpo.h"
#include "frmlog.h"
#include "text/TextFile.h"
#include "ui/GridView.h"

namespace {

const QString kLog = QStringLiteral("dbiaru.mdb");
// The journal copy that printing fills before it lays out pages.
const QString kPrint = QStringLiteral("dbprint.mdb");
// The title of both the bad-date and the bad-path refusals.
const QString kErrorTitle = QStringLiteral("Ошибка !!!");

// Positional order is call, date, time, band, sent RST, received RST, mode, name. Most rows give
// only the first three and take the defaults below.
struct Row {
    const char* call;
    const char* date;
    const char* time;
    const char* band = "14";
    const char* rsts = "59";
    const char* rstr = "59";
    const char* mode = "SSB";
    const char* name = "";
};

class PeriodAdifTest : public ProgramFolderTest {
protected:
    // Every row also gets QSLO "q" and CONTR "RUSSIAN". The print test reads these back as the
    // QSL-sent and Country columns.
    void add(const std::vector<Row>& rows) {
        for (const Row& r : rows)
            exec(kLog,
                 QStringLiteral("INSERT INTO TBLLOG1 (ccall, ddate, ttime, bband, rsts, rstr, ps1, "
                                "NNAME, QSLO, CONTR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {r.call, r.date, r.time, r.band, r.rsts, r.rstr, QString::fromUtf8(r.mode),
                  QString::fromUtf8(r.name), QStringLiteral("q"), QStringLiteral("RUSSIAN")});
    }
    // Ten columns are joined by '|' in insertion order, so that one string compares a whole stored
    // row.
    QStringList logRows() {
        return column(kLog, QStringLiteral("SELECT ccall||'|'||ddate||'|'||ttime||'|'||bband||'|'||"
                                           "rsts||'|'||rstr||'|'||ps1||'|'||NNAME||'|'||QTH||'|'||"
                                           "PRF FROM TBLLOG1 ORDER BY id"));
    }

    // The log window with the period frame opened on the entry line's date.
    Frexpo* openPeriod(const QString& entryDate, const QString& ownCall = "QX4VL") {
        // The own call is set before `Form_Activate` and the entry date before the menu opens the
        // frame. The frame starts from both: its dates from the entry date, its path from the own
        // call.
        window = openLogWindow(forms);
        window->entry().txtNcall->setText(ownCall);
        window->Form_Activate();
        window->entry().txtdate->setText(entryDate);
        window->menus().mnuvur->trigger();
        return window->frames().periodFrame;
    }
    static void period(Frexpo* f, const QString& first, const QString& last) {
        f->txtdatmin->setText(first);
        f->txtdatmax->setText(last);
    }
    static QByteArray file(const QString& path) {
        QFile f(path);
        // An unreadable file yields "(missing)" rather than empty bytes, so a comparison with an
        // expected empty or non-empty file still fails visibly.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // The calls of an ADIF file's records, in order.
    static QStringList fileCalls(const QString& path) {
        QStringList calls;
        // Each line starting "<call:" gives the text after '>' up to the first space. For example,
        // "<call:5>QA1BC <rst_sent:2>..." gives QA1BC. This relies on the export writing one
        // record per line.
        for (const QByteArray& line : file(path).split('\n'))
            if (line.startsWith("<call:"))
                calls << QString::fromLatin1(line.mid(line.indexOf('>') + 1).split(' ').first());
        return calls;
    }

    // Set by `openPeriod` or `openImport`, so that tests can reach the grid, menus and entry line.
    frmlog* window = nullptr;
};

TEST_F(PeriodAdifTest, FrameShowsThePeriodInTheGridInDateAndTimeOrder) {
    // The dates are written in mixed forms ("02.06.2002", "1.6.02"), so the period must compare
    // them as dates. In date and time order they run D, A, B, C, E.
    add({{"C", "02.06.2002", "08:00"},
         {"B", "01.06.02", "12:00"},
         {"D", "31.05.02", "23:59"},
         {"A", "1.6.02", "09:30"},
         {"E", "03.06.02", "00:00"}});
    Frexpo* f = openPeriod("01.06.02");
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(f->title(), "Вывод QSO за период");
    EXPECT_EQ(f->txtdatmin->text(), "01.06.02");
    EXPECT_EQ(f->txtdatmax->text(), "01.06.02");
    EXPECT_EQ(focused(), f->txtdatmin);

    const struct {
        const char* first;
        const char* last;
        QStringList calls;
    } cases[] = {
        {"01.06.02", "01.06.02", {"A", "B"}},
        {"01.06.02", "02.06.02", {"A", "B", "C"}},
        {"01.01.1990", "31.12.2029", {"D", "A", "B", "C", "E"}},  // scanned, not by day
        {"01.07.02", "31.07.02", {}},
        {"02.06.02", "01.06.02", {}},
    };
    // Each case sets both date boxes and clicks the grid button. The grid's call column must then
    // list exactly the expected calls in order. A first date after the last one shows nothing.
    for (const auto& c : cases) {
        period(f, c.first, c.last);
        QTest::mouseClick(f->cmbwtabl, Qt::LeftButton);
        EXPECT_EQ(gridColumn(window->DBGrid2, "ccall"), c.calls) << c.first << "-" << c.last;
    }

    // The menu action toggles the frame. Closing it by the menu or by its close button puts focus
    // back on the call box.
    window->menus().mnuvur->trigger();
    EXPECT_TRUE(f->isHidden());
    EXPECT_EQ(focused(), window->entry().txtcall);
    window->menus().mnuvur->trigger();
    EXPECT_TRUE(f->isVisible());
    f->txtdatmin->setFocus();
    QTest::mouseClick(f->cmbzakr, Qt::LeftButton);
    EXPECT_TRUE(f->isHidden());
    EXPECT_EQ(focused(), window->entry().txtcall);
}

TEST_F(PeriodAdifTest, ExportWritesThePeriodAndNeverChangesTheLog) {
    // RA3AA has band 18, RST "599001"/"5990" and no mode. It is written as 17M, 599/599 and CW.
    // Band 144 becomes 2M and "1405" stays 1405. R1A falls outside the period.
    add({{"RA3AA", "01.06.02", "12:34", "18", "599001", "5990", ""},
         {"QA1BC", "01.06.02", "12:34", "14", "59", "57", ""},
         {"UA9X", "01.06.02", "1405", "144", "59", "59", "ТЛФ"},
         {"R1A", "02.06.02", "00:00"}});
    const QStringList before = logRows();
    Frexpo* f = openPeriod("01.06.02");
    EXPECT_EQ(f->txtput->text(), QDir::toNativeSeparators(dir() + "/QX4VL"));
    QTest::mouseClick(f->cbmotchet, Qt::LeftButton);

    // QA1BC comes before RA3AA, the reverse of insertion, although both share date and time.
    QByteArray expected =
        "<adif_ver:3>1.0<eoh>\r\n"
        "<call:5>QA1BC <rst_sent:2>59 <rst_rcvd:2>57 <mode:3>SSB <band:3>20M "
        "<qso_date:8:d>20020601 <time_on:4>1234<eor>\r\n"
        "<call:5>RA3AA <rst_sent:3>599 <rst_rcvd:3>599 <mode:2>CW <band:3>17M "
        "<qso_date:8:d>20020601 <time_on:4>1234<eor>\r\n"
        "<call:4>UA9X <rst_sent:2>59 <rst_rcvd:2>59 <mode:3>";
    // The Cyrillic mode is written as cp1251 bytes, one per letter. That is why its length tag
    // reads 3.
    expected += textfile::encode(QStringLiteral("ТЛФ"), textfile::Codepage::Cp1251);
    expected += " <band:2>2M <qso_date:8:d>20020601 <time_on:4>1405<eor>\r\n";
    EXPECT_EQ(file(f->txtput->text()), expected);
    EXPECT_EQ(logRows(), before);
    EXPECT_TRUE(dialogs.messages().empty());
}

// Control characters in a stored QSO stay out of the export: one line per record, and each
// length counts what is written.
TEST_F(PeriodAdifTest, ControlCharactersInTheLogSplitNoRecord) {
    // Tabs and line breaks are dropped from every field. "UA3\tAB\r\nC" becomes UA3ABC with length
    // 6, "1\t4" becomes band 14 (20M), and "599\r" becomes 599.
    add({{"UA3\tAB\r\nC", "01.06.02", "12:34\n", "1\t4", "5\t9", "5\r\n7", "S\nSB"},
         {"R1A", "01.06.02", "12:35", "7", "599\r", "599", "CW"}});
    Frexpo* f = openPeriod("01.06.02");
    QTest::mouseClick(f->cbmotchet, Qt::LeftButton);
    EXPECT_EQ(file(f->txtput->text()),
              "<adif_ver:3>1.0<eoh>\r\n"
              "<call:6>UA3ABC <rst_sent:2>59 <rst_rcvd:2>57 <mode:3>SSB <band:3>20M "
              "<qso_date:8:d>20020601 <time_on:4>1234<eor>\r\n"
              "<call:3>R1A <rst_sent:3>599 <rst_rcvd:3>599 <mode:2>CW <band:3>40M "
              "<qso_date:8:d>20020601 <time_on:4>1235<eor>\r\n");
    EXPECT_TRUE(dialogs.messages().empty());
}

// 1001 QSOs make three files. The first has the own call's name, the next two carry prefixes "1_"
// and "2_", and no "3_" file may appear. The zero-padded calls make the expected first call of
// each block easy to name.
TEST_F(PeriodAdifTest, ExportOfMoreThanFiveHundredQsosWritesEveryBlock) {
    std::vector<QByteArray> calls;
    for (int i = 0; i < 1001; ++i)
        calls.push_back(QStringLiteral("R%1A").arg(i, 4, 10, QLatin1Char('0')).toLatin1());
    std::vector<Row> rows;
    for (const QByteArray& c : calls)
        rows.push_back({c.constData(), "01.06.02", "12:00"});
    add(rows);
    Frexpo* f = openPeriod("01.06.02", "RA3ABC");
    QTest::mouseClick(f->cbmotchet, Qt::LeftButton);
    const QStringList first = fileCalls(dir() + "/RA3ABC");
    const QStringList second = fileCalls(dir() + "/1_RA3ABC");
    const QStringList third = fileCalls(dir() + "/2_RA3ABC");
    ASSERT_EQ(first.size(), 500);
    ASSERT_EQ(second.size(), 500);
    ASSERT_EQ(third.size(), 1);
    EXPECT_EQ(first.first(), "R0000A");
    EXPECT_EQ(second.first(), "R0500A");
    EXPECT_EQ(third.first(), "R1000A");
    EXPECT_FALSE(QFile::exists(dir() + "/3_RA3ABC"));
}

// The contest loggers' reports have the export's name in the same folder: the export asks before
// it replaces one, or any file it did not write itself in this run.
TEST_F(PeriodAdifTest, ExportAsksBeforeReplacingAReportOfAnotherProgram) {
    add({{"RA3AA", "01.06.02", "12:34"}, {"QA1BC", "01.06.02", "12:35"}});
    const QByteArray cabrillo = "START-OF-LOG: 2.0\r\nCALLSIGN: QX4VL\r\nEND-OF-LOG:\r\n";
    const auto writeFile = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const auto expectQuestion = [this](const QString& files) {
        const auto shown = dialogs.messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, files);
        EXPECT_EQ(shown[0].title, "Сохранение данных");
        EXPECT_EQ(shown[0].buttons, Dialogs::Buttons::YesNo);
    };
    // The default export path is this same name, so the pre-written Cabrillo file sits exactly
    // where the export would write.
    const QString report = dir() + "/QX4VL";
    writeFile(report, cabrillo);
    Frexpo* f = openPeriod("01.06.02");

    // No keeps the foreign file byte for byte.
    dialogs.answerNext(Dialogs::Answer::No);
    QTest::mouseClick(f->cbmotchet, Qt::LeftButton);
    expectQuestion("Заменить файл " + QDir::toNativeSeparators(report) + " ?");
    EXPECT_EQ(file(report), cabrillo);

    dialogs.clear();
    dialogs.answerNext(Dialogs::Answer::Yes);
    // Yes replaces it with the two QSOs of the period.
    QTest::mouseClick(f->cbmotchet, Qt::LeftButton);
    expectQuestion("Заменить файл " + QDir::toNativeSeparators(report) + " ?");
    EXPECT_EQ(fileCalls(report), (QStringList{"RA3AA", "QA1BC"}));

    // Its own file, written again in the same run.
    add({{"R1A", "01.06.02", "12:36"}});
    dialogs.clear();
    // With a third QSO added, the second export in the same run rewrites its own file without
    // asking.
    QTest::mouseClick(f->cbmotchet, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(fileCalls(report).size(), 3);

    // A path chosen with "Выбрать путь": its dialog asked about the file there already.
    const QString chosen = dir() + "/chosen";
    writeFile(chosen, cabrillo);
    // The scripted save dialog returns the pre-written path. Choosing a path there counts as
    // asking, so the export writes over it silently.
    dialogs.textNext(chosen);
    QTest::mouseClick(f->cmbput, Qt::LeftButton);
    dialogs.clear();
    QTest::mouseClick(f->cbmotchet, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(fileCalls(chosen).size(), 3);

    // The blocks of a long export and those an earlier export left are asked about once.
    std::vector<QByteArray> calls;
    // 501 QSOs on 02.06 fill the report and "1_QX4VL". The "2_QX4VL" file is pre-written as if
    // left by an earlier, longer export.
    for (int i = 0; i < 501; ++i)
        calls.push_back(QStringLiteral("R%1B").arg(i, 4, 10, QLatin1Char('0')).toLatin1());
    std::vector<Row> rows;
    for (const QByteArray& c : calls)
        rows.push_back({c.constData(), "02.06.02", "12:00"});
    add(rows);
    const QStringList blocks = {report, dir() + "/1_QX4VL", dir() + "/2_QX4VL"};
    for (const QString& block : blocks)
        writeFile(block, cabrillo);
    // The path box is reset from the chosen file back to the own-call default.
    f->setDefaultPath();
    period(f, "02.06.02", "02.06.02");
    QStringList native;
    for (const QString& block : blocks)
        native << QDir::toNativeSeparators(block);
    dialogs.clear();
    dialogs.answerNext(Dialogs::Answer::No);
    QTest::mouseClick(f->cbmotchet, Qt::LeftButton);
    // One question lists all three files, joined by ", " with the plural wording. No leaves all
    // three untouched.
    expectQuestion("Заменить файлы " + native.join(", ") + " ?");
    for (const QString& block : blocks)
        EXPECT_EQ(file(block), cabrillo) << block.toStdString();

    dialogs.clear();
    dialogs.answerNext(Dialogs::Answer::Yes);
    QTest::mouseClick(f->cbmotchet, Qt::LeftButton);
    expectQuestion("Заменить файлы " + native.join(", ") + " ?");
    // After Yes, the blocks hold 500 and 1 QSOs, and the stale third block is removed rather than
    // left behind.
    EXPECT_EQ(fileCalls(blocks[0]).size(), 500);
    EXPECT_EQ(fileCalls(blocks[1]).size(), 1);
    EXPECT_FALSE(QFile::exists(blocks[2]));
}

TEST_F(PeriodAdifTest, RefusalsAndTheirMessages) {
    add({{"RA3AA", "01.06.02", "12:34"}});
    Frexpo* f = openPeriod("01.06.02");
    const QString path = f->txtput->text();
    using Click = QPushButton* Frexpo::*;
    for (Click button : {&Frexpo::cmbwtabl, &Frexpo::cmbpecat, &Frexpo::cbmotchet}) {
        // "32.06.02" is a bad last date and the empty box is a bad first date. Each button must
        // refuse both with one message, without writing a file or printing.
        for (const auto& [first, last] : {std::pair{"1.6.02", "32.06.02"}, {"", "01.06.02"}}) {
            dialogs.clear();
            period(f, first, last);
            QTest::mouseClick(f->*button, Qt::LeftButton);
            const auto messages = dialogs.messages();
            ASSERT_EQ(messages.size(), 1u) << (f->*button)->text().toStdString();
            EXPECT_EQ(messages[0].text, "Неверная дата");
            EXPECT_EQ(messages[0].title, kErrorTitle);
        }
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(reportPrinter.printCount(), 0);

    // Nothing to write: no file and no message.
    dialogs.clear();
    // A period with no QSOs, and then an empty own call, each write no file and show no message.
    period(f, "02.06.02", "30.06.02");
    QTest::mouseClick(f->cbmotchet, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(path));
    period(f, "01.06.02", "01.06.02");
    window->entry().txtNcall->clear();
    QTest::mouseClick(f->cbmotchet, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(dialogs.messages().empty());

    window->entry().txtNcall->setText("QX4VL");
    // A folder that does not exist is refused with "Неверный путь" under the same error title.
    f->txtput->setText(dir() + "/no such folder/QX4VL");
    QTest::mouseClick(f->cbmotchet, Qt::LeftButton);
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Неверный путь");
    EXPECT_EQ(messages[0].title, kErrorTitle);
}

TEST_F(PeriodAdifTest, PathBoxDefaultsToTheOwnCallInTheProgramFolder) {
    Frexpo* f = openPeriod("01.06.02", "R3A/P");
    // The '/' in R3A/P becomes '_' in the default file name.
    const QString fallback = QDir::toNativeSeparators(dir() + "/R3A_P");
    EXPECT_EQ(f->txtput->text(), fallback);

    dialogs.textNext(dir() + "/chosen.adi");
    QTest::mouseClick(f->cmbput, Qt::LeftButton);
    EXPECT_EQ(f->txtput->text(), QDir::toNativeSeparators(dir() + "/chosen.adi"));
    ASSERT_EQ(dialogs.calls().back().kind, ScriptedDialogs::Kind::SaveFile);
    // With no scripted text the save dialog counts as cancelled. The box then returns to the
    // own-call default instead of keeping the previous choice.
    QTest::mouseClick(f->cmbput, Qt::LeftButton);  // cancelled
    EXPECT_EQ(f->txtput->text(), fallback);
}

TEST_F(PeriodAdifTest, PrintFillsTheJournalCopyAndPrintsItsPages) {
    // The old journal row must be gone after printing, so the copy holds only the period.
    exec(kPrint, "INSERT INTO tblprint (ccall, ddate) VALUES ('OLD', '01.01.01')");
    std::vector<Row> rows = {{"B", "01.06.02", "12:00", "7", "59", "57", "SSB", "Иван"},
                             {"A", "1.6.02", "09:30", "14", "599", "579", "CW", ""},
                             {"X", "05.06.02", "09:30"}};
    add(rows);
    Frexpo* f = openPeriod("01.06.02");
    QTest::mouseClick(f->cmbpecat, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().empty());
    // The copy is in date and time order, so A at 09:30 comes before B at 12:00. X on 05.06 is
    // outside the period.
    EXPECT_EQ(column(kPrint, "SELECT ccall||'|'||NNAME||'|'||QSLO FROM tblprint ORDER BY id"),
              (QStringList{"A||q", "B|Иван|q"}));
    ASSERT_EQ(reportPrinter.printCount(), 1);
    EXPECT_TRUE(file(reportPrinter.pdfPath()).startsWith("%PDF"));

    const report::Document& doc = *reportPrinter.lastDocument();
    EXPECT_EQ(doc.orientation, QPageLayout::Landscape);
    ASSERT_EQ(doc.pages.size(), 1u);
    // The items of each line, left to right, lines top to bottom.
    std::map<double, QStringList> lines;
    for (const report::TextItem& item : doc.pages[0].items)
        lines[item.box.top()] << item.text;
    // Each page carries 13 heading items, 13 items per QSO and one page number.
    ASSERT_EQ(lines.size(), 4u);  // headings, two QSOs, page number
    auto line = lines.begin();
    EXPECT_EQ(line->second,
              (QStringList{"Date", "UTC", "MHz", "mode", "Call", "RSTs", "RSTr", "Name", "QTH",
                           "QSL via", "QSL sent", "QSL received", "Country"}));
    EXPECT_EQ((++line)->second, (QStringList{"1.6.02", "09:30", "14", "CW", "A", "599", "579", "",
                                             "", "", "q", "", "RUSSIAN"}));
    EXPECT_EQ((++line)->second, (QStringList{"01.06.02", "12:00", "7", "SSB", "B", "59", "57",
                                             "Иван", "", "", "q", "", "RUSSIAN"}));
    EXPECT_EQ((++line)->second, QStringList{"1"});

    // An empty period prints the headings alone; a long one repeats them on every page.
    period(f, "01.07.02", "01.07.02");
    QTest::mouseClick(f->cmbpecat, Qt::LeftButton);
    EXPECT_TRUE(column(kPrint, "SELECT ccall FROM tblprint").isEmpty());
    ASSERT_EQ(reportPrinter.lastDocument()->pages.size(), 1u);
    // An empty period gives 14 items: the 13 headings and the page number.
    EXPECT_EQ(reportPrinter.lastDocument()->pages[0].items.size(), 14u);

    std::vector<Row> many(80, Row{"M", "10.06.02", "10:00"});
    add(many);
    period(f, "10.06.02", "10.06.02");
    QTest::mouseClick(f->cmbpecat, Qt::LeftButton);
    const auto& pages = reportPrinter.lastDocument()->pages;
    // 80 QSOs need at least three pages. Removing 14 items per page must leave exactly 13 per QSO.
    ASSERT_GE(pages.size(), 3u);
    int qsoItems = 0;
    for (const report::Page& page : pages) {
        EXPECT_EQ(page.items.front().text, "Date");
        qsoItems += static_cast<int>(page.items.size()) - 14;
    }
    EXPECT_EQ(qsoItems, 80 * 13);
}

// Reuses the period fixture's `add` and `logRows`. `import` scripts the file dialog's answer
// before clicking, and `write` puts the bytes into the program folder and returns their path.
class ImportTest : public PeriodAdifTest {
protected:
    frmExpo* openImport() {
        window = openLogWindow(forms);
        window->menus().mnuadex->trigger();
        frmExpo* w = forms.find<frmExpo>();
        EXPECT_NE(w, nullptr);
        return w;
    }
    void import(frmExpo* w, const QString& path) {
        dialogs.textNext(path);
        QTest::mouseClick(w->cmbExpo, Qt::LeftButton);
    }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

TEST_F(ImportTest, OwnExportComesBackAsItWasWritten) {
    // This round trip is the export above read back in. RST "599001" comes back as 599, "1405" as
    // 14:05, and band "1,8" stays as it is. PRF reads VLL here.
    add({{"RA3AA", "01.06.02", "12:34", "18", "599001", "579", ""},
         {"QA1BC", "01.06.02", "1405", "1,8", "59", "57", "ТЛФ"},
         {"UA9X", "01.06.02", "23:59", "430", "", "", "FM"}});
    Frexpo* f = openPeriod("01.06.02", "QX4VLL");
    QTest::mouseClick(f->cbmotchet, Qt::LeftButton);
    exec(kLog, "DELETE FROM TBLLOG1");

    frmExpo* w = openImport();
    EXPECT_EQ(w->windowTitle(), "Импорт из Adif файлов");
    import(w, dir() + "/QX4VLL");
    EXPECT_TRUE(dialogs.messages().empty());
    // The count box shows how many QSOs the import stored.
    EXPECT_EQ(w->txtkol->text(), "3");
    // In the export's order: date, then the time text ("12:34" before "1405").
    EXPECT_EQ(logRows(), (QStringList{"RA3AA|01.06.02|12:34|18|599|579|CW|||VLL",
                                      "QA1BC|01.06.02|14:05|1,8|59|57|ТЛФ|||VLL",
                                      "UA9X|01.06.02|23:59|430|||FM|||VLL"}));
    // No check for QSOs already there: a second import adds them again.
    import(w, dir() + "/QX4VLL");
    EXPECT_EQ(logRows().size(), 6);
}

// The foreign file mixes upper- and lower-case tags. Its call is cut to 14 characters, OLIVIA to
// 5, and QTH to 15. NAME is used and MY_NAME is not. 20240310/140559 becomes 10.03.24 and 14:05.
// The impossible 20240230 leaves the date empty. Frequency 432.100 becomes band 432.1. R2AA's 70cm
// becomes 430. The record without a call stores nothing.
TEST_F(ImportTest, FilesOfOtherProgramsImport) {
    const struct {
        const char* file;
        QByteArray data;
        QStringList rows;
    } cases[] = {
        {"foreign.adi",
         "ADIF export\r\n<ADIF_VER:5>3.1.4<EOH>\r\n"
         "<CALL:15>RA3AAAAAAAAAAAA <QSO_DATE:8:D>20240310\r\n<TIME_ON:6>140559 <BAND:3>20m\r\n"
         "<MODE:6>OLIVIA <RST_SENT:3>599 <RST_RCVD:3>579 <MY_NAME:4>Ivan <NAME:4>Petr\r\n"
         "<QTH:16>Sankt-Peterburg! <EOR>\r\n"
         "<call:4>R1AA <freq:7>432.100 <qso_date:8>20240230 <time_on:4>0905 <eor>\r\n"
         "<call:4>R2AA <band:4>70cm <freq:6>432.10 <eor>\r\n"
         "<qso_date:8>20240310 <eor>\r\n",
         {"RA3AAAAAAAAAAA|10.03.24|14:05|14|599|579|OLIVI|Petr|Sankt-Peterburg|adi",
          "R1AA||09:05|432.1||||||adi", "R2AA|||430||||||adi"}},
        // UTF-8, lengths in bytes; the log's cuts count characters.
        {"bytes.adi",
         QStringLiteral("<adif_ver:5>3.1.4<eoh>\r\n"
                        "<call:5>DL1AB <band:3>20m <name:5>Jörg <qth:8>München <eor>\r\n"
                        "<call:5>UA9AA <name:8>Олег <qth:30>Санкт-Петербург! <eor>\r\n")
             .toUtf8(),
         {"DL1AB|||14||||Jörg|München|adi", "UA9AA|||||||Олег|Санкт-Петербург|adi"}},
        {"chars.adi",
         QStringLiteral("<adif_ver:5>3.1.4<eoh>\r\n"
                        "<call:5>DL1AB <band:3>20m <name:4>Jörg <qth:7>München <eor>\r\n"
                        "<call:5>UA9AA <name:4>Олег <qth:16>Санкт-Петербург! <eor>\r\n")
             .toUtf8(),
         {"DL1AB|||14||||Jörg|München|adi", "UA9AA|||||||Олег|Санкт-Петербург|adi"}},
        {"cp1251.adi",
         "<call:5>UA9AA <name:4>" +
             textfile::encode(QStringLiteral("Пётр <qth:4>Омск"), textfile::Codepage::Cp1251) +
             "<eor>\r\n",
         {"UA9AA|||||||Пётр|Омск|adi"}},
    };
    // One import window serves every case. The log is emptied before each file.
    frmExpo* w = openImport();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        exec(kLog, "DELETE FROM TBLLOG1");
        import(w, write(c.file, c.data));
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_EQ(w->txtkol->text(), QString::number(c.rows.size()));
        EXPECT_EQ(logRows(), c.rows);
    }
}

// With no scripted path, the file dialog is cancelled: no message and no rows.
TEST_F(ImportTest, ErrorsKeepWhatWasStoredAndCancelDoesNothing) {
    frmExpo* w = openImport();
    QTest::mouseClick(w->cmbExpo, Qt::LeftButton);  // dialog cancelled
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(logRows().isEmpty());

    // "bad length" has a non-numeric length and "truncated" ends inside a value. Both keep only
    // R1AA, show one untitled message and leave the count box empty. An empty file stores nothing,
    // shows nothing and counts 0.
    const struct {
        const char* file;
        QByteArray data;
        QStringList stored;
        bool error;
        const char* count;
    } cases[] = {
        {"bad length",
         "<call:4>R1AA<eor>\n<call:x>R2AA<eor>\n<call:4>R3AA<eor>\n",
         {"R1AA"},
         true,
         ""},
        {"truncated", "<call:4>R1AA<eor>\n<call:4>R2AA <mode:2>C", {"R1AA"}, true, ""},
        {"empty", "", {}, false, "0"},
        // A name longer than its value: JA1ZZ is not merged into Bob's QSO.
        {"value past its record",
         "<call:4>R1AA<eor>\r\n<call:5>DL1AB <name:10>Bob <eor>\r\n<call:5>JA1ZZ <eor>\r\n",
         {"R1AA"},
         true,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        exec(kLog, "DELETE FROM TBLLOG1");
        dialogs.clear();
        w->txtkol->clear();
        import(w, write(c.file, c.data));
        QStringList calls;
        for (const QString& row : logRows())
            calls << row.section('|', 0, 0);
        EXPECT_EQ(calls, c.stored);
        // No stored field may contain the end-of-record tag, which would mean a value ran into the
        // next record.
        EXPECT_FALSE(logRows().join('|').contains("<eor>", Qt::CaseInsensitive));
        EXPECT_EQ(dialogs.messages().size(), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_EQ(dialogs.messages()[0].title, "");
        }
        EXPECT_EQ(w->txtkol->text(), c.count);
    }

    dialogs.clear();
    import(w, dir() + "/missing");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains("missing"));
}

}  // namespace
