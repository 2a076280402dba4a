#include "ui/Form.h"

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

bool Form::mayCloseDropping(const QString& error) {
    if (error.isEmpty())
        return true;
    return m_ctx.dialogs.message(
               this, error + QStringLiteral("\n\nИзменения не сохранены. Закрыть окно без них?"),
               QStringLiteral("Ошибка !!!"), Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes;
}

bool Form::mayCloseWithGrid(GridView* grid) {
    QString error;
    if (!grid->submitForClose(&error) && !mayCloseDropping(error))
        return false;
    grid->dropPending();
    return true;
}
