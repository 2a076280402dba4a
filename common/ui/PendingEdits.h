#pragma once

#include <QString>
#include <functional>
#include <vector>

class Dialogs;
class GridView;
class QWidget;

// The edits a window holds in its boxes and grids until they are stored: before the window
// closes, and before it shows other rows in place of the edited ones. When any of them cannot
// be stored, one box gives the reasons and asks whether to go on without them; Yes drops them,
// No keeps the window as it is, edits and all. The box is titled "Ошибка !!!", or, when the
// only reason is a file wait the operator gave up, as the programs' other questions on keeping
// data: nothing went wrong then.
class PendingEdits {
public:
    // Stores one window's worth of one kind of edit; false with the reason when it cannot.
    // It shows no message of its own.
    using Store = std::function<bool(QString* error)>;
    // Forgets the edit that could not be stored (for example shows the stored text again).
    using Drop = std::function<void()>;

    // What the operator leaves the edits for.
    enum class Then {
        Close,  // the window closes
        Move,   // the window shows other rows (another contest, year, mode ...) or runs a
                // command that changes the rows
    };

    PendingEdits& add(Store store, Drop drop = {});
    // A grid's pending cell edits, the one still being typed included. Dropped before a close,
    // the grid stores nothing more; dropped before a move, it shows the stored rows again.
    PendingEdits& add(GridView* grid, Then then = Then::Close);

    // Runs every store, also after one has failed. True when all were stored, or when the
    // operator answers Yes to going on without the failed ones (their drops have run then);
    // false with the reasons the box gave.
    bool storeOrAsk(Dialogs& dialogs, QWidget* window, Then then, QString* reasons = nullptr) const;

    // The question after the reasons, as the box asks it.
    static QString question(Then then);

private:
    struct Entry {
        Store store;
        Drop drop;
    };
    std::vector<Entry> m_entries;
};
