#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Dialogs;
class GridView;
class QWidget;

// Where the program's windows that show QSOs meet the commands that rewrite them, so that no
// window reaches into another. A grid names each row by the values it read, and refuses a
// correction of a row changed since (db::RowTableModel). A command of the program tells this place
// before it writes a database file: the corrections held in the grids showing that file are stored
// first. It tells it again when it ends: those views read their rows again, and a correction of a
// row the command rewrote is stored. A row stored or deleted in one grid is read again by the
// other views showing its file, once the store is over. What another program writes is told to
// nobody, and a correction of such a row is refused, as it has to be.
class QsoWrites : public QObject {
    Q_OBJECT
public:
    // `grid` shows rows of the database file `file`. Forgotten when the grid is destroyed.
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
    // A row of `grid` was stored or deleted: the other views of its file read theirs again later.
    void storedIn(const GridView* grid);

    std::vector<View> m_views;
};
