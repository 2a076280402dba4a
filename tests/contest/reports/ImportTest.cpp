/*
 * Tests for the frmimp window, which reads a fixed-column log file back into the contest log
 * table. Each test first writes a file, either with reports::writeFixedColumnLog or as raw bytes.
 * It then scripts the file name the open dialog will return and clicks the import button. Finally
 * it checks the count box txtkol, the path box txtput, the rows now in tbllog and any messages
 * shown. The fixture's rows() joins the imported columns in kRow's order, so each expected row
 * below lists its fields in that order.
 */
#include <QLineEdit>

#include "ReportWriters.h"
#include "ReportsFixture.h"
#include "frmimp.h"

namespace {

// SQL select list that joins thirteen tbllog columns with '|'. An expected row such as
// "DL1A|05.03.24|12:34|14|599|001|599|14|DL|14|3||" therefore ends with the ps1 and rsts fields,
// and both come back empty from an import.
const QString kRow =
    "ccall||'|'||ddate||'|'||ttime||'|'||bband||'|'||rsts1||'|'||rsts2||'|'||rstr1||'|'||rstr2||"
    "'|'||mult||'|'||ps||'|'||point||'|'||ps1||'|'||rsts";
// A report heading line; the tests put it in front of QSO lines, and the importer adds no row for
// it.
const QString kHeader =
    "   DATE    UTC  MHZ  CALL         RST SEND        RST RECEIVE      DXCC  ZONE POINTS ";

class ImportTest : public ReportsTest {
protected:
    frmimp* open() { return showActive<frmimp>(); }

    // Writes the bytes as given, so each test controls the line ends and the codepage exactly.
    void writeFile(const QString& name, const QByteArray& content) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // The scripted dialog hands this name to the open-file dialog that cmbExpo_Click shows; an
    // empty name plays the operator cancelling it.
    void importFile(frmimp* w, const QString& file) {
        dialogs.textNext(file);
        w->cmbExpo_Click();
    }

    QStringList rows() { return column(kContest, "SELECT " + kRow + " FROM tbllog ORDER BY id"); }
};

// Round trip: three QSOs are written, the table is emptied, and the file is imported back.
TEST_F(ImportTest, WrittenLogReadsBackIntoAnEmptyContestLog) {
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
            .point = "3",
            .rsts = "599"});
    // The edge cases here are a 13-character call, which comes back cut to 12 ("RA3ABCDEFGHI"),
    // and a 1975 date. Another is point2 "5", which comes back in the ps column while point keeps
    // 12.
    addQso({.ccall = "RA3ABCDEFGHIJ",
            .ddate = "06.03.75",
            .ttime = "00:01",
            .bband = "3,5",
            .ps1 = "SSB",
            .rsts1 = "59",
            .rsts2 = "005EU012",
            .rstr1 = "57",
            .rstr2 = "UA3",
            .point = "12",
            .point2 = "5"});
    addQso({.ddate = "05.03.24", .bband = "7"});  // no call: not written
    // The test requires a false return here before it goes on; the table is then emptied, so every
    // row checked later comes from the import.
    ASSERT_FALSE(reports::writeFixedColumnLog(database(kContest), path("UA3ABC.LOG"), ""));
    exec(kContest, "DELETE FROM tbllog");

    frmimp* w = open();
    EXPECT_EQ(w->windowTitle(), "Импорт из позывной.log файлa в contest.mdb");
    importFile(w, path("UA3ABC.LOG"));
    EXPECT_TRUE(dialogs.messages().empty());
    // The file to read is picked with an open dialog, in the program folder.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, ScriptedDialogs::Kind::OpenFile);
    EXPECT_EQ(dialogs.calls()[0].title, dir());
    // Two rows, not three: the QSO without a call was never written to the file.
    EXPECT_EQ(w->txtkol->text(), "2");
    EXPECT_EQ(w->txtput->text(), path("UA3ABC.LOG"));
    // In report order: 1975 before 2024.
    EXPECT_EQ(rows(), (QStringList{"RA3ABCDEFGHI|06.03.75|00:01|3,5|59|005EU012|57|UA3||5|12||",
                                   "DL1A|05.03.24|12:34|14|599|001|599|14|DL|14|3||"}));
}

// Neither an empty file nor a heading followed by a line end yields a row or a message.
TEST_F(ImportTest, HeaderOnlyAndLineEndsAddNothing) {
    frmimp* w = open();
    writeFile("empty.LOG", "");
    importFile(w, path("empty.LOG"));
    EXPECT_EQ(w->txtkol->text(), "0");
    // The heading is written in cp1251 with a CRLF, the form the report writer produces.
    writeFile("header.LOG", textfile::encode(kHeader, textfile::Codepage::Cp1251) + "\r\n");
    importFile(w, path("header.LOG"));
    EXPECT_EQ(w->txtkol->text(), "0");
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(dialogs.messages().empty());
}

// Lines ending in LF alone and a last line with no line end both import, giving a count of 2.
TEST_F(ImportTest, LfOnlyFileAndNoFinalLineEnd) {
    const QByteArray line =
        "2024-03-05 1234 14   DL1A         599 001          599 14           DL    14     3   ";
    writeFile("lf.LOG", kHeader.toLatin1() + "\n" + line + "\n" + line);
    frmimp* w = open();
    importFile(w, path("lf.LOG"));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(w->txtkol->text(), "2");
    EXPECT_EQ(rows().size(), 2);
}

// ok.LOG first gives one row. In blank.LOG the blank line stops the import and shows one message
// with an empty title. The row read before that line is kept, so the table holds two rows, while
// txtkol still shows the earlier run's "1".
TEST_F(ImportTest, BlankLineEndsTheImportKeepingEarlierRows) {
    const QByteArray line =
        "2024-03-05 1234 14   DL1A         599 001          599 14           DL    14     3   ";
    writeFile("ok.LOG", kHeader.toLatin1() + "\r\n" + line + "\r\n");
    writeFile("blank.LOG", kHeader.toLatin1() + "\r\n" + line + "\r\n\r\n" + line + "\r\n");
    frmimp* w = open();
    importFile(w, path("ok.LOG"));
    ASSERT_EQ(w->txtkol->text(), "1");
    importFile(w, path("blank.LOG"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "");
    EXPECT_EQ(rows().size(), 2);        // the one before the blank line stays
    EXPECT_EQ(w->txtkol->text(), "1");  // unchanged
}

// A cancelled dialog leaves the rows, the path box and the count as they were and shows nothing. A
// file that does not exist shows one message and adds no row.
TEST_F(ImportTest, CancelledDialogChangesNothing) {
    const QByteArray line =
        "2024-03-05 1234 14   DL1A         599 001          599 14           DL    14     3   ";
    writeFile("ok.LOG", kHeader.toLatin1() + "\r\n" + line + "\r\n");
    frmimp* w = open();
    importFile(w, path("ok.LOG"));
    importFile(w, "");  // cancelled
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(rows().size(), 1);
    EXPECT_EQ(w->txtput->text(), path("ok.LOG"));
    EXPECT_EQ(w->txtkol->text(), "1");

    importFile(w, path("missing.LOG"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(rows().size(), 1);
}

}  // namespace
