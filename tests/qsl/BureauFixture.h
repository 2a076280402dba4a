/*
 * Gives QSL bureau tests a program folder and helpers that write straight to the files. log() adds
 * a QSO to TBLLOG1, blank() adds a row to tbllogTEMP, and setOwnCall() rewrites the station call
 * in dbcontest.mdb. blankTable() reads tbllogTEMP back as pipe-joined rows in id order, while
 * cell(), shownCalls() and doubleClickRow() act on the window's log grid model.
 */
#pragma once

#include <QTest>

#include "CaptionedRows.h"
#include "ProgramFolder.h"
#include "QSLburo.h"
#include "WindowTesting.h"
#include "ui/GridView.h"

// A program folder with the QSL bureau window at hand.
class BureauFixture : public ProgramFolderTest {
protected:
    static inline const QString kLog = QStringLiteral("dbiaru.mdb");

    QSLburo* open() { return showActive<QSLburo>(); }

    struct Qso {
        QString call, band, date, time, rsts, via, mode, tag, country;
    };
    void log(const Qso& q) {
        exec(kLog,
             "INSERT INTO TBLLOG1 (ccall, bband, ddate, ttime, rsts, QSLVIA, ps1, PRF, CONTR) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {q.call, q.band, q.date, q.time, q.rsts, q.via, q.mode, q.tag, q.country});
    }
    void blank(const QString& call, const QString& band, const QString& date,
               const QString& route = {}) {
        // Time, report and mode are fixed. An empty route puts the call itself into CONTR, so
        // blank("F5XX", "7", d) stores the route F5XX.
        exec(kLog,
             "INSERT INTO tbllogTEMP (ccall, bband, ddate, ttime, rsts, mult, CONTR) "
             "VALUES (?, ?, ?, '12:00', '599', 'CW', ?)",
             {call, band, date, route.isEmpty() ? call : route});
    }
    void setOwnCall(const QString& call) {
        exec(QStringLiteral("dbcontest.mdb"), "UPDATE tbltit SET ccall = ?", {call});
    }
    // The blank as "call|date|time|band|report|mode|route" rows, in table order.
    QStringList blankTable() {
        return column(kLog,
                      "SELECT ccall||'|'||ddate||'|'||ttime||'|'||bband||'|'||rsts||'|'||"
                      "mult||'|'||CONTR FROM tbllogTEMP ORDER BY id");
    }

    // Cells of the log grid as the operator sees them.
    static QString cell(QSLburo* w, int row, int column) {
        return w->logRows()->data(w->logRows()->index(row, column), Qt::DisplayRole).toString();
    }
    static QStringList shownCalls(QSLburo* w) {
        QStringList calls;
        // Reads column 0 of each row up to dataRows().
        for (int r = 0; r < w->logRows()->dataRows(); ++r)
            calls << cell(w, r, 0);
        return calls;
    }
    // A single click selects the row first and a double click at the same point follows; scrollTo
    // brings the row's rectangle on screen before its centre is taken.
    static void doubleClickRow(QSLburo* w, int row) {
        const QModelIndex index = w->logRows()->index(row, 0);
        w->DBGrid1->scrollTo(index);
        const QPoint at = w->DBGrid1->visualRect(index).center();
        QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, at);
    }
};
