#include "ui/PendingEdits.h"

#include <QStringList>

#include "db/FileWait.h"
#include "db/RowTableModel.h"
#include "ui/Dialogs.h"
#include "ui/GridView.h"

PendingEdits& PendingEdits::add(Store store, Drop drop) {
    m_entries.push_back({std::move(store), std::move(drop)});
    return *this;
}

PendingEdits& PendingEdits::add(GridView* grid, Then then) {
    Drop drop = [grid] { grid->dropPending(); };
    if (then == Then::Move)
        drop = [grid] {
            if (grid->rowModel())
                grid->rowModel()->dropEdits();
        };
    return add([grid](QString* error) { return grid->submitForClose(error); }, std::move(drop));
}

QString PendingEdits::question(Then then) {
    return then == Then::Close ? QStringLiteral("Изменения не сохранены. Закрыть окно без них?")
                               : QStringLiteral("Изменения не сохранены. Продолжить без них?");
}

bool PendingEdits::storeOrAsk(Dialogs& dialogs, QWidget* window, Then then,
                              QString* reasons) const {
    QStringList why;
    std::vector<const Entry*> failed;
    bool onlyWaitsGivenUp = true;
    for (const Entry& entry : m_entries) {
        QString error;
        if (entry.store(&error))
            continue;
        failed.push_back(&entry);
        onlyWaitsGivenUp = onlyWaitsGivenUp && error.contains(db::waitCancelledText());
        // Two stores into one locked file give one reason.
        if (!error.isEmpty() && !why.contains(error))
            why << error;
    }
    if (failed.empty())
        return true;
    const QString text = why.join(u'\n') + QStringLiteral("\n\n") + question(then);
    const QString title =
        onlyWaitsGivenUp ? QStringLiteral("Сохранение данных") : QStringLiteral("Ошибка !!!");
    if (dialogs.message(window, text, title, Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes) {
        if (reasons)
            *reasons = why.join(u'\n');
        return false;
    }
    for (const Entry* entry : failed)
        if (entry->drop)
            entry->drop();
    return true;
}
