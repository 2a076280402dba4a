#include "ui/GridView.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "db/FileWait.h"
#include "db/RowTableModel.h"
#include "text/DateText.h"
#include "ui/Dialogs.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"

namespace {

// How often a store that a box of another window holds up looks whether the box has closed.
constexpr int kAfterBoxMs = 100;

// The characters of a rule as the operator reads them: "0-9 A-Z /".
QString describeCharacters(const QString& allowed) {
    QList<QChar> chars(allowed.begin(), allowed.end());
    std::sort(chars.begin(), chars.end());
    chars.erase(std::unique(chars.begin(), chars.end()), chars.end());
    QStringList runs;
    QStringList others;
    for (qsizetype i = 0; i < chars.size();) {
        qsizetype end = i + 1;
        while (end < chars.size() && chars[end].unicode() == chars[end - 1].unicode() + 1 &&
               chars[end].isLetterOrNumber() == chars[i].isLetterOrNumber())
            ++end;
        QStringList& into = chars[i].isLetterOrNumber() ? runs : others;
        if (chars[i].isLetterOrNumber() && end - i >= 3)
            into << QString(chars[i]) + u'-' + chars[end - 1];
        else
            for (qsizetype k = i; k < end; ++k)
                into << QString(chars[k]);
        i = end;
    }
    return (runs + others).join(u' ');
}

// A time cell also takes seconds when its maximum leaves room for them.
bool withSeconds(const GridView::CellRule& rule) {
    return rule.maximum <= 0 || rule.maximum >= 8;
}

// Whether `text` is a value of the rule's form. Dates and times are taken only as the entry
// line stores them, so every reader of the log (the report files, a day's selection) reads
// them alike.
bool hasForm(const GridView::CellRule& rule, const QString& text) {
    switch (rule.form) {
        case GridView::Form::Any:
            return true;
        case GridView::Form::Filled:
            return !text.trimmed().isEmpty();
        case GridView::Form::Date: {
            const auto date = datetext::parseDate(text);
            return date && datetext::formatDate(*date) == text;
        }
        case GridView::Form::Time: {
            const auto time = datetext::parseTime(text);
            return time && (datetext::formatHourMinute(*time) == text ||
                            (withSeconds(rule) && datetext::formatTime(*time) == text));
        }
    }
    return true;
}

// "Столбец "Band"": a column as the messages name it.
QString columnNamed(const QAbstractItemModel* model, int column) {
    return QStringLiteral("Столбец \"%1\"")
        .arg(model ? model->headerData(column, Qt::Horizontal).toString() : QString());
}

// The message of a paste refused in an open cell editor, kept on the editor until its edit ends.
constexpr char kRefusedPaste[] = "refusedPaste";
// An open cell editor has taken its cell's value.
constexpr char kFilled[] = "filledFromCell";
// The operator has edited the text of an open cell editor: typed, pasted, cut, deleted, dropped
// or undone, also where that left the text as it was.
constexpr char kEdited[] = "editedByOperator";

// The cell editor of a GridView: its column's rule on typed keys, pasted text made what typing
// it gives, a paste that would leave nothing refused, and a value that breaks the rule kept out
// of the model.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(GridView* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = qobject_cast<QLineEdit*>(editor);
        if (!box)
            return editor;
        const GridView::CellRule rule = m_grid->cellRule(index.column());
        // Chosen now, from the row as it is shown as the editor opens.
        const GridView::KeyMap keyMap = rule.keyMap ? rule.keyMap(index) : GridView::KeyMap();
        // Not isModified(): the paste filter below puts text back with setText, which clears it.
        connect(box, &QLineEdit::textEdited, box, [box] { box->setProperty(kEdited, true); });
        KeyEvents::of(box)->onKeyPress([box, rule, keyMap](int& keyAscii) {
            if (rule.upper)
                keyAscii = keyfilter::upperCase(keyAscii);
            if (keyMap)
                keyAscii = keyMap(keyAscii);
            keyAscii = keyfilter::apply(keyAscii, rule.allowed, rule.maximum,
                                        keyfilter::keptLength(box), false);
        });
        // A paste is not cut to the maximum: a value too long is refused whole, with a message.
        // One that the rule reduces to nothing, or to blanks, never empties the cell silently:
        // the editor keeps its text, and the operator is told once the edit has ended.
        keyfilter::keepTyped(
            box, rule.allowed, 0, rule.upper,
            [this, box, column = index.column()](const QString& pasted, const QString& typed) {
                box->setProperty(kRefusedPaste, pasteRefusal(column, pasted, typed));
            });
        return box;
    }

    // The editor takes its cell's value once, as it opens. Another grid's store of the same QSO
    // changes the cell meanwhile, but what the operator types here is committed after it, and is
    // the last word: it is never rewritten under his keys.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (editor->property(kFilled).toBool())
            return;
        editor->setProperty(kFilled, true);
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (const QString why = editor->property(kRefusedPaste).toString(); !why.isEmpty())
            tell(why);
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QLineEdit*>(editor)) {
            // An editor nobody edited says nothing: committing what it took as it opened would
            // count as a word of the operator's, over a correction another grid holds or stored
            // meanwhile.
            if (!box->property(kEdited).toBool())
                return;
            const QString text = box->text();
            if (text != index.data(Qt::EditRole).toString()) {
                if (const QString why = m_grid->refusal(index.column(), text); !why.isEmpty()) {
                    tell(why);
                    // The same reason of a paste refused in this edit is told once.
                    if (editor->property(kRefusedPaste).toString() == why)
                        editor->setProperty(kRefusedPaste, QVariant());
                    return;
                }
            }
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    // Why a paste that typing reduces to `typed` is refused: the cell left empty where its column
    // takes no empty value, else what the column takes.
    QString pasteRefusal(int column, const QString& pasted, const QString& typed) const {
        for (const QString& text : {typed, pasted})
            if (QString why = m_grid->refusal(column, text); !why.isEmpty())
                return why;
        return columnNamed(m_grid->model(), column) +
               QStringLiteral(" не принимает вставку из одних пробелов");
    }
    // Told once the edit has ended, not inside the commit or the editor's close.
    void tell(const QString& why) const {
        db::later(m_grid, [grid = m_grid, why] { emit grid->cellRefused(why); });
    }

    GridView* m_grid;
};

}  // namespace

GridView::GridView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setItemDelegate(new CellDelegate(this));
    m_clickWait.setSingleShot(true);
    connect(&m_clickWait, &QTimer::timeout, this, [this] {
        const QPersistentModelIndex clicked = std::exchange(m_clicked, QPersistentModelIndex());
        if (clicked.isValid() && clicked == currentIndex())
            edit(clicked, QAbstractItemView::AllEditTriggers, nullptr);
    });
}

void GridView::setRowModel(db::RowTableModel* model) {
    m_model = model;
    setModel(model);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (!m_model || !previous.isValid() || current.row() == previous.row())
                    return;
                // After the event that moved the row: a store that waits for the file handles
                // events, and must not do so in the middle of a key, click or focus change.
                db::later(this, [this, row = previous.row()] {
                    if (m_model && !m_dropped)
                        m_model->submitRow(row);
                });
            });
    // The model reads its rows again after a write of the program: the operator keeps his place.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (!m_model || !m_model->readingAgain())
            return;
        const QModelIndex current = currentIndex();
        m_place = Place{m_model->rowKey(current.row()), current.row(), current.column(),
                        verticalScrollBar()->value(), horizontalScrollBar()->value()};
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        if (const std::optional<Place> place = std::exchange(m_place, std::nullopt))
            keepPlace(*place);
    });
}

void GridView::keepPlace(const Place& place) {
    // The same row, found by what names it; else the same place, as the row may have gone.
    int row = m_model->rowOf(place.key);
    if (row < 0 && place.row >= 0)
        row = std::min(place.row, m_model->loadedRows() - 1);
    if (row >= 0 && place.column >= 0)
        setCurrentIndex(m_model->index(row, place.column));
    // The scroll range follows the rows read only once the view is laid out again.
    updateGeometries();
    verticalScrollBar()->setValue(place.vertical);
    horizontalScrollBar()->setValue(place.horizontal);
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
    m_upper = upper;
}

void GridView::setCellRule(const QString& column, CellRule rule) {
    // A list of values takes their characters, up to the longest of them.
    for (const QString& value : rule.values) {
        for (const QChar c : rule.upper ? value.toUpper() : value)
            if (!rule.allowed.contains(c))
                rule.allowed += c;
        rule.maximum = std::max(rule.maximum, int(value.size()));
    }
    // Field names are the database's, which compares them without case.
    m_rules.insert(column.toLower(), std::move(rule));
}

GridView::CellRule GridView::cellRule(int column) const {
    if (m_model)
        if (const auto found = m_rules.constFind(m_model->columns().value(column).toLower());
            found != m_rules.cend())
            return *found;
    return {.upper = m_upper};
}

QString GridView::refusal(int column, const QString& text) const {
    const CellRule rule = cellRule(column);
    bool taken = rule.maximum <= 0 || text.size() <= rule.maximum;
    for (const QChar c : text)
        taken = taken && c.isPrint() && (rule.allowed.isEmpty() || rule.allowed.contains(c));
    if (!rule.values.isEmpty())
        taken = taken && rule.values.contains(text, Qt::CaseInsensitive);
    const bool ofForm = hasForm(rule, text);
    if (taken && ofForm)
        return {};
    const QString name = columnNamed(model(), column);
    // A date or a time is told by its form, whatever was wrong with it.
    switch (rule.form) {
        case Form::Date:
            return name + QStringLiteral(" принимает только дату вида дд.мм.гг");
        case Form::Time:
            return name + (withSeconds(rule)
                               ? QStringLiteral(" принимает только время вида чч:мм или чч:мм:сс")
                               : QStringLiteral(" принимает только время вида чч:мм"));
        case Form::Filled:
            if (taken)
                return name + QStringLiteral(" не может быть пустым");
            break;
        case Form::Any:
            break;
    }
    if (!rule.values.isEmpty())
        return name + QStringLiteral(" принимает одно из значений: ") + rule.values.join(u' ');
    const QString characters = describeCharacters(rule.allowed);
    if (rule.maximum > 0 && !rule.allowed.isEmpty())
        return name + QStringLiteral(" принимает не более %1 знаков: %2")
                          .arg(rule.maximum)
                          .arg(characters);
    if (rule.maximum > 0)
        return name + QStringLiteral(" принимает не более %1 печатных знаков").arg(rule.maximum);
    if (!rule.allowed.isEmpty())
        return name + QStringLiteral(" принимает только знаки: ") + characters;
    return name + QStringLiteral(" принимает только печатные знаки");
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
    if (event->key() == Qt::Key_Escape)
        dropClickEdit();
    if (editClickedWith(event))
        return;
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

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The click before it opens no editor: the double click does what it does in this grid.
    dropClickEdit();
    QTableView::mouseDoubleClickEvent(event);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    dropClickEdit();
    QTableView::currentChanged(current, previous);
}

void GridView::hideEvent(QHideEvent* event) {
    dropClickEdit();
    // A failure is the model's to report; the edit stays pending for the window's close.
    storeSoon();
    QTableView::hideEvent(event);
}

void GridView::storeSoon() {
    // Once the event that left the grid is over (see the row change above). The cell editor's
    // delegate has taken the typed text into the model by then.
    db::later(this, [this] {
        if (m_dropped)
            return;
        // Not from inside a box that the event opened (a click on a button that asks): once
        // the box has closed.
        const QWidget* box = QApplication::activeModalWidget();
        if (box && box != window()) {
            QTimer::singleShot(kAfterBoxMs, this, [this] { storeSoon(); });
            return;
        }
        submitPending();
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
    // An editor opening later would take the focus back from where the operator went.
    dropClickEdit();
    QTableView::focusOutEvent(event);
    if (focusLeft(event))
        storeSoon();
}

bool GridView::editAfterClick(const QModelIndex& index) {
    const Qt::ItemFlags editable = Qt::ItemIsEditable | Qt::ItemIsEnabled;
    if (!(editTriggers() & QAbstractItemView::SelectedClicked) || !index.isValid() ||
        (model()->flags(index) & editable) != editable ||
        state() == QAbstractItemView::EditingState || !selectionModel()->isSelected(index))
        return false;
    m_clicked = index;
    m_clickWait.start(QApplication::doubleClickInterval());
    return true;
}

bool GridView::editClickedWith(QKeyEvent* event) {
    if (!m_clickWait.isActive() || !m_clicked.isValid())
        return false;
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool editsText =
        (plain && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) ||
        event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste);
    if (!editsText)
        return false;
    const QPersistentModelIndex clicked = m_clicked;
    if (!edit(clicked, QAbstractItemView::AllEditTriggers, nullptr))
        return false;
    // The editor opens with its text selected, as after the wait: the key acts on all of it.
    if (QWidget* editor = indexWidget(clicked))
        QCoreApplication::sendEvent(editor->focusProxy() ? editor->focusProxy() : editor, event);
    return true;
}

void GridView::dropClickEdit() {
    m_clickWait.stop();
    m_clicked = QPersistentModelIndex();
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (trigger == QAbstractItemView::SelectedClicked)
        return editAfterClick(index);
    const bool alreadyOpen = indexWidget(index) != nullptr;
    if (!QTableView::edit(index, trigger, event))
        return false;
    // A key typed while the click waited has opened the clicked cell's editor already.
    dropClickEdit();
    QWidget* editor = indexWidget(index);
    if (!editor || alreadyOpen)
        return true;
    // The wheel and the scroll bar leave the current cell where it was: an editor opened there
    // out of view would change a QSO the operator cannot see. One scrolled away from after it
    // opened stays where it is.
    scrollTo(index);
    // The cell editor has the focus while a cell is typed into: its focus-out is the grid's.
    editor->installEventFilter(this);
    return true;
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    // The open cell editor only: one that has been closed may still lose the focus as it goes.
    if (event->type() == QEvent::FocusOut && state() == QAbstractItemView::EditingState &&
        watched == indexWidget(currentIndex()) && focusLeft(static_cast<QFocusEvent*>(event)))
        storeSoon();
    return QTableView::eventFilter(watched, event);
}
