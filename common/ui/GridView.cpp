#include "ui/GridView.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "db/FileWait.h"
#include "db/RowTableModel.h"
#include "ui/Dialogs.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"

namespace {

class UpperCaseDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* box = qobject_cast<QLineEdit*>(editor)) {
            KeyEvents::of(box)->onKeyPress(
                [](int& keyAscii) { keyAscii = keyfilter::upperCase(keyAscii); });
        }
        return editor;
    }
};

}  // namespace

GridView::GridView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void GridView::setRowModel(db::RowTableModel* model) {
    m_model = model;
    setModel(model);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (!m_model || !previous.isValid() || current.row() == previous.row())
                    return;
                db::afterFileWait([grid = QPointer<GridView>(this), row = previous.row()] {
                    if (grid && grid->m_model && !grid->m_dropped)
                        grid->m_model->submitRow(row);
                });
            });
}

void GridView::setRowDeletion(RowDeletion deletion, DeleteQuestion question) {
    m_deletion = deletion;
    m_question = std::move(question);
}

GridView::DeleteQuestion GridView::askRows(Dialogs& dialogs, QWidget* window) {
    return [&dialogs, window](int rows) {
        return dialogs.message(window, QStringLiteral("Удалить %1 строк?").arg(rows),
                               window->windowTitle(),
                               Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes;
    };
}

void GridView::setUpperCase(bool upper) {
    if (upper)
        setItemDelegate(new UpperCaseDelegate(this));
    else
        setItemDelegate(new QStyledItemDelegate(this));
}

bool GridView::submitPending() {
    if (state() == QAbstractItemView::EditingState) {
        QWidget* editor = QApplication::focusWidget();
        if (editor && viewport()->isAncestorOf(editor))
            commitData(editor);
    }
    return m_model ? m_model->submitAll() : true;
}

bool GridView::submitForClose(QString* error) {
    if (!m_model)
        return true;
    const QSignalBlocker quiet(m_model);
    if (submitPending())
        return true;
    *error = m_model->lastError();
    return false;
}

void GridView::keyPressEvent(QKeyEvent* event) {
    if (m_model && event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        const QModelIndexList rows = selectionModel()->selectedRows();
        if (!rows.isEmpty()) {
            if (m_deletion == RowDeletion::Never)
                return;
            QList<int> numbers;
            for (const QModelIndex& i : rows)
                numbers << i.row();
            if (numbers.size() > 1 &&
                (!m_question || !m_question(static_cast<int>(numbers.size()))))
                return;
            m_model->removeRowList(numbers);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void GridView::hideEvent(QHideEvent* event) {
    // A failure is the model's to report; the edit stays pending for the window's close.
    storeSoon();
    QTableView::hideEvent(event);
}

void GridView::storeSoon() {
    db::afterFileWait([grid = QPointer<GridView>(this)] {
        if (grid && !grid->m_dropped)
            grid->submitPending();
    });
}

bool GridView::focusLeft(const QFocusEvent* event) const {
    if (!m_storeOnFocusOut || event->reason() == Qt::ActiveWindowFocusReason ||
        event->reason() == Qt::PopupFocusReason)
        return false;
    // Already the widget that takes the focus.
    const QWidget* now = QApplication::focusWidget();
    return now && now != this && !isAncestorOf(now);
}

void GridView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    if (focusLeft(event))
        storeSoon();
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!QTableView::edit(index, trigger, event))
        return false;
    // The cell editor has the focus while a cell is typed into: its focus-out is the grid's.
    if (QWidget* editor = indexWidget(index))
        editor->installEventFilter(this);
    return true;
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched != this && watched != viewport()) {
        auto* editor = qobject_cast<QWidget*>(watched);
        if (editor && focusLeft(static_cast<QFocusEvent*>(event))) {
            // The delegate takes the typed text into the model only after this filter.
            commitData(editor);
            storeSoon();
        }
    }
    return QTableView::eventFilter(watched, event);
}
