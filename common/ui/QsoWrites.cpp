#include "ui/QsoWrites.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "db/FileWait.h"
#include "db/RowTableModel.h"
#include "ui/GridView.h"
#include "ui/PendingEdits.h"

QString QsoWrites::fileKey(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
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
    if (db::RowTableModel* model = grid->rowModel()) {
        connect(model, &db::RowTableModel::rowStored, this, [this, grid] { storedIn(grid); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this, grid] { storedIn(grid); });
    }
}

void QsoWrites::listen(QObject* view, const QString& file, std::function<void()> reread) {
    add({view, nullptr, fileKey(file), std::move(reread)});
}

bool QsoWrites::aboutToWrite(const QStringList& files, Dialogs& dialogs, QWidget* window) {
    forgetGone();
    const QStringList keys = fileKeys(files);
    PendingEdits held;
    for (const View& v : m_views)
        if (v.grid && keys.contains(v.file))
            held.add(v.grid, PendingEdits::Then::Move);
    return held.storeOrAsk(dialogs, window, PendingEdits::Then::Move);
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

void QsoWrites::storedIn(const GridView* grid) {
    forgetGone();
    const auto source = std::find_if(m_views.begin(), m_views.end(),
                                     [grid](const View& v) { return v.grid == grid; });
    if (source == m_views.end())
        return;
    const QString file = source->file;
    for (View& v : m_views) {
        if (v.grid == grid || v.file != file || v.due)
            continue;
        v.due = true;
        // Not inside the store that told of it. A grid holding a correction of its own, stored or
        // still being typed, is left as it is: a read would store it from inside another window's
        // work, or lose what is typed; the grid stores it when it leaves the row.
        db::later(v.view, [self = QPointer<QsoWrites>(this), view = v.view] {
            if (!self)
                return;
            auto& views = self->m_views;
            const auto it = std::find_if(views.begin(), views.end(),
                                         [&view](const View& x) { return x.view == view; });
            if (it == views.end() || !it->due)
                return;
            it->due = false;
            if (it->grid && (it->grid->isEditing() ||
                             (it->grid->rowModel() && it->grid->rowModel()->hasPendingEdits())))
                return;
            const std::function<void()> reread = it->reread;
            reread();
        });
    }
}
