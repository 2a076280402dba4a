#pragma once

#include <QFile>
#include <QString>

#include "ProgramFolder.h"
#include "text/TextFile.h"

// A contest log row as a test writes it; fields left out stay empty.
struct Qso {
    QString ccall = {};
    QString ddate = {};
    QString ttime = {};
    QString bband = {};
    QString ps1 = {};
    QString rsts1 = {};
    QString rsts2 = {};
    QString rstr1 = {};
    QString rstr2 = {};
    QString mult = {};
    QString ps = {};
    QString point = {};
    QString point2 = {};
    QString rsts = {};
    QString rstr = {};
};

class ReportsTest : public ProgramFolderTest {
protected:
    static inline const QString kContest = QStringLiteral("dbcontest.mdb");

    void addQso(const Qso& q) {
        exec(kContest,
             "INSERT INTO tbllog (ccall, ddate, ttime, bband, ps1, rsts1, rsts2, rstr1, rstr2, "
             "mult, ps, point, point2, rsts, rstr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
             "?, ?)",
             {text(q.ccall), text(q.ddate), text(q.ttime), text(q.bband), text(q.ps1),
              text(q.rsts1), text(q.rsts2), text(q.rstr1), text(q.rstr2), text(q.mult), text(q.ps),
              text(q.point), text(q.point2), text(q.rsts), text(q.rstr)});
    }

    // A field left out is an empty text, never NULL.
    static QString text(const QString& s) { return s.isNull() ? QString::fromLatin1("") : s; }

    QString path(const QString& name) const { return dir() + u'/' + name; }

    static QByteArray bytes(const QString& file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        return f.readAll();
    }

    // The bytes a list of lines becomes in a report file.
    static QByteArray crlf(const QStringList& lines) {
        QByteArray out;
        for (const QString& line : lines)
            out += textfile::encode(line, textfile::Codepage::Cp1251) + "\r\n";
        return out;
    }
};
