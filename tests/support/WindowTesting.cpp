#include "WindowTesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QProgressDialog>
#include <QTest>

#include "db/RowTableModel.h"
#include "ui/Form.h"
#include "ui/GridView.h"
#include "ui/LongWorkProgress.h"

void type(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(widget, static_cast<char>(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        settle();
    }
}

void settle() {
    QCoreApplication::sendPostedEvents();
}

void typeFocused(const QString& text) {
    for (const QChar ch : text) {
        QWidget* focus = focused();
        ASSERT_NE(focus, nullptr);
        type(focus, QString(ch));
    }
}

void retype(QLineEdit* box, const QString& text) {
    box->clear();
    box->setFocus();
    typeFocused(text);
}

void typeIntoCell(GridView* grid, int row, const QString& column, const QString& text) {
    db::RowTableModel* m = grid->rowModel();
    grid->setCurrentIndex(m->index(row, m->columnOf(column)));
    grid->setFocus();
    typeFocused(text);
}

QLineEdit* openCellEditor(GridView* grid, int row, const QString& column) {
    db::RowTableModel* m = grid->rowModel();
    grid->setCurrentIndex(m->index(row, m->columnOf(column)));
    grid->setFocus();
    press(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(focused());
    EXPECT_NE(editor, nullptr) << "no editor for " << column.toStdString();
    if (editor)
        editor->selectAll();
    return editor;
}

void pasteIntoCell(GridView* grid, int row, const QString& column, const QString& text) {
    QLineEdit* editor = openCellEditor(grid, row, column);
    if (!editor)
        return;
    QApplication::clipboard()->setText(text);
    editor->paste();
}

void editCell(GridView* grid, int row, const CellEdit& edit) {
    if (edit.pasted)
        pasteIntoCell(grid, row, QString::fromLatin1(edit.column), edit.text);
    else
        typeIntoCell(grid, row, QString::fromLatin1(edit.column), edit.text);
}

void press(Qt::Key key) {
    QWidget* focus = focused();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
    settle();
}

void selectAllByKeys(QWidget* box) {
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
    settle();
}

void dropText(QWidget* widget, QPoint at, const QString& text) {
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    settle();
}

QWidget* focused() {
    return QApplication::focusWidget();
}

void comeBackFrom(QWidget* window) {
    {
        QWidget other;
        other.show();
        other.activateWindow();
        QApplication::setActiveWindow(&other);
        QCoreApplication::processEvents();
        ASSERT_FALSE(window->isActiveWindow());
    }
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isActiveWindow());
    settle();
}

QStringList gridColumn(GridView* grid, const QString& column) {
    db::RowTableModel* m = grid->rowModel();
    while (m->canFetchMore({}))
        m->fetchMore({});
    QStringList out;
    for (int r = 0; r < m->loadedRows(); ++r)
        out << m->value(r, column);
    return out;
}

QStringList listEntries(const QListView* list) {
    QAbstractItemModel* m = list->model();
    while (m->canFetchMore({}))
        m->fetchMore({});
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    return out;
}

void deleteClosed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void closeNow(QWidget* window) {
    window->close();
    deleteClosed();
}

void closeOpenForms() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<Form*>(top))
            top->close();
    deleteClosed();
}

ProgressShownAfter::ProgressShownAfter(qint64 milliseconds)
    : m_saved(LongWorkProgress::showAfter()) {
    LongWorkProgress::setShowAfter(milliseconds);
}

ProgressShownAfter::~ProgressShownAfter() {
    LongWorkProgress::setShowAfter(m_saved);
}

ShownProgressDialogs::ShownProgressDialogs() {
    QCoreApplication::instance()->installEventFilter(this);
}

bool ShownProgressDialogs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(watched))
            m_shown << dialog->windowTitle() + QStringLiteral(": ") + dialog->labelText();
    }
    return false;
}

bool progressDialogVisible() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QProgressDialog*>(w) && w->isVisible())
            return true;
    return false;
}
