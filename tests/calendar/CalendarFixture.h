#pragma once

#include <QTreeWidget>

#include "FRMHELP.h"
#include "ProgramFolder.h"

// A program folder with FRMHELP opened as `CONTEST` opens it, through its Tag.
class CalendarFixture : public ProgramFolderTest {
protected:
    static inline const QString kHelp = QStringLiteral("dbhelp.mdb");

    FRMHELP* open(const QString& key) {
        forms.setTag(FRMHELP::kContestWindow, key);
        return showActive<FRMHELP>();
    }

    // The tree node of that index (1 to 77), months and entries counted in tree order.
    static QTreeWidgetItem* node(FRMHELP* w, int index) {
        QTreeWidgetItemIterator it(w->tvwDb);
        for (int at = 1; *it; ++it, ++at)
            if (at == index)
                return *it;
        return nullptr;
    }

    // The rules texts stored under a key (compared as the database compares keys).
    QStringList rules(const QString& key) {
        return column(kHelp,
                      "SELECT TXTHELP FROM TBLHELP WHERE CONTEST = ? AND TXTHELP <> '' ORDER BY id",
                      {key});
    }
};
