/*
 * Tests for the report files the otchet window writes into the folder in txtput: the Cabrillo log
 * and the ADIF file, both named after the own call, the fixed-column .LOG and the .SUM summary.
 * Each test fills the tbltit heading and tbllog QSOs, clicks one writer and compares the bytes
 * written, which are cp1251 text with CRLF line ends. A file this run has not written is replaced
 * only after a Yes/No question, checked by expectReplaceQuestion. Writer errors show a message
 * titled "Ошибка !!!" and leave any earlier file as it was.
 */
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "FileOpenWatch.h"
#include "FileSizeLimit.h"
#include "ReportLines.h"
#include "ReportsFixture.h"
#include "WindowTesting.h"
#include "otchet.h"

namespace {

class ReportFilesTest : public ReportsTest {
protected:
    // Fills the heading row that the Cabrillo and summary headers are built from. The call given
    // here names the files: UA3ABC, UA3ABC.LOG and UA3ABC.SUM.
    otchet* open(const QString& kind, const QString& call = "UA3ABC") {
        exec(kContest,
             "UPDATE tbltit SET ccall = ?, contest = 'Чемпионат России', podgrup = 'SO', "
             "nname = 'Иван', ADRESSTRIT = 'Lenina 1', adregor = 'Tver', adresstran = 'Russia'",
             {call});
        forms.setTag("otchet", kind);
        otchet* w = showActive<otchet>();
        w->txtput->setText(dir());
        return w;
    }

    // The question asked before a report replaces a file it may not replace silently.
    QString replaceQuestion(const QString& name) const {
        // The path in the question uses the platform's native separators.
        return "Заменить файл " + QDir::toNativeSeparators(path(name)) + " ?";
    }
    // The question must be the only message shown, with Yes and No buttons.
    void expectReplaceQuestion(const QString& name) {
        const auto shown = dialogs.messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, replaceQuestion(name));
        EXPECT_EQ(shown[0].title, "Сохранение данных");
        EXPECT_EQ(shown[0].buttons, Dialogs::Buttons::YesNo);
    }

    // Every report line ends in CRLF, so splitting leaves an empty last piece, which is removed.
    // An empty file gives [""] after the split and so an empty list.
    static QStringList lines(const QByteArray& bytes) {
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
        QStringList out = textfile::decode(bytes, textfile::Codepage::Cp1251).split("\r\n");
        out.removeLast();
        return out;
    }
};

// Four QSOs out of order. The Cabrillo log sorts them by date and time, so 05.03 23:59 comes
// first. Of the two at 06.03 10:00, SM3C (sent 001) comes before DL1A (sent 002). The row with the
// date "bad" is written as is and comes last.
TEST_F(ReportFilesTest, CabrilloLogInDateTimeAndExchangeOrder) {
    addQso({.ccall = "DL1A",
            .ddate = "06.03.24",
            .ttime = "10:00",
            .bband = "14",
            .ps1 = "CW",
            .rsts1 = "599",
            .rsts2 = "002",
            .rstr1 = "599",
            .rstr2 = "15",
            .point = "3"});
    addQso({.ccall = "LATE", .ddate = "bad", .ttime = "00:00", .bband = "21", .ps1 = "CW"});
    addQso({.ccall = "OH2B",
            .ddate = "05.03.24",
            .ttime = "23:59",
            .bband = "7",
            .ps1 = "SSB",
            .rsts1 = "59",
            .rsts2 = "001",
            .rstr1 = "59",
            .rstr2 = "16"});
    addQso({.ccall = "SM3C",
            .ddate = "06.03.24",
            .ttime = "10:00",
            .bband = "14",
            .ps1 = "CW",
            .rsts1 = "599",
            .rsts2 = "001",
            .rstr1 = "599",
            .rstr2 = "14",
            .point = "2"});
    otchet* w = open("");
    w->Ccabrila_Click();
    EXPECT_TRUE(dialogs.messages().empty());
    // The folder box gets a trailing slash added.
    EXPECT_EQ(w->txtput->text(), dir() + "/");

    const QStringList written = lines(bytes(path("UA3ABC")));
    // 13 heading lines, four QSO lines and END-OF-LOG make 18.
    ASSERT_EQ(written.size(), 18);
    EXPECT_EQ(written.mid(0, 13),
              (QStringList{"START-OF-LOG: 2.0", "ARRL-SECTION: DX", "CONTEST: ARRL-DX-CW",
                           "CALLSIGN: UA3ABC", "CATEGORY: SINGLE-OP ALL LOW", "CLAIMED-SCORE: 0",
                           "OPERATORS: UA3ABC", "NAME: Иван", "ADDRESS: Lenina 1", "ADDRESS: Tver",
                           "ADDRESS: Russia", "CLUB: ", "SOAPBOX: This contest was hard work."}));
    // The band in MHz becomes kHz (7 to 7000) and SSB is written as PH.
    EXPECT_EQ(written[13],
              "QSO:  7000 PH 2024-03-05 2359 UA3ABC        59  001    OH2B          59  16     ");
    EXPECT_EQ(written[14],
              "QSO: 14000 CW 2024-03-06 1000 UA3ABC        599 001    SM3C          599 14     ");
    // The worked call starts at offset 55 of a QSO line.
    EXPECT_EQ(written[15].mid(55, 4), "DL1A");
    EXPECT_EQ(written[16],
              "QSO: 21000 CW bad        0000 UA3ABC                   LATE                   ");
    EXPECT_EQ(written[17], "END-OF-LOG:");
}

// Control characters in stored values and in the heading never split a line of a report file:
// every writer gives exactly its lines, the fixed columns stay in place and each ADIF length
// counts the bytes written.
TEST_F(ReportFilesTest, ControlCharactersInValuesSplitNoLine) {
    const QString nul(QChar(0));
    // Tab, NUL, CR and LF are put into every field of one QSO and into three heading boxes.
    const QString breaks = "\t" + nul + "\r\n";
    addQso({.ccall = "DL1" + breaks + "A",
            .ddate = "06.03.24" + breaks,
            .ttime = "10:00\r",
            .bband = "1\n4",
            .ps1 = "C\tW",
            .rsts1 = "5\n99",
            .rsts2 = "0\r01",
            .rstr1 = "599" + nul,
            .rstr2 = "1\t5",
            .mult = "D\nL",
            .ps = "1\r4",
            .point = "3\n",
            .point2 = "\t",
            .rsts = "59\r\n9",
            .rstr = "599\t"});
    addQso({.ccall = "OH2B",
            .ddate = "05.03.24",
            .ttime = "23:59",
            .bband = "7",
            .ps1 = "CW",
            .rsts1 = "599",
            .rsts2 = "002",
            .rstr1 = "599",
            .rstr2 = "16",
            .rsts = "599",
            .rstr = "599"});
    otchet* w = open("");
    w->tname->setText("Иван\r\nIvan");
    w->tadres->setText(breaks);
    w->Text4->setText("06.03.24\n");
    // Rejects any line holding a character below 0x20.
    const auto safeLines = [](const QStringList& lines) {
        for (const QString& line : lines)
            for (const QChar c : line)
                if (c.unicode() < 0x20)
                    return false;
        return true;
    };

    w->Ccabrila_Click();
    QStringList written = lines(bytes(path("UA3ABC")));
    // 13 heading lines, two QSO lines and END-OF-LOG: the line breaks inside the values added no
    // lines.
    ASSERT_EQ(written.size(), 13 + 2 + 1);
    EXPECT_TRUE(safeLines(written));
    // The CRLF typed into the name is dropped, not replaced, which gives "ИванIvan".
    EXPECT_EQ(written[7], "NAME: ИванIvan");
    EXPECT_EQ(written[14],
              "QSO: 14000 CW 2024-03-06 1000 UA3ABC        599 001    DL1A          599 15     ");

    w->cmbreport_Click();
    written = lines(bytes(path("UA3ABC.LOG")));
    ASSERT_EQ(written.size(), 1 + 2);
    EXPECT_TRUE(safeLines(written));
    // Each fixed-column line keeps its 85 characters once the control characters are removed.
    EXPECT_EQ(written[2].size(), 85);
    EXPECT_EQ(written[2].left(34), "2024-03-06 1000 14   DL1A         ");

    w->cmbtit_Click();
    written = lines(bytes(path("UA3ABC.SUM")));
    ASSERT_EQ(written.size(), 20);
    EXPECT_TRUE(safeLines(written));
    EXPECT_EQ(written[1], "Date :06.03.24");

    ASSERT_TRUE(QFile::remove(path("UA3ABC")));  // moved away: the ADIF file has its name
    w->cmbAdif_Click();
    written = lines(bytes(path("UA3ABC")));
    ASSERT_EQ(written.size(), 1 + 2);
    // The lengths count what is written after removal: "C\tW" becomes CW with length 2 and "1\n4"
    // becomes band 14, written as 20M.
    EXPECT_EQ(written[2],
              "<call:4>DL1A <rst_sent:3>599 <rst_rcvd:3>599 <mode:2>CW <band:3>20M "
              "<qso_date:8:d>20240306 <time_on:4>1000<eor>");
    EXPECT_TRUE(dialogs.messages().empty());
}

// A file from before this run is replaced only after Yes, and an empty log gives a Cabrillo file
// of zero bytes, with no heading either.
TEST_F(ReportFilesTest, EmptyLogLeavesAnEmptyCabrilloFile) {
    QFile old(path("UA3ABC"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old ADIF export\r\n");
    old.close();
    otchet* w = open("");
    dialogs.answerNext(Dialogs::Answer::Yes);  // the earlier file is not this run's
    w->Ccabrila_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, replaceQuestion("UA3ABC"));
    EXPECT_TRUE(QFileInfo::exists(path("UA3ABC")));
    EXPECT_EQ(bytes(path("UA3ABC")), QByteArray());
}

// The ADIF file has a one-line header and QSOs in date order; the row without a call is left out.
TEST_F(ReportFilesTest, ContestAdifWritesMarkersAndStoredModeInReportOrder) {
    addQso({.ccall = "DL1AB",
            .ddate = "06.03.24",
            .ttime = "10:00",
            .bband = "14",
            .ps1 = "CW",
            .rsts1 = "579",
            .rstr1 = "559",
            .rsts = "599",
            .rstr = "599"});
    addQso({.ddate = "05.03.24", .ttime = "09:00", .bband = "7", .ps1 = "CW"});  // no call
    addQso({.ccall = "OH2B",
            .ddate = "05.03.24",
            .ttime = "23:59",
            .bband = "432",
            .ps1 = "SSB",
            .rsts1 = "57",
            .rsts = "59",
            .rstr = "59"});
    otchet* w = open("");
    w->cmbAdif_Click();
    EXPECT_TRUE(dialogs.messages().empty());
    // RST comes from rsts and rstr, so DL1AB shows 599 and not the 579 in rsts1. Band 432 is
    // written as 70CM.
    EXPECT_EQ(bytes(path("UA3ABC")),
              QByteArray("<adif_ver:3>1.0<eoh>\r\n"
                         "<call:4>OH2B <rst_sent:2>59 <rst_rcvd:2>59 <mode:3>SSB <band:4>70CM "
                         "<qso_date:8:d>20240305 <time_on:4>2359<eor>\r\n"
                         "<call:5>DL1AB <rst_sent:3>599 <rst_rcvd:3>599 <mode:2>CW <band:3>20M "
                         "<qso_date:8:d>20240306 <time_on:4>1000<eor>\r\n"));
    const QByteArray before = bytes(path("UA3ABC"));
    w->Ccabrila_Click();  // the Cabrillo file has the same name and, answered Yes, replaces it
    EXPECT_TRUE(bytes(path("UA3ABC")).startsWith("START-OF-LOG"));
    EXPECT_NE(bytes(path("UA3ABC")), before);
}

// Unlike the Cabrillo log, the ADIF file of an empty log still has its header line.
TEST_F(ReportFilesTest, ContestAdifOfAnEmptyLogIsTheHeaderAlone) {
    otchet* w = open("");
    w->cmbAdif_Click();
    EXPECT_EQ(bytes(path("UA3ABC")), QByteArray("<adif_ver:3>1.0<eoh>\r\n"));
}

// The Cabrillo log and the ADIF file are both named after the own callsign: neither replaces the
// other's file without a question, and No keeps the finished report whole.
TEST_F(ReportFilesTest, OneCallFileReplacesTheOtherOnlyAfterAQuestion) {
    // The Cabrillo log is written first in this run, so it asks nothing.
    addQso({.ccall = "DL1A", .ddate = "05.03.24", .ttime = "12:00", .bband = "14", .ps1 = "CW"});
    otchet* w = open("");
    w->Ccabrila_Click();
    const QByteArray cabrillo = bytes(path("UA3ABC"));
    ASSERT_TRUE(cabrillo.startsWith("START-OF-LOG"));
    EXPECT_TRUE(dialogs.messages().empty());

    // The ADIF file was not what wrote UA3ABC, so it asks, and No keeps the Cabrillo log byte for
    // byte.
    dialogs.answerNext(Dialogs::Answer::No);
    w->cmbAdif_Click();
    expectReplaceQuestion("UA3ABC");
    EXPECT_EQ(bytes(path("UA3ABC")), cabrillo);

    // The Cabrillo log again in the same run, from the window opened anew: its own file.
    closeOpenForms();
    addQso({.ccall = "OH2B", .ddate = "05.03.24", .ttime = "12:01", .bband = "7", .ps1 = "CW"});
    w = open("");
    dialogs.clear();
    w->Ccabrila_Click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(bytes(path("UA3ABC")).contains("OH2B"));

    dialogs.answerNext(Dialogs::Answer::Yes);
    w->cmbAdif_Click();
    expectReplaceQuestion("UA3ABC");
    EXPECT_TRUE(bytes(path("UA3ABC")).startsWith("<adif_ver:3>1.0<eoh>"));

    // The file is the ADIF file's now: the ADIF file again asks nothing, the Cabrillo log asks.
    dialogs.clear();
    w->cmbAdif_Click();
    EXPECT_TRUE(dialogs.messages().empty());
    const QByteArray adif = bytes(path("UA3ABC"));
    dialogs.answerNext(Dialogs::Answer::No);
    w->Ccabrila_Click();
    expectReplaceQuestion("UA3ABC");
    EXPECT_EQ(bytes(path("UA3ABC")), adif);
}

// All four reports share their folder with the other logger's, under the same names: a file this
// run did not write is replaced only after a question. After "В журнал" empties the contest log,
// writing a report again would lose the finished one.
TEST_F(ReportFilesTest, AnEmptyReportAsksBeforeReplacingOneWithQsos) {
    using Click = void (otchet::*)();
    // The four writers and, for each, a text found only in a report that holds the QSO. For the
    // summary that text is its total line.
    const struct {
        Click click;
        QString name;
        QByteArray qsoMark;  // what only the report with the QSO holds
    } writers[] = {{&otchet::Ccabrila_Click, "UA3ABC", "DL1A"},
                   {&otchet::cmbAdif_Click, "UA3ABC", "DL1A"},
                   {&otchet::cmbreport_Click, "UA3ABC.LOG", "DL1A"},
                   {&otchet::cmbtit_Click, "UA3ABC.SUM", "Total 1 "}};
    for (const auto& [click, name, qsoMark] : writers) {
        SCOPED_TRACE(name.toStdString() + " " + qsoMark.toStdString());
        // Stands for a file left by the other logger, which each pass replaces only after Yes.
        const QByteArray anothers = "the other logger's report\r\n";
        QFile other(path(name));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write(anothers);
        other.close();
        // The log holds a single QSO, so the finished report can be told apart from an empty one.
        exec(kContest, "DELETE FROM tbllog");
        addQso({.ccall = "DL1A", .ddate = "05.03.24", .bband = "14", .ps1 = "CW"});
        otchet* w = open("");
        // The report written, the question about the file there answered with `answer`.
        const auto writeAnswering = [&](Dialogs::Answer answer) {
            dialogs.clear();
            dialogs.answerNext(answer);
            (w->*click)();
            expectReplaceQuestion(name);
        };
        // No leaves the other logger's file untouched.
        writeAnswering(Dialogs::Answer::No);
        EXPECT_EQ(bytes(path(name)), anothers);

        writeAnswering(Dialogs::Answer::Yes);
        const QByteArray finished = bytes(path(name));
        ASSERT_TRUE(finished.contains(qsoMark));

        // Written again in the same run: its own file.
        dialogs.clear();
        (w->*click)();
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_EQ(bytes(path(name)), finished);

        // Once the log is emptied and the window activated again, a new report would lose the
        // finished one. The file counts as not this run's, and the writer asks again.
        exec(kContest, "DELETE FROM tbllog");
        w->Form_Activate();  // the operator comes back to the window
        writeAnswering(Dialogs::Answer::No);
        EXPECT_EQ(bytes(path(name)), finished);

        writeAnswering(Dialogs::Answer::Yes);
        EXPECT_FALSE(bytes(path(name)).contains(qsoMark));

        // Its own empty report written again: nothing to lose.
        dialogs.clear();
        (w->*click)();
        EXPECT_TRUE(dialogs.messages().empty());
        closeOpenForms();
    }
}

// The header line depends on the report kind and comes from reports::fixedColumnHeader; the row
// without a call adds no line.
TEST_F(ReportFilesTest, FixedColumnLogHeaderByKindAndQsoLines) {
    addQso({.ccall = "DL1A",
            .ddate = "05.03.24",
            .ttime = "12:34",
            .bband = "14",
            .ps1 = "CW",
            .rsts1 = "599",
            .rsts2 = "001",
            .rstr1 = "599",
            .rstr2 = "14",
            .mult = "DL",
            .ps = "14",
            .point = "3"});
    addQso({.ddate = "05.03.24", .ttime = "12:35", .bband = "14"});  // no call: passed over
    const QString line =
        "2024-03-05 1234 14   DL1A         599 001          599 14           DL    14     3   ";
    for (const QString kind : {"chemp", "7"}) {
        otchet* w = open(kind);
        w->cmbreport_Click();
        EXPECT_EQ(bytes(path("UA3ABC.LOG")), crlf({reports::fixedColumnHeader(kind), line}))
            << kind.toStdString();
        closeOpenForms();
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

// The name is taken from the window's box rather than the stored row. The points column shows
// 123456 cut to five characters, "12345". The result line uses the full value: (1 + 1) * 123456 =
// 246912, the two ones being the DXCC and Zone totals.
TEST_F(ReportFilesTest, SummarySheetFromTheWindowsBoxes) {
    addQso({.ccall = "DL1A",
            .ddate = "05.03.24",
            .bband = "14",
            .mult = "DL",
            .ps = "14",
            .point = "123456"});
    otchet* w = open("");
    w->tname->setText("Пётр");  // typed, not yet stored
    w->cmbtit_Click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(bytes(path("UA3ABC.SUM")), crlf({"CONTEST: Чемпионат России",
                                               "Date :05.03.24-05.03.24",
                                               "CALLSIGN: UA3ABC",
                                               "CATEGORY: SO",
                                               " ",
                                               "NAME: Пётр",
                                               "ADDRESS: Lenina 1",
                                               "ADDRESS: Tver",
                                               "ADDRESS: Russia",
                                               " ",
                                               "MHz QSOs DXCC Zone Points",
                                               "1,8 0    0    0    0    ",
                                               "3,5 0    0    0    0    ",
                                               "7   0    0    0    0    ",
                                               "14  1    1    1    12345",
                                               "21  0    0    0    0    ",
                                               "28  0    0    0    0    ",
                                               "Total 1    1    1    12345",
                                               "Rezult : (1 + 1) * 123456 = 246912",
                                               "P.S."}));
}

// A '/' in the call would start a folder; it becomes '_', so R3A/P gives R3A_P.LOG, R3A_P.SUM and
// R3A_P.
TEST_F(ReportFilesTest, PortableCallNamesFilesWithoutAFolder) {
    addQso({.ccall = "DL1A", .ddate = "05.03.24", .bband = "14"});
    otchet* w = open("", "R3A/P");
    w->cmbreport_Click();
    w->cmbtit_Click();
    w->Ccabrila_Click();
    EXPECT_TRUE(dialogs.messages().empty());
    for (const QString name : {"R3A_P.LOG", "R3A_P.SUM", "R3A_P"})
        EXPECT_TRUE(QFileInfo(path(name)).isFile()) << name.toStdString();
}

// A folder that does not exist gives one error message whose text starts with "76". The folder box
// still gets its trailing slash.
TEST_F(ReportFilesTest, WriterErrorsAreShownAndStopTheWriter) {
    addQso({.ccall = "DL1A", .ddate = "05.03.24", .bband = "14"});
    otchet* w = open("");
    w->txtput->setText(path("missing"));
    w->cmbreport_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !!!");
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith("76"))
        << dialogs.messages()[0].text.toStdString();
    EXPECT_EQ(w->txtput->text(), path("missing") + "/");

    // No own callsign: the Cabrillo file would be the folder itself.
    dialogs.clear();
    // With the call empty, the Cabrillo writer shows an error starting with "75". The .LOG writer
    // shows nothing new and writes a file named ".LOG".
    w->tcall->setText("");
    w->txtput->setText(dir());
    w->Ccabrila_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith("75"));
    w->cmbreport_Click();
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(QFileInfo(path(".LOG")).isFile());
}

// A disk that fills up in the middle of a report leaves the earlier file of that name whole and
// says why; nothing of the new one is left behind.
TEST_F(ReportFilesTest, AFailedWriteLeavesTheEarlierFileAndSaysSo) {
    // Twenty QSOs make every report longer than the size limit set below.
    for (int i = 0; i < 20; ++i)
        addQso({.ccall = QStringLiteral("DL%1A").arg(i),
                .ddate = "05.03.24",
                .ttime = "12:00",
                .bband = "14",
                .ps1 = "CW",
                .rsts1 = "599",
                .rsts2 = "001",
                .rsts = "599",
                .rstr = "599"});
    otchet* w = open("");
    using Click = void (otchet::*)();
    // The earlier file is not this run's: each writer asks first.
    const struct {
        Click click;
        QString name;
        bool asks;
    } writers[] = {{&otchet::cmbreport_Click, "UA3ABC.LOG", true},
                   {&otchet::cmbtit_Click, "UA3ABC.SUM", true},
                   {&otchet::Ccabrila_Click, "UA3ABC", true},
                   {&otchet::cmbAdif_Click, "UA3ABC", true}};
    const QByteArray earlier = "the earlier, complete file\r\n";
    for (const auto& [click, name, asks] : writers) {
        QFile old(path(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(earlier);
        old.close();
        // The folder is listed before each write, so a partial or extra file left behind would
        // show up as a difference.
        const QStringList files = QDir(dir()).entryList(QDir::Files | QDir::Hidden);
        dialogs.clear();
        {
            FileSizeLimit full(300);  // every report is longer
            (w->*click)();
        }
        std::vector<ScriptedDialogs::Call> shown = dialogs.messages();
        // A writer that asks shows its question first; the error message about the failed write
        // follows.
        ASSERT_EQ(shown.size(), asks ? 2u : 1u) << name.toStdString();
        if (asks) {
            EXPECT_EQ(shown.front().text, replaceQuestion(name));
            shown.erase(shown.begin());
        }
        EXPECT_EQ(shown[0].title, "Ошибка !!!");
        EXPECT_TRUE(shown[0].text.startsWith("57Ошибка записи в файл: " +
                                             QDir::toNativeSeparators(path(name))))
            << shown[0].text.toStdString();
        // The earlier file keeps its bytes, and the folder lists the same files as before.
        EXPECT_EQ(bytes(path(name)), earlier) << name.toStdString();
        EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden), files);
    }
}

// Dir1_MouseDown copies the list's folder into the box with a trailing slash; the root "/" is not
// given a second one.
TEST_F(ReportFilesTest, FolderListGivesTheFolderBoxItsPath) {
    otchet* w = open("");
    const QString sub = path("reports");
    ASSERT_TRUE(QDir().mkpath(sub));
    w->setDirPath(sub);
    w->Dir1_MouseDown();
    EXPECT_EQ(w->txtput->text(), sub + "/");
    w->setDirPath("/");
    w->Dir1_MouseDown();
    EXPECT_EQ(w->txtput->text(), "/");
}

// Qt's own icon provider opens the files it cannot place by name, the -wal and -shm of the
// open contest log among them, and closing them drops this program's locks.
TEST_F(ReportFilesTest, FolderListReadsTheProgramFolderWithoutOpeningItsFiles) {
    otchet* w = open("");
    // The -wal file shows that the contest log is open in write-ahead mode, so there are files in
    // the folder this program holds.
    ASSERT_TRUE(QFileInfo::exists(path("dbcontest.mdb-wal")));
    auto* model = w->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // Records any file under the folder that is opened from here on.
    FileOpenWatch watch(dir());
    ASSERT_TRUE(watch.ok());
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    // What the list does when the operator opens the program folder.
    w->setDirPath(dir());
    model->fetchMore(model->index(dir()));
    // Waits for the directoryLoaded signal for this folder, which the model emits once it has read
    // the folder.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        for (const QList<QVariant>& signal : std::as_const(loaded))
            if (signal.value(0).toString() == dir())
                return true;
        return false;
    }));
    // Lets work that was queued after loading run before the check.
    QCoreApplication::processEvents();
    // Joining with spaces turns any opened file into a readable failure message; the list must be
    // empty.
    EXPECT_EQ(watch.opened().join(" ").toStdString(), "");
}

}  // namespace
