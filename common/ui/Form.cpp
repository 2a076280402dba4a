#include "ui/Form.h"

#include <QCloseEvent>

#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/GridView.h"

Form::Form(AppContext& ctx, QWidget* parent) : QWidget(parent, Qt::Window), m_ctx(ctx) {
    setAttribute(Qt::WA_DeleteOnClose);
}

QString Form::Tag() const {
    return m_ctx.forms.tag(metaObject()->className());
}

void Form::setTag(const QString& tag) {
    m_ctx.forms.setTag(metaObject()->className(), tag);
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

void Form::closeEvent(QCloseEvent* event) {
    if (!storeOrAsk(PendingEdits::Then::Close)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
