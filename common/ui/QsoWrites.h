#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "db/RowTableModel.h"

class Dialogs;
class GridView;
class QWidget;

// Where the program's windows that show QSOs meet the writes that change them, so that no
// window reaches into another and no grid refuses a correction because of the program's own
// write. A grid names each row by the values it read, and refuses a correction of a row changed
// since (db::RowTableModel): that is left for what another program writes, which is told to
// nobody.
// - A command of the program tells this place before it writes a database file: the corrections
//   held in the grids showing that file are stored first. It tells it again when it ends: those
//   views read their rows again, keeping the operator's place (a long read shows its progress).
// - A grid's own store is such a write too. Before it, the other grids of its file store what
//   they hold; a row it stored is taken by the other grids that read it as it did (of two
//   corrections of one field, the one committed last stays, also where it was committed again
//   with the value the cell showed), and rows it added or deleted make
//   the other views of its file read theirs again, once the store is over.
// - When one of them cannot store what it holds, the window's question whether to go on without
//   it is asked (PendingEdits); No keeps every correction, and the write does not run.
class QsoWrites : public QObject {
    Q_OBJECT
public:
    // The boxes that ask before a grid's store when another grid cannot store what it holds.
    void setDialogs(Dialogs* dialogs) { m_dialogs = dialogs; }

    // `grid` shows rows of the database file `file`; it also stores what it holds when the
    // focus leaves it for another box. Forgotten when the grid is destroyed.
    void listen(GridView* grid, const QString& file);
    // A view that takes no corrections: `reread` reads its rows again. Forgotten with `view`.
    void listen(QObject* view, const QString& file, std::function<void()> reread);

    // Before a command writes rows of `files`: the grids showing one of them store what they
    // hold. When one cannot, the window's question whether to go on without it is asked over
    // `window` (PendingEdits): false when the operator keeps the correction, and the command must
    // not run.
    bool aboutToWrite(const QStringList& files, Dialogs& dialogs, QWidget* window);
    // After the command, also one that ended part-way: the views showing one of `files` read
    // their rows again.
    void written(const QStringList& files);

private:
    struct View {
        QPointer<QObject> view;
        GridView* grid = nullptr;  // null for a view that takes no corrections
        QString file;
        std::function<void()> reread;
        bool due = false;  // a read after another grid's store is waiting for its turn
    };
    // One name for one file, whichever way its path is written.
    static QString fileKey(const QString& path);
    static QStringList fileKeys(const QStringList& paths);
    void forgetGone();
    void add(View view);
    View* viewOf(const QObject* view);
    // The grids showing one of `keys`, `except` one, store what they hold, or the operator lets
    // them go; false with the reasons when he keeps them.
    bool storeHeld(const QStringList& keys, const GridView* except, Dialogs& dialogs,
                   QWidget* window, QString* reasons = nullptr);
    // Before `grid` writes: the other grids of its file store theirs.
    bool beforeStoreIn(GridView* grid, QString* reasons);
    // `grid` stored `row`, or (null) added or deleted rows.
    void storedIn(GridView* grid, const db::RowTableModel::StoredRow* row);
    // Another grid of `grid`'s file holds an edit of `column` of the QSO that `row` names.
    bool heldElsewhere(GridView* grid, const db::RowTableModel::StoredRow& row,
                       const QString& column);
    // The view reads its rows again once the store that told of it is over.
    void readSoon(View& view);

    std::vector<View> m_views;
    Dialogs* m_dialogs = nullptr;
    // The held corrections are being stored before a write: the grids' stores among them make
    // nobody store again.
    bool m_storing = false;
};
