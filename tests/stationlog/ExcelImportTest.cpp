#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>

#include "ExcelSheet.h"
#include "LogWindow.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "db/Database.h"

namespace {

const QString kFixture = QStringLiteral(STATIONLOG_TEST_DATA "/TblLog.xls");
const QString kLogQuestion = QStringLiteral("Перенести данные в Журнал из TblLog.xls ?");
const QString kQrzQuestion = QStringLiteral("Перенести данные в Журнал из Tblcalbuk.xls ?");
const QString kEmptyQuestion = QStringLiteral("Очистить Базу соревнований ?");

class ExcelImportTest : public ProgramFolderTest {
protected:
    // The fixture workbook placed where an import reads it.
    void placeWorkbook(const QString& relative) {
        const QString path = QDir(dir()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(QFile::copy(kFixture, path));
    }

    QStringList rows(const QString& relativeDb, const QString& sql) {
        QSqlQuery q(db::openPath(QDir(dir()).filePath(relativeDb)));
        EXPECT_TRUE(q.exec(sql));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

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
    ASSERT_EQ(sheet->size(), 6u);
    EXPECT_EQ(sheet->at(1).mid(0, 6),
              QStringList({"UA3ABC", "05.06.02", "12:34", "3,5", "599", "579"}));
    EXPECT_EQ(sheet->at(2).mid(0, 3), QStringList({"DL1XYZ", "31.12.99", "09:05"}));
    EXPECT_EQ(sheet->at(4).at(0), QString());

    EXPECT_FALSE(excel::readSheet(kFixture, QStringLiteral("Missing"), &error));
    EXPECT_TRUE(error.contains("Missing"));
}

TEST_F(ExcelImportTest, LogImportCopiesTheRowsBeforeTheFirstEmptyCall) {
    placeWorkbook("radio/TblLog.XLS");
    frmlog* w = openLogWindow(forms);
    w->cmbxls_Click();

    EXPECT_EQ(messageTexts(), QStringList({kLogQuestion}));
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
    dialogs.answerNext(Dialogs::Answer::No);
    w->cmbxls_Click();
    EXPECT_EQ(messageTexts(), QStringList({kLogQuestion}));

    dialogs.clear();
    w->cmbxls_Click();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_TRUE(dialogs.messages().at(1).text.startsWith("Нет файла"));
    EXPECT_TRUE(dialogs.messages().at(1).text.contains("TblLog.XLS"));
    EXPECT_EQ(dialogs.messages().at(1).title, QStringLiteral("Ошибка !!!"));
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
    const QStringList copied = {"UA3ABC|05.06.02", "DL1XYZ|31.12.99", "JA1AA|01.01.03"};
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
        EXPECT_TRUE(w->lblmin->isHidden());
    }
}

}  // namespace
