#pragma once

#include <QListView>

#include "BureauFixture.h"

// The QSL bureau fixture with one small log that the statistics, the award application and
// their tests share. Own callsign QX4VL (tag "VL").
//
//  call   band sent recv country   tag    rstr
//  DL1AA  14   x         GERMANY   VL     599001
//  DL1AA  14        x    GERMANY   VL     57
//  DL2BB  14        x    GERMANY   VL
//  DL1AA  7              GERMANY   VL
//  F5XX   14             FRANCE    VL
//  UA3AX  14   x    x    RUSSIAN   VL     (a Russian station worked twice on one band)
//  UA3AX  14             RUSSIAN   VL
//  R3AX   7         x    RUSSIAN   OTHER  (its district digit second: UA3AX's district "3A")
//  XX9XX  14             "         VL     (a country of a lone double quote)
//  ZZ1ZZ  7         x    (empty)   VL
class TenQsoLog : public BureauFixture {
protected:
    void logTenQsos() {
        setOwnCall(QStringLiteral("QX4VL"));
        struct Row {
            const char *call, *band, *sent, *received, *country, *tag, *rstr;
        };
        const Row rows[] = {
            {"DL1AA", "14", "01.05", "", "GERMANY", "VL", "599001"},
            {"DL1AA", "14", "", "Y", "GERMANY", "VL", "57"},
            {"DL2BB", "14", "", "Y", "GERMANY", "VL", "59"},
            {"DL1AA", "7", "", "", "GERMANY", "VL", "599"},
            {"F5XX", "14", "", "", "FRANCE", "VL", "599"},
            {"UA3AX", "14", "01.05", "Y", "RUSSIAN", "VL", "599"},
            {"UA3AX", "14", "", "", "RUSSIAN", "VL", "599"},
            {"R3AX", "7", "", "Y", "RUSSIAN", "OTHER", "599"},
            {"XX9XX", "14", "", "", "\"", "VL", "599"},
            {"ZZ1ZZ", "7", "", "Y", "", "VL", "599"},
        };
        int minute = 0;
        for (const Row& r : rows)
            exec(kLog,
                 "INSERT INTO TBLLOG1 (ccall, bband, QSLO, QSLP, CONTR, PRF, rstr, ddate, ttime) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, '01.02.03', ?)",
                 {r.call, r.band, r.sent, r.received, r.country, r.tag, r.rstr,
                  QStringLiteral("12:%1").arg(minute++, 2, 10, QLatin1Char('0'))});
    }

    // Clicks the entry of a list as the operator does.
    static void clickEntry(QListView* list, const QString& text) {
        QAbstractItemModel* m = list->model();
        while (m->canFetchMore({}))
            m->fetchMore({});
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex index = m->index(r, 0);
            if (index.data().toString() != text)
                continue;
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(index).center());
            return;
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
    }
    static void clickLabel(QWidget* label) {
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    }
};
