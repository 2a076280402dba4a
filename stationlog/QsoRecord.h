#pragma once

#include <QString>

#include "ParallelLog.h"

class QLineEdit;
class QWidget;

// The hidden boxes of the station log window that hold the QSO being stored: one set for the
// station log's new row, one for the parallel log's row.
class QsoRecord {
public:
    // What the entry line gives a QSO, in stored form.
    struct Entry {
        QString call, rstr, rsts, qth, name, qslvia, band, country, mode, date, time, tag;
    };

    // The boxes are hidden children of `window`.
    explicit QsoRecord(QWidget* window);

    // Fills both sets with the QSO: the parallel row is the same QSO as the station log row.
    void take(const Entry& qso);
    ParallelLog::Row logRow() const;
    ParallelLog::Row parallelRow() const;

private:
    QLineEdit* txtcall1 = nullptr;
    QLineEdit* txtrstr1 = nullptr;
    QLineEdit* txtrsts1 = nullptr;
    QLineEdit* txtqth1 = nullptr;
    QLineEdit* txtname1 = nullptr;
    QLineEdit* txtqslvia1 = nullptr;
    QLineEdit* txtband1 = nullptr;
    QLineEdit* txtdate1 = nullptr;
    QLineEdit* txttime1 = nullptr;
    QLineEdit* txtstran1 = nullptr;
    QLineEdit* txtmod1 = nullptr;
    QLineEdit* TNEWCALL = nullptr;
    QLineEdit* txtcall2 = nullptr;
    QLineEdit* txtrstr2 = nullptr;
    QLineEdit* txtrsts2 = nullptr;
    QLineEdit* txtqth2 = nullptr;
    QLineEdit* txtname2 = nullptr;
    QLineEdit* txtqslvia2 = nullptr;
    QLineEdit* txtband2 = nullptr;
    QLineEdit* txtdate2 = nullptr;
    QLineEdit* txttime2 = nullptr;
    QLineEdit* txtstran22 = nullptr;
    QLineEdit* tnewcall1 = nullptr;
};
