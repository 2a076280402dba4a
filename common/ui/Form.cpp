#include "ui/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QScopedValueRollback>

#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/GridView.h"

Form::Form(AppContext& ctx, QWidget* parent) : QWidget(parent, Qt::Window), m_ctx(ctx) {
    setAttribute(Qt::WA_DeleteOnClose);
}

QString Form::Tag() const {
    return m_ctx.forms.tag(Forms::kindOf(*metaObject()));
}

void Form::setTag(const QString& tag) {
    m_ctx.forms.setTag(Forms::kindOf(*metaObject()), tag);
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_ctx.forms.activated(this);
    }
}

bool Form::storeOrAsk(PendingEdits::Then then) {
    PendingEdits edits = pendingEdits();
    // The grids of the window and its frames close with it; a move leaves them alone, as they
    // store each row when they leave it.
    if (then == PendingEdits::Then::Close)
        for (GridView* grid : findChildren<GridView*>())
            edits.add(grid);
    return storeOrAsk(edits, then);
}

bool Form::storeOrAsk(const PendingEdits& edits, PendingEdits::Then then) {
    return edits.storeOrAsk(m_ctx.dialogs, this, then);
}

bool Form::aboutToWriteQsos(const QStringList& files) {
    return m_ctx.forms.qsoWrites().aboutToWrite(files, m_ctx.dialogs, this);
}

void Form::qsosWritten(const QStringList& files) {
    m_ctx.forms.qsoWrites().written(files);
}

void Form::closeEvent(QCloseEvent* event) {
    if (!storeOrAsk(PendingEdits::Then::Close)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool Form::handedOver(const QWidget* widget, const QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return true;
    const auto* form = qobject_cast<const Form*>(widget->window());
    return form && form->m_handingOver;
}

bool Form::focusNextPrevChild(bool next) {
    // Qt moves the focus on through here when the focused widget hides or is disabled, with the
    // reason a Tab key would give; the operator's Tab leaves a focused widget that can keep it.
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus) || (focus->isVisible() && focus->isEnabled()))
        return QWidget::focusNextPrevChild(next);
    const QScopedValueRollback handingOver(m_handingOver, true);
    QWidget* box = focusAfterHiding();
    if (box && box->isVisible() && box->isEnabled()) {
        box->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}
