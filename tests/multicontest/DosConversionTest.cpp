// "Перевод  Win  *.txt в DOS *.txt ": a text file converted in place from cp1251 to cp866, chosen
// through the window's menu.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTimer>

#include "CONTEST.h"
#include "DosConversion.h"
#include "FileSizeLimit.h"
#include "ProgramFolder.h"
#include "db/Database.h"

using quenta::CONTEST;

namespace {

QByteArray readBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class DosConversionTest : public ProgramFolderTest {
protected:
    DosConversionTest() { texts.mkdir("texts"); }

    QString textPath(const QString& name) { return texts.filePath("texts/" + name); }
    QStringList textFiles() {
        return QDir(textPath({})).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    CONTEST* open() {
        CONTEST* w = showActive<CONTEST>();
        w->Timer1->stop();
        dialogs.clear();
        return w;
    }
    // The menu item with `path` chosen in its dialog ("" cancels).
    void convert(const QString& path, CONTEST* w = nullptr) {
        if (!w)
            w = open();
        dialogs.textNext(path);
        w->menus().mnuwindos->trigger();
    }

    QDir texts{m_dir.path()};
};

// Lines end at CR LF or a lone CR and each is written with CR LF; a lone LF stays in its line;
// characters cp866 lacks become "?".
TEST_F(DosConversionTest, ConvertsLinesAndCodePage) {
    struct Case {
        const char* name;
        QByteArray windows, dos;
    };
    const Case cases[] = {
        {"last line without an end", "\xCF\xF0\xE8\xE2\xE5\xF2\r\n\xEC\xE8\xF0",
         "\x8F\xE0\xA8\xA2\xA5\xE2\r\n\xAC\xA8\xE0\r\n"},
        {"lone CR and lone LF", "a\rb\nc", "a\r\nb\nc\r\n"},
        {"empty lines and no cp866 character", "\xAB\xA9\r\n\r\n\r", "??\r\n\r\n\r\n"},
        {"empty file", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(textPath("log.txt"), c.windows);
        convert(textPath("log.txt"));
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_EQ(readBytes(textPath("log.txt")).toHex(' '), c.dos.toHex(' '));
        EXPECT_EQ(textFiles(), QStringList{"log.txt"});
    }
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, ScriptedDialogs::Kind::OpenFile);
}

// A cancelled dialog converts nothing, not even the file chosen last time; a file bearing the
// old copy name beside the chosen one is left as it is.
TEST_F(DosConversionTest, CancelAndANeighbourOfTheCopyName) {
    writeBytes(textPath("test.txt"), "\xE0\r\n");
    writeBytes(textPath("test1.txt"), "\xE0 keep");
    convert(textPath("test.txt"));
    convert({});
    EXPECT_EQ(readBytes(textPath("test.txt")), "\xA0\r\n");
    EXPECT_EQ(readBytes(textPath("test1.txt")), "\xE0 keep");
    EXPECT_EQ(textFiles(), (QStringList{"test.txt", "test1.txt"}));
    EXPECT_TRUE(dialogs.messages().empty());
}

// A failed write and a database of the program leave the file as it was, with a message.
TEST_F(DosConversionTest, AFailureLeavesTheFile) {
    const QByteArray text(3000, '\xE0');
    writeBytes(textPath("big.txt"), text);
    CONTEST* w = open();
    {
        FileSizeLimit full(3001);  // the converted text is 3002 bytes
        convert(textPath("big.txt"), w);
    }
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !!!");
    EXPECT_EQ(readBytes(textPath("big.txt")), text);
    EXPECT_EQ(textFiles(), QStringList{"big.txt"});

    database("dbcontest.mdb");
    const QString contest = m_dir.filePath("dbcontest.mdb");
    const QString held = db::heldFileError(contest);
    ASSERT_FALSE(held.isEmpty());
    EXPECT_EQ(quenta::convertToDos(contest), held);
}

}  // namespace
