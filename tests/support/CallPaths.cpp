#include "CallPaths.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

#include "WindowTesting.h"

void dropInFront(QLineEdit* box, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint at(0, box->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &drop);
    settle();
}

std::vector<CallPath> callPaths(const QString& first, const QString& other) {
    const auto type = [](const QString& call) {
        return [call](QLineEdit* box) {
            box->setFocus();
            typeFocused(call);
        };
    };
    const auto paste = [](QLineEdit* box, const QString& text) {
        box->selectAll();
        QApplication::clipboard()->setText(text);
        box->paste();
        settle();
    };
    return {
        {"pasted over it", type(first), [=](QLineEdit* box) { paste(box, other); }, other},
        {"cut out of a portable call", type(QStringLiteral("DL/") + other),
         [](QLineEdit* box) {
             box->setSelection(0, 3);
             box->cut();
             settle();
         },
         other},
        {"a paste undone",
         [=](QLineEdit* box) {
             type(other)(box);
             paste(box, first);
         },
         [](QLineEdit* box) {
             box->undo();
             settle();
         },
         other},
        {"dropped in front", type(first), [=](QLineEdit* box) { dropInFront(box, other + u'/'); },
         other + u'/' + first},
    };
}
