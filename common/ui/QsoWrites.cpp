#include "ui/QsoWrites.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <memory>

#include "db/FileWait.h"
#include "text/TextFile.h"
#include "ui/GridView.h"
#include "ui/LongWorkProgress.h"
#include "ui/PendingEdits.h"

namespace {

const QString kReadAgainLabel = QStringLiteral("Чтение записей...");

}  // namespace

QString QsoWrites::fileKey(const QString& path) {
    return textfile::fileKey(path);
}

QStringList QsoWrites::fileKeys(const QStringList& paths) {
    QStringList keys;
    for (const QString& path : paths)
        if (!path.isEmpty())
            keys << fileKey(path);
    return keys;
}

void QsoWrites::forgetGone() {
    std::erase_if(m_views, [](const View& v) { return v.view.isNull(); });
}

void QsoWrites::add(View view) {
    forgetGone();
    m_views.push_back(std::move(view));
}

QsoWrites::View* QsoWrites::viewOf(const QObject* view) {
    forgetGone();
    const auto it = std::find_if(m_views.begin(), m_views.end(),
                                 [view](const View& v) { return v.view == view; });
    return it == m_views.end() ? nullptr : &*it;
}

void QsoWrites::listen(GridView* grid, const QString& file) {
    View view;
    view.view = grid;
    view.grid = grid;
    view.file = fileKey(file);
    view.reread = [grid] {
        // A command that only adds rows does not ask first: a cell still being typed is taken
        // before the read, which would close its editor.
        if (grid->isEditing())
            grid->submitPending();
        if (grid->rowModel())
            grid->rowModel()->refresh();
    };
    add(std::move(view));
    // The operator who leaves the grid for another box takes the correction for stored.
    grid->setStoreOnFocusOut(true);
    if (db::RowTableModel* model = grid->rowModel()) {
        const QPointer<QsoWrites> self(this);
        const QPointer<GridView> from(grid);
        // A grid read again far down a long log takes a while: the operator sees it going.
        model->setReadAgainProgress([from]() -> db::RowTableModel::ReadProgress {
            if (!from)
                return {};
            auto shown = std::make_shared<LongWorkProgress>(from->window(), kReadAgainLabel);
            shown->setTitle(from->window()->windowTitle());
            return [shown](qint64 done, qint64 total) { shown->step(done, total); };
        });
        model->setWriteHooks({
            .before =
                [self, from](QString* reasons) {
                    return !self || !from || self->beforeStoreIn(from, reasons);
                },
            .stored =
                [self, from](const db::RowTableModel::StoredRow& row) {
                    if (self && from)
                        self->storedIn(from, &row);
                },
            .rowsChanged =
                [self, from] {
                    if (self && from)
                        self->storedIn(from, nullptr);
                },
            .heldElsewhere =
                [self, from](const db::RowTableModel::StoredRow& row, const QString& column) {
                    return self && from && self->heldElsewhere(from, row, column);
                },
        });
    }
}

void QsoWrites::listen(QObject* view, const QString& file, std::function<void()> reread) {
    add({view, nullptr, fileKey(file), std::move(reread)});
}

bool QsoWrites::storeHeld(const QStringList& keys, const GridView* except, Dialogs& dialogs,
                          QWidget* window, QString* reasons) {
    forgetGone();
    const QScopedValueRollback storing(m_storing, true);
    PendingEdits held;
    for (const View& v : m_views)
        if (v.grid && v.grid != except && keys.contains(v.file))
            held.add(v.grid, PendingEdits::Then::Move);
    return held.storeOrAsk(dialogs, window, PendingEdits::Then::Move, reasons);
}

bool QsoWrites::aboutToWrite(const QStringList& files, Dialogs& dialogs, QWidget* window) {
    return storeHeld(fileKeys(files), nullptr, dialogs, window);
}

bool QsoWrites::beforeStoreIn(GridView* grid, QString* reasons) {
    // Inside the stores before another write, that write's own turn stores the others.
    if (m_storing || !m_dialogs)
        return true;
    const View* source = viewOf(grid);
    if (!source)
        return true;
    return storeHeld({source->file}, grid, *m_dialogs, grid->window(), reasons);
}

void QsoWrites::written(const QStringList& files) {
    forgetGone();
    const QStringList keys = fileKeys(files);
    // A read can run a store that tells of another; the list is taken before.
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> rereads;
    for (View& v : m_views) {
        if (!keys.contains(v.file))
            continue;
        v.due = false;
        rereads.emplace_back(v.view, v.reread);
    }
    for (const auto& [view, reread] : rereads)
        if (view)
            reread();
}

void QsoWrites::storedIn(GridView* grid, const db::RowTableModel::StoredRow* row) {
    View* source = viewOf(grid);
    if (!source)
        return;
    // A read held back while the grid had a correction of its own.
    if (source->due) {
        source->due = false;
        readSoon(*source);
    }
    const QString file = source->file;
    for (View& v : m_views) {
        if (v.grid == grid || v.file != file)
            continue;
        // A row changed is taken by the grids at once, without a read; a view that takes no
        // corrections, and rows added or deleted, need one.
        if (row && v.grid) {
            if (db::RowTableModel* model = v.grid->rowModel())
                model->takeStored(*row);
        } else {
            readSoon(v);
        }
    }
}

bool QsoWrites::heldElsewhere(GridView* grid, const db::RowTableModel::StoredRow& row,
                              const QString& column) {
    const View* source = viewOf(grid);
    if (!source)
        return false;
    return std::any_of(m_views.begin(), m_views.end(), [&](const View& v) {
        return v.grid && v.grid != grid && v.file == source->file && v.grid->rowModel() &&
               v.grid->rowModel()->holdsEdit(row, column);
    });
}

void QsoWrites::readSoon(View& view) {
    if (view.due)
        return;
    view.due = true;
    // Not inside the store that told of it.
    db::later(view.view, [self = QPointer<QsoWrites>(this), target = view.view] {
        if (!self)
            return;
        View* v = self->viewOf(target);
        if (!v || !v->due)
            return;
        // A grid holding a correction, stored or still being typed, is left as it is until it
        // stores: a read would store it from inside the operator's work there, or lose what is
        // typed.
        if (v->grid && (v->grid->isEditing() ||
                        (v->grid->rowModel() && v->grid->rowModel()->hasPendingEdits())))
            return;
        v->due = false;
        const std::function<void()> reread = v->reread;
        reread();
    });
}
