#pragma once

#include <QStringList>
#include <QWidget>

class QFocusEvent;

#include "ui/PendingEdits.h"

struct AppContext;

// Base of every window: carries the program's services and the activation hook. A window does
// its loading in its constructor; closing it destroys it, so the next show loads it afresh.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(AppContext& ctx, QWidget* parent = nullptr);

    AppContext& context() const { return m_ctx; }

    // The parameter string other windows hand over before they show this one.
    QString Tag() const;
    void setTag(const QString& tag);

    // Runs when the window is first shown or becomes active coming from another window of the
    // same program; never when one of its own dialogs closes or the program regains focus.
    virtual void Form_Activate() {}
    // Runs, after the event that caused it, when the window becomes active again without its
    // Form_Activate: the operator comes back to it from another program (or from a box of its
    // own). A window that shows what other programs store reads it again here.
    virtual void activatedAgain() {}

    // Whether the focus arriving at `widget` is one Qt hands over rather than a move of the
    // operator or of the window's own steps: the window coming back to the front, a popup
    // closing, or the focused widget hiding or being disabled. A band button that chooses its
    // band when it gets the focus must not choose on such a focus.
    static bool handedOver(const QWidget* widget, const QFocusEvent* event);

protected:
    void showEvent(QShowEvent* event) override;
    // Stores the pending edits (see PendingEdits): a window that cannot store them stays open
    // with them unless the operator lets them go. A window that overrides it calls it last.
    void closeEvent(QCloseEvent* event) override;
    // The edits a window keeps in its boxes until they are stored, besides the cell edits of
    // its grids, which every window stores anyway.
    virtual PendingEdits pendingEdits() { return {}; }
    // Before the window shows other rows in place of the edited ones: true when the edits were
    // stored or the operator drops them; false when the window is to stay as it is.
    bool storeOrAsk(PendingEdits::Then then);
    // The same for some of the edits only: those that the rows to be shown replace.
    bool storeOrAsk(const PendingEdits& edits, PendingEdits::Then then);

    // Before a command of the window rewrites QSOs of the database files `files`: the corrections
    // held in the program's grids that show them are stored (QsoWrites); false when the operator
    // keeps one, and the command does not run. After the command, those grids read their rows
    // again.
    bool aboutToWriteQsos(const QStringList& files);
    void qsosWritten(const QStringList& files);

    // The box that takes the focus when the focused widget hides or is disabled, in place of the
    // next widget of the tab chain, which Qt would give it to; null leaves it to Qt.
    virtual QWidget* focusAfterHiding() { return nullptr; }
    bool focusNextPrevChild(bool next) override;

private:
    AppContext& m_ctx;
    bool m_shownOnce = false;
    bool m_handingOver = false;
};
