/*
 * Tests the ADIF export and import. adif::write pulls QSOs from a QsoSource one at a time and
 * writes a header and one record line per QSO, converting band, date and time as it goes. It can
 * also normalise reports and mode, and it splits the output into blocks of files named by
 * fileOfBlock. The WriteResult gives the count written, the files kept, the error and whether a
 * file caused it. The failure and kill tests check that a broken or killed export leaves the
 * earlier export's files as they were. The reader tests read the writer's own output, files
 * written the way other programs write them (UTF-8 or cp1251), and broken files. A last test
 * checks that band texts and names map both ways.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <csignal>
#include <map>
#include <optional>

#include "ChildProcess.h"
#include "FileSizeLimit.h"
#include "Printing.h"
#include "adif/AdifReader.h"
#include "adif/AdifWriter.h"
#include "text/TextFile.h"

namespace {

// Hands out a fixed list of QSOs in order. It never fails, so the writer sees a normal end of the
// log.
class VectorSource : public adif::QsoSource {
public:
    explicit VectorSource(std::vector<adif::Qso> qsos) : m_qsos(std::move(qsos)) {}
    // Copies the next QSO into the caller's record and advances. Once m_at reaches the list's
    // size, this and every later call return false.
    bool next(adif::Qso& qso) override {
        if (m_at == m_qsos.size())
            return false;
        qso = m_qsos[m_at++];
        return true;
    }

private:
    std::vector<adif::Qso> m_qsos;
    std::size_t m_at = 0;
};

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
// void. A file that cannot be opened yields an empty array plus a recorded failure.
QByteArray readAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The callsigns QA0BC, QA1BC, … differ only in their number, so a record's position can be read
// back from its call. Band "14", date and time are the same in every QSO.
std::vector<adif::Qso> numbered(int count) {
    std::vector<adif::Qso> qsos;
    for (int i = 0; i < count; ++i)
        qsos.push_back(
            {QStringLiteral("QA%1BC").arg(i), "59", "59", "SSB", "14", "01.06.02", "12:34"});
    return qsos;
}

// With blockSize 0, everything goes to block 0. numberedBlockPath gives block 0 the path itself
// and block b the name "b_" plus the file name, e.g. "RA3ABC" then "1_RA3ABC", as the block test
// below shows.
adif::WriteResult writeTo(const QString& path, std::vector<adif::Qso> qsos, int blockSize = 0,
                          bool normalise = false) {
    VectorSource source(std::move(qsos));
    adif::WriteOptions options;
    options.fileOfBlock = [path](int block) { return adif::numberedBlockPath(path, block); };
    options.blockSize = blockSize;
    options.normaliseStation = normalise;
    return adif::write(source, options);
}

// Each tag's length counts the bytes written: "599" gives <rst_sent:3>, and an empty report gives
// <rst_sent:0>. Band "14" becomes 20M and "144" becomes 2M. "1.6.2002" becomes 20020601 and "905"
// is padded to 0905. The impossible date 31.02.02 and time 25:00 are written as 00000000 and 0000.
TEST(AdifWriter, WritesTheExactBytesOfEachRecord) {
    QTemporaryDir dir;
    const QString path = dir.filePath("QX4VL");
    const auto result =
        writeTo(path,
                {
                    {"QA1BC", "599", "579", "CW", "14", "01.06.02", "12:34"},
                    // A Cyrillic mode counts its cp1251 bytes; WARC band; hand time.
                    {"RA3AA", "59", "57", "ТЛФ", "18", "1.6.2002", "1405"},
                    // An empty report; VHF band; unreadable date and time.
                    {"UA9X/P", "", "5", "FM", "144", "31.02.02", "25:00"},
                    // Short time and 70 cm.
                    {"R1A", "59", "59", "SSB", "430", "05.12.99", "905"},
                },
                0, false);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.written, 4);
    EXPECT_EQ(result.files, QStringList{path});
    QByteArray expected =
        "<adif_ver:3>1.0<eoh>\r\n"
        "<call:5>QA1BC <rst_sent:3>599 <rst_rcvd:3>579 <mode:2>CW <band:3>20M "
        "<qso_date:8:d>20020601 <time_on:4>1234<eor>\r\n"
        "<call:5>RA3AA <rst_sent:2>59 <rst_rcvd:2>57 <mode:3>";
    // The writer stores mode text as cp1251 bytes, so the expected bytes are built the same way,
    // not from this source's UTF-8 literal; ТЛФ is three bytes, hence <mode:3>.
    expected += textfile::encode(QStringLiteral("ТЛФ"), textfile::Codepage::Cp1251);
    expected +=
        " <band:3>17M <qso_date:8:d>20020601 <time_on:4>1405<eor>\r\n"
        "<call:6>UA9X/P <rst_sent:0> <rst_rcvd:1>5 <mode:2>FM <band:2>2M "
        "<qso_date:8:d>00000000 <time_on:4>0000<eor>\r\n"
        "<call:3>R1A <rst_sent:2>59 <rst_rcvd:2>59 <mode:3>SSB <band:4>70CM "
        "<qso_date:8:d>19991205 <time_on:4>0905<eor>\r\n";
    EXPECT_EQ(readAll(path), expected);
}

// A stored value with control characters in it stays on its record's line: they are left out,
// and each length counts the bytes written.
TEST(AdifWriter, ControlCharactersNeverBreakARecordLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath("QX4VL");
    const QString nul(QChar(0));
    const auto result = writeTo(
        path,
        {
            {"UA3\tABC", "5\r\n9", "5" + nul + "7", "C\x7fW", "1\n4", "12.03.24\t", "12:30\r"},
            {"R1A" + QString(QChar(0x2028)), "59", "59", QStringLiteral("ТЛ\r\nФ"), "7",
             "\n01.06.02", "09:05"},
        },
        0, false);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    QByteArray expected =
        "<adif_ver:3>1.0<eoh>\r\n"
        "<call:6>UA3ABC <rst_sent:2>59 <rst_rcvd:2>57 <mode:2>CW <band:3>20M "
        "<qso_date:8:d>20240312 <time_on:4>1230<eor>\r\n"
        "<call:3>R1A <rst_sent:2>59 <rst_rcvd:2>59 <mode:3>";
    expected += textfile::encode(QStringLiteral("ТЛФ"), textfile::Codepage::Cp1251);
    expected += " <band:3>40M <qso_date:8:d>20020601 <time_on:4>0905<eor>\r\n";
    EXPECT_EQ(readAll(path), expected);

    // The station export judges a report by what is written of it.
    adif::Qso q{"A1A", "59\t\r", "5\n9", "", "14", "", ""};
    // Normalisation cleans the reports first. "59\t\r" and "5\n9" both become "59", and with the
    // mode empty and two-digit reports, the mode becomes SSB.
    adif::normaliseStationQso(q);
    EXPECT_EQ(q.rstSent, "59");
    EXPECT_EQ(q.rstRcvd, "59");
    EXPECT_EQ(q.mode, "SSB");
}

// The stored two-digit year takes the suite's window in the date tag: 00-68 are 2000-2068.
TEST(AdifWriter, TwoDigitYearsAfter2029StayInThisCentury) {
    // The stored year has two digits: 00–68 give 20xx and 69 onwards give 19xx. A day and month of
    // one digit, as in "1.1.30", are padded the same way.
    const std::pair<const char*, const char*> cases[] = {{"01.06.02", "20020601"},
                                                         {"01.01.30", "20300101"},
                                                         {"31.12.68", "20681231"},
                                                         {"01.01.69", "19690101"},
                                                         {"1.1.30", "20300101"}};
    for (const auto& [stored, written] : cases) {
        const adif::Qso qso{"QA1BC", "599", "599", "CW", "14", stored, "12:34"};
        // recordLine builds one record's bytes without writing a file.
        EXPECT_TRUE(adif::recordLine(qso).contains(QByteArray("<qso_date:8:d>") + written))
            << stored;
    }
}

// Each case traces normaliseStationQso. Reports longer than three characters keep their first
// three ("599001" and "5990" both give 599). An empty mode becomes CW when the sent report is
// three characters and SSB otherwise, including when it is empty. A mode already set stays.
TEST(AdifWriter, StationNormalisationChangesTheFileOnly) {
    struct Case {
        adif::Qso in;
        const char* rsts;
        const char* rstr;
        const char* mode;
    };
    const Case cases[] = {
        {{"A1A", "599001", "5990", "CW", "14", "", ""}, "599", "599", "CW"},
        {{"A1A", "59", "59", "", "14", "", ""}, "59", "59", "SSB"},
        {{"A1A", "599", "59", "", "14", "", ""}, "599", "59", "CW"},
        {{"A1A", "5990012", "", "", "14", "", ""}, "599", "", "CW"},
        {{"A1A", "", "", "", "14", "", ""}, "", "", "SSB"},
    };
    for (const Case& c : cases) {
        adif::Qso q = c.in;
        adif::normaliseStationQso(q);
        EXPECT_EQ(q.rstSent, c.rsts) << c.in.rstSent.toStdString();
        EXPECT_EQ(q.rstRcvd, c.rstr);
        EXPECT_EQ(q.mode, c.mode);
    }
}

// Block sizes for each count: 499 and 500 fit one file; 501 gives 500+1; 1001 gives 500+500+1.
TEST(AdifWriter, BlocksOfFiveHundredGoToFilesOfTheirOwn) {
    const std::pair<int, std::vector<int>> cases[] = {
        {499, {499}}, {500, {500}}, {501, {500, 1}}, {1001, {500, 500, 1}}};
    for (const auto& [count, perFile] : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("RA3ABC");
        const auto result = writeTo(path, numbered(count), 500, true);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.written, count);
        ASSERT_EQ(result.files.size(), static_cast<qsizetype>(perFile.size())) << count;
        for (std::size_t b = 0; b < perFile.size(); ++b) {
            // Each block keeps the end of the first one's name: its own-call tag on import.
            const QString expectedName =
                b == 0 ? QStringLiteral("RA3ABC") : QStringLiteral("%1_RA3ABC").arg(b);
            EXPECT_EQ(result.files[b], dir.filePath(expectedName));
            const QList<QByteArray> lines = readAll(result.files[b]).split('\n');
            EXPECT_EQ(lines.first(), "<adif_ver:3>1.0<eoh>\r");
            // Splitting on '\n' gives the header, one line per record, and an empty piece after
            // the final CRLF. For 501 QSOs, block 1 therefore has 1+2 = 3 lines.
            EXPECT_EQ(lines.size(), perFile[b] + 2)
                << count << " block " << b;  // header, trailing ""
            // The blocks follow one another without a gap or a repeat.
            EXPECT_TRUE(lines[1].startsWith(QStringLiteral("<call:%1>QA%2BC")
                                                .arg(QStringLiteral("QA%1BC").arg(b * 500).size())
                                                .arg(b * 500)
                                                .toLatin1()));
        }
        // No file is made past the last block, e.g. no 2_RA3ABC for 501 QSOs.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("%1_RA3ABC").arg(perFile.size()))));
    }
}

// With the default options, an empty log still gets a file holding only the header. Setting
// fileWhenEmpty to false writes no file at all. A path in a missing folder fails as a file error,
// with written left at 0.
TEST(AdifWriter, EmptySourcesAndUnwritablePaths) {
    QTemporaryDir dir;
    VectorSource none({});
    adif::WriteOptions options;
    options.fileOfBlock = [&](int) { return dir.filePath("empty"); };
    EXPECT_TRUE(adif::write(none, options).ok());
    EXPECT_EQ(readAll(dir.filePath("empty")), "<adif_ver:3>1.0<eoh>\r\n");

    options.fileWhenEmpty = false;
    options.fileOfBlock = [&](int) { return dir.filePath("none"); };
    VectorSource none2({});
    EXPECT_TRUE(adif::write(none2, options).files.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("none")));

    options.fileOfBlock = [&](int) { return dir.filePath("missing/folder/file"); };
    VectorSource one(numbered(1));
    const auto result = adif::write(one, options);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.fileError);
    EXPECT_EQ(result.written, 0);
}

// Hands out the first `good` QSOs of a log and then fails as a log that cannot be read on; with
// `kill`, the process dies there instead.
class BreakingSource : public adif::QsoSource {
public:
    // Builds good+1 QSOs but never hands out the last one: a request for it fails. So
    // BreakingSource(700) yields exactly 700 QSOs.
    BreakingSource(int good, bool kill = false) : m_qsos(numbered(good + 1)), m_kill(kill) {}
    bool next(adif::Qso& qso) override {
        if (m_at + 1 == m_qsos.size()) {
            if (m_kill)
                raise(SIGKILL);
            m_error = "disk I/O error";
            return false;
        }
        qso = m_qsos[m_at++];
        return true;
    }
    // After next() returns false, the writer reports this non-empty text as the export's error, as
    // the Source case below expects.
    QString error() const override { return m_error; }

private:
    std::vector<adif::Qso> m_qsos;
    std::size_t m_at = 0;
    bool m_kill;
    QString m_error;
};

// Every name in a folder, hidden ones too, with the contents of the files.
std::map<QString, QByteArray> folderContents(const QString& path) {
    std::map<QString, QByteArray> out;
    const QDir dir(path);
    for (const QString& name :
         dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile f(dir.filePath(name));
        out[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<folder>");
    }
    return out;
}

// An earlier export of three blocks of the period export's names, and a file of another name.
void writeOldExport(const QString& dir) {
    for (const QString name : {"RA3ABC", "1_RA3ABC", "2_RA3ABC", "RA3ABC.txt"}) {
        QFile f(QDir(dir).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old " + name.toLatin1() + "\r\n");
    }
}

// A failure anywhere in an export leaves every file of the earlier one as it was and no file of
// its own behind: a log that cannot be read to its end, a block whose name is taken by a folder
// (the first block is complete by then), a disk that fills up in the middle of a block.
TEST(AdifWriter, AFailedExportLeavesTheEarlierFilesWhole) {
    // Source fails after 700 QSOs, in the second block, once the first block of 500 is complete.
    // FolderInTheWay puts a folder where 1_RA3ABC would go, so block 1 cannot be made after block
    // 0 is done. DiskFull caps file size at 30000 bytes, below one block, so the first block fails
    // midway.
    enum class Fault { Source, FolderInTheWay, DiskFull };
    for (const Fault fault : {Fault::Source, Fault::FolderInTheWay, Fault::DiskFull}) {
        QTemporaryDir dir;
        writeOldExport(dir.path());
        if (fault == Fault::FolderInTheWay) {
            ASSERT_TRUE(QFile::remove(dir.filePath("1_RA3ABC")));
            ASSERT_TRUE(QDir(dir.path()).mkdir("1_RA3ABC"));
        }
        const auto before = folderContents(dir.path());
        BreakingSource source(fault == Fault::Source ? 700 : 1200);
        adif::WriteOptions options;
        const QString path = dir.filePath("RA3ABC");
        options.fileOfBlock = [path](int block) { return adif::numberedBlockPath(path, block); };
        options.blockSize = 500;
        options.normaliseStation = true;
        adif::WriteResult result;
        {
            // A block of 500 QSOs is about 50 kB.
            std::optional<FileSizeLimit> full;
            // The limit exists only inside this scope, around the write itself.
            if (fault == Fault::DiskFull)
                full.emplace(30000);
            result = adif::write(source, options);
        }
        const int c = static_cast<int>(fault);
        EXPECT_FALSE(result.ok()) << c;
        EXPECT_EQ(result.fileError, fault != Fault::Source) << c;
        // Even with a complete first block, a failed export reports nothing written and no files.
        EXPECT_EQ(result.written, 0) << c;
        EXPECT_TRUE(result.files.isEmpty()) << c;
        if (fault == Fault::Source)
            EXPECT_EQ(result.error, "disk I/O error");
        else
            EXPECT_TRUE(result.error.startsWith(QDir::toNativeSeparators(
                dir.filePath(fault == Fault::DiskFull ? "RA3ABC: " : "1_RA3ABC: "))))
                << c << " " << result.error.toStdString();
        EXPECT_EQ(folderContents(dir.path()), before) << c;
    }
}

// A shorter export replaces the blocks it writes and removes the higher ones the earlier export
// left, up to the first gap; files of other names stay.
TEST(AdifWriter, AShorterExportRemovesTheEarlierHigherBlocks) {
    QTemporaryDir dir;
    writeOldExport(dir.path());
    for (const QString name : {"3_RA3ABC", "5_RA3ABC"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto result = writeTo(dir.filePath("RA3ABC"), numbered(501), 500, true);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.files, (QStringList{dir.filePath("RA3ABC"), dir.filePath("1_RA3ABC")}));
    const auto after = folderContents(dir.path());
    QStringList names;
    for (const auto& [name, bytes] : after)
        names << name;
    EXPECT_EQ(names, (QStringList{"1_RA3ABC", "5_RA3ABC", "RA3ABC", "RA3ABC.txt"}));
    EXPECT_EQ(after.at("RA3ABC").count("<eor>"), 500);
    EXPECT_EQ(after.at("1_RA3ABC").count("<eor>"), 1);
    EXPECT_EQ(after.at("RA3ABC.txt"), "old RA3ABC.txt\r\n");
}

// The environment variable through which the parent hands the child its folder. When it is empty,
// the child test skips, so it does nothing in a normal run.
const char* kKillDir = "ADIF_KILL_DIR";

// The child: an export that dies in its third block.
TEST(AdifWriterKill, Child) {
    const QString dir = childValue(kKillDir);
    if (dir.isEmpty())
        GTEST_SKIP() << "runs only as a child process";
    // 1200 QSOs fill blocks 0 and 1 (1000 QSOs). The kill comes when QSO 1201 is requested, 200
    // records into block 2.
    BreakingSource source(1200, true);
    adif::WriteOptions options;
    options.fileOfBlock = [dir](int block) {
        return QDir(dir).filePath(QStringLiteral("LOG_ADIF%1").arg(block));
    };
    options.blockSize = 500;
    adif::write(source, options);
    // Reached only if write returned, which means the kill did not happen.
    ADD_FAILURE() << "still alive";
}

// The folder already holds two blocks of an earlier export. After the child dies in its third
// block, those two keep their old contents and no LOG_ADIF2 appears.
TEST(AdifWriterKill, AKilledExportLeavesTheEarlierBlocks) {
    QTemporaryDir dir;
    for (int block = 0; block < 2; ++block) {
        QFile f(dir.filePath(QStringLiteral("LOG_ADIF%1").arg(block)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("old block ") + QByteArray::number(block));
    }
    QProcessEnvironment env;
    env.insert(kKillDir, dir.path());
    auto child = startChild("AdifWriterKill.Child", env);
    ASSERT_TRUE(child->waitForFinished(60000));
    // SIGKILL gives a crash exit. The child's output is printed to show where it stopped.
    EXPECT_EQ(child->exitStatus(), QProcess::CrashExit) << child->readAllStandardOutput().data();
    const auto after = folderContents(dir.path());
    EXPECT_EQ(after.at("LOG_ADIF0"), "old block 0");
    EXPECT_EQ(after.at("LOG_ADIF1"), "old block 1");
    EXPECT_EQ(after.count("LOG_ADIF2"), 0u);
}

// Reads records until next() returns false. Records read before an error are kept, and the error
// text (empty on a clean end) goes to the caller.
std::vector<adif::Record> readAllRecords(const QByteArray& data, QString* error = nullptr) {
    adif::Reader reader(data);
    std::vector<adif::Record> out;
    adif::Record r;
    while (reader.next(r))
        out.push_back(r);
    if (error)
        *error = reader.error();
    return out;
}

// What the writer produced reads back as it was stored. The cp1251 mode returns as ТЛФ, band "28"
// as 10M and "1200" as 23CM. An empty rst_sent is present as a field, with has() true, not
// missing.
TEST(AdifReader, ReadsItsOwnFilesBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("own");
    writeTo(path, {{"QA1BC", "599", "579", "ТЛФ", "28", "01.06.02", "12:34"},
                   {"RA3AA", "", "57", "CW", "1200", "1.6.02", "1405"}});
    QString error;
    const auto records = readAllRecords(readAll(path), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].value("call"), "QA1BC");
    EXPECT_EQ(records[0].value("mode"), "ТЛФ");
    EXPECT_EQ(records[0].value("band"), "10M");
    EXPECT_EQ(records[0].value("qso_date"), "20020601");
    EXPECT_EQ(records[1].value("rst_sent"), "");
    EXPECT_TRUE(records[1].has("rst_sent"));
    EXPECT_EQ(records[1].value("band"), "23CM");
    EXPECT_EQ(records[1].value("time_on"), "1405");
}

// Text before the header is skipped, and tag names are matched without case, with a type after the
// length (":S") allowed. Header fields such as adif_ver stay out of the records. A value is taken
// by its length, so "<" inside it, as in "Пётр <1>" or "a<b>c", is kept. The band is kept as
// written ("20m").
TEST(AdifReader, ReadsFilesAsOtherProgramsWriteThem) {
    QByteArray data =
        "Log of QX4VL <made by hand>\n<ADIF_VER:5>3.1.4 <PROGRAMID:4>Test\n<EOH>\n"
        "<CALL:5:S>RA3AA <QSO_DATE:8>20240310\n<TIME_ON:6>140559 <MY_NAME:4>Ivan\n"
        "<NAME:";
    const QByteArray name =
        textfile::encode(QStringLiteral("Пётр <1>"), textfile::Codepage::Cp1251);
    data += QByteArray::number(name.size()) + ">" + name;
    data += " <Band:3>20m\n<EoR>\n<comment:5>a<b>c<call:4>R1AA<eor>";
    QString error;
    const auto records = readAllRecords(data, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].value("call"), "RA3AA");
    EXPECT_EQ(records[0].value("time_on"), "140559");
    EXPECT_EQ(records[0].value("name"), "Пётр <1>");  // not MY_NAME, and read by its length
    EXPECT_EQ(records[0].value("band"), "20m");
    EXPECT_FALSE(records[0].has("adif_ver"));
    EXPECT_EQ(records[1].value("comment"), "a<b>c");
    EXPECT_EQ(records[1].value("call"), "R1AA");

    // Other programs write UTF-8 and count a value's length in bytes or in characters; a file of
    // cp1251 bytes is read as cp1251.
    const auto cp1251 = [](const QString& text) {
        return textfile::encode(text, textfile::Codepage::Cp1251);
    };
    // In UTF-8, "Jörg" is 5 bytes but 4 characters, "München" 8 and 7, and "Олег" and "Омск" 8 and
    // 4. Both ways of counting must give the same values.
    const struct {
        const char* name;
        QByteArray data;
        std::vector<std::array<QString, 3>> records;  // call, name, qth
    } files[] = {
        {"UTF-8, lengths in bytes",
         QStringLiteral("<ADIF_VER:5>3.1.4 <EOH>\r\n"
                        "<CALL:5>DL1AB <NAME:5>Jörg <QTH:8>München <EOR>\r\n"
                        "<CALL:5>UA9AA <NAME:8>Олег <QTH:8>Омск<EOR>\r\n")
             .toUtf8(),
         {{"DL1AB", "Jörg", "München"}, {"UA9AA", "Олег", "Омск"}}},
        {"UTF-8, lengths in characters",
         QStringLiteral("<ADIF_VER:5>3.1.4 <EOH>\r\n"
                        "<CALL:5>DL1AB <NAME:4>Jörg <QTH:7>München <EOR>\r\n"
                        "<CALL:5>UA9AA <NAME:4>Олег<QTH:4>Омск\r\n<EOR>\r\n")
             .toUtf8(),
         {{"DL1AB", "Jörg", "München"}, {"UA9AA", "Олег", "Омск"}}},
        // The byte order mark says UTF-8 where a stray byte is none.
        {"UTF-8 after a byte order mark",
         "\xEF\xBB\xBF<call:5>DL1AB <comment:1>\xC0 " +
             QStringLiteral("<name:4>Jörg <qth:7>München<eor>").toUtf8(),
         {{"DL1AB", "Jörg", "München"}}},
        {"cp1251",
         "<call:5>UA9AA <name:" + QByteArray::number(cp1251("Пётр").size()) + ">" + cp1251("Пётр") +
             " <qth:4>" + cp1251("Омск") + "<eor>\r\n",
         {{"UA9AA", "Пётр", "Омск"}}},
    };
    // The same error string is reused across cases, so each read overwrites it before the check.
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const auto read = readAllRecords(file.data, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(read.size(), file.records.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].value("call"), file.records[i][0]);
            EXPECT_EQ(read[i].value("name"), file.records[i][1]);
            EXPECT_EQ(read[i].value("qth"), file.records[i][2]);
        }
    }
}

// A broken record stops reading with an error, keeping the records before it. An empty file or a
// header alone gives no record and no error.
TEST(AdifReader, BrokenFilesStopWithAnErrorAfterTheGoodRecords) {
    struct Case {
        const char* name;
        QByteArray data;
        std::size_t good;
        bool error;
    };
    const Case cases[] = {
        {"malformed length", "<call:4>R1AA<eor>\n<call:x4>R2AA<eor><call:4>R3AA<eor>", 1, true},
        {"no length", "<call:4>R1AA<eor>\n<call>R2AA<eor>", 1, true},
        {"value cut short", "<call:4>R1AA<eor>\n<call:6>R2AA", 1, true},
        {"record without <eor>", "<call:4>R1AA<eor>\n<call:4>R2AA", 1, true},
        {"specifier cut short", "<call:4>R1AA<eor>\n<call:4", 1, true},
        {"empty file", "", 0, false},
        {"header alone", "<adif_ver:3>1.0<eoh>\r\n", 0, false},
        // A length longer than its value takes in the end of its record: the next QSO would be
        // merged into it.
        {"value past <eor>",
         "<call:4>R1AA<eor>\r\n<call:5>DL1AB <name:10>Bob <eor>\r\n<call:5>JA1ZZ <name:3>Ken "
         "<eor>\r\n",
         1, true},
        {"value past <EOR>, UTF-8",
         QStringLiteral("<CALL:5>DL1AB <NAME:4>Jörg <EOR>\r\n<CALL:5>DL2AB <NAME:10>Jörg <EOR>"
                        "<CALL:5>JA1ZZ <EOR>\r\n")
             .toUtf8(),
         1, true},
    };
    for (const Case& c : cases) {
        QString error;
        const auto records = readAllRecords(c.data, &error);
        EXPECT_EQ(records.size(), c.good) << c.name;
        EXPECT_EQ(!error.isEmpty(), c.error) << c.name;
        // No value kept may contain an <eor>. In "value past <eor>", "<name:10>" would take "Bob
        // <eor>\r" as its value and merge the next QSO in, so that record is refused instead.
        for (const adif::Record& r : records)
            for (const char* field : {"call", "name"})
                EXPECT_FALSE(r.value(field).contains("<eor>", Qt::CaseInsensitive)) << c.name;
    }
}

// Each band text and name map to each other, and names are accepted in lower case too. "432" and
// "1296" also give 70CM and 23CM. An unknown text gives an empty name, while an unknown name such
// as "6M" comes back unchanged.
TEST(AdifBands, MapBothWaysWithoutLosingABand) {
    const std::pair<const char*, const char*> bands[] = {
        {"1,8", "160M"}, {"3,5", "80M"}, {"7", "40M"},    {"10", "30M"},
        {"14", "20M"},   {"18", "17M"},  {"21", "15M"},   {"24", "12M"},
        {"28", "10M"},   {"144", "2M"},  {"430", "70CM"}, {"1200", "23CM"},
    };
    for (const auto& [text, name] : bands) {
        EXPECT_EQ(adif::bandName(text), name);
        EXPECT_EQ(adif::bandText(name), text);
        EXPECT_EQ(adif::bandText(QString::fromLatin1(name).toLower()), text);
    }
    EXPECT_EQ(adif::bandName("432"), "70CM");
    EXPECT_EQ(adif::bandName("1296"), "23CM");
    EXPECT_EQ(adif::bandName("sat"), "");
    EXPECT_EQ(adif::bandText("6M"), "6M");
}

}  // namespace
