/*
 * Builds four `CallPath` cases: a paste over the call, a cut out of a portable call, an undone
 * paste, and a drop in front. `type` returns a closure that focuses the box and types a call;
 * `paste` selects all, puts text on the clipboard, pastes, and settles.
 */
#include "CallPaths.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "WindowTesting.h"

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
             // Selects the three characters of the "DL/" that `putFirst` typed, so the cut leaves
             // only `other`.
             box->setSelection(0, 3);
             box->cut();
             settle();
         },
         other},
        {"a paste undone",
         [=](QLineEdit* box) {
             // Types `other` and then pastes `first` over it, so the undo in `change` brings back
             // `other`.
             type(other)(box);
             paste(box, first);
         },
         [](QLineEdit* box) {
             box->undo();
             settle();
         },
         other},
        {"dropped in front", type(first),
         [=](QLineEdit* box) {
             // Drops at the box's left edge, at mid-height, so `other` plus '/' lands in front of
             // the typed `first`.
             dropText(box, {0, box->height() / 2}, other + u'/');
         },
         other + u'/' + first},
    };
}
