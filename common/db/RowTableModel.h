#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class SqliteStatement;

// The rows of one table that a query selects, for a grid, keyed by the hidden `id`.
// Cells can be edited (kept until the row is stored: when the grid leaves the row, before
// the query is run again, or when the window closes), rows can be added through a blank row
// at the end and deleted at once. Large results are read in steps as the grid scrolls.
// A database error is reported through databaseError(); the edit that failed stays pending.
// A stored row is named by its id together with the values the grid read for it, so an edit
// reaches only the row it was made on: the ids of an emptied table are handed out again. When
// that row was changed or deleted meanwhile, the edit is refused: nothing is written, the edit
// is dropped, the rows are read again, and databaseError() names the row.
// Other views of the program that show the same file take part in its writes (WriteHooks), so
// that the program's own writes never make it refuse an edit.
class RowTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RowTableModel(QSqlDatabase database, QString table, QStringList columns,
                  QObject* parent = nullptr);
    ~RowTableModel() override;

    // Selects the rows: `tail` is the fixed SQL after "FROM <table>" (WHERE ... ORDER BY ...,
    // no LIMIT: the model adds its own), with "?" for each value in `values`. Pending edits are
    // stored first. The first step of the result is read.
    bool setQuery(const QString& tail, const QVariantList& values = {});
    // Runs the query again, pending edits stored first, reading at least as many rows as were
    // read before, so that the views keep their place. Rows that are the same QSOs in the same
    // order are only changed in place; otherwise the model is reset while readingAgain() holds.
    // The result is read as ids and fingerprints (db::Fingerprint) and held rows are kept as
    // they are where theirs is the same; only rows whose fingerprint differs are read whole. So a
    // read again of many rows costs little more than the statement, and builds no second copy.
    bool refresh();
    // How far a read again has come: `done` rows of at most `total`.
    using ReadProgress = std::function<void(qint64 done, qint64 total)>;
    // How a read again shows its progress when it takes long: `progress` is made as the read
    // starts, hears the rows read from inside its statement (it may only paint there), and goes
    // when the read ends. Without it, nothing is shown.
    void setReadAgainProgress(std::function<ReadProgress()> progress) {
        m_readAgainProgress = std::move(progress);
    }
    // A reset comes from refresh(): the views find their current row again (rowKey, rowOf).
    bool readingAgain() const { return m_readingAgain; }

    // A row as the operator knows it: its id and the values read for the columns that name it
    // (setRowName). An id alone may name another row after the table was emptied.
    struct RowKey {
        qint64 id = 0;
        QStringList name;
    };
    RowKey rowKey(int row) const;
    // The row read now that `key` names: the row of its id when it is still named so, else the
    // first row named so (its id was handed to another row); -1 when none of the rows read.
    int rowOf(const RowKey& key) const;

    // A row's edits written, as the program's other views of the file take it: the values of
    // `columns` as the writing model had read them (`before`) and as the row holds them now, and
    // for each column the commit number of the edit written into it (0: not written).
    struct StoredRow {
        QString table;
        qint64 id = 0;
        QStringList columns;
        QStringList before;
        QStringList after;
        QList<quint64> committed;
    };
    // How the model's writes reach the program's other views of its file.
    struct WriteHooks {
        // Before a write; false keeps it from running, its edits pending, with the reason.
        std::function<bool(QString* error)> before;
        // A row's edits were written over the row read.
        std::function<void(const StoredRow&)> stored;
        // Rows were added or deleted.
        std::function<void()> rowsChanged;
        // Whether another view holds an edit of `column` of the row that `row` names (its id
        // and the values read; `after` and `committed` are not looked at).
        std::function<bool(const StoredRow& row, const QString& column)> heldElsewhere;
    };
    void setWriteHooks(WriteHooks hooks) { m_hooks = std::move(hooks); }
    // Another view of the program wrote a row of this table. A row read as that view had read
    // it (in the columns both read) takes what it wrote: its next store is no change of a row
    // changed elsewhere. Of two edits of one field the operator's last word counts: an edit of
    // its own committed before the one written there is dropped, one committed after it is kept
    // and stored later. A row read otherwise is left as it is.
    void takeStored(const StoredRow& stored);
    // Whether the row that `row` names, read as it was read there, holds an edit of `column`
    // here, not stored yet.
    bool holdsEdit(const StoredRow& row, const QString& column) const;

    void setAddRowEnabled(bool enabled);
    bool addRowEnabled() const { return m_addRow; }

    // Stores the pending edits of a row; true when nothing was pending or the write succeeded.
    // False when the write failed (the edit stays pending) or was refused (see above; the edit
    // is gone, lastErrorRefused() says so).
    bool submitRow(int row);
    // Stores every row's edits; a refused row does not keep the others from being stored, a
    // failed write stops at that row (the next would wait for the same file).
    bool submitAll();
    bool hasPendingEdits() const;
    // Forgets every pending edit and reads the rows again: the grid shows what is stored.
    bool dropEdits();

    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;
    // Deletes these rows (any order) in one transaction: all of them or, on an error, none.
    bool removeRowList(QList<int> rows);

    qint64 rowId(int row) const;
    QString value(int row, const QString& column) const;
    int columnOf(const QString& column) const { return m_columns.indexOf(column); }
    // A column by its name, written in any case: -1 when the model reads none such.
    int columnNamed(const QString& name) const;
    const QStringList& columns() const { return m_columns; }
    const QString& table() const { return m_table; }
    QString lastError() const { return m_lastError; }
    // The last error is a refused edit of a row changed or deleted meanwhile.
    bool lastErrorRefused() const { return m_lastRefused; }

    // How a message names a row: `kind` and the filled ones of the values read for `columns`
    // ("QSO UA1A 14 12.03.24 12:00"). Unless set, "Строка" and the first three columns.
    void setRowName(QString kind, QStringList columns);
    // Rows read so far (the blank row for adding not counted).
    int loadedRows() const { return static_cast<int>(m_rows.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    void databaseError(const QString& text);
    // The edits of a row were written.
    void rowStored(int row);

private:
    struct Row {
        qint64 id = 0;  // 0 until a new row is stored
        QStringList values;
        QStringList read;  // as the grid read (or last stored) it: what names the row
        // The columns edited, each with its edit's commit number: which of the edits of one
        // field, in any of the program's models, the operator made last.
        QHash<int, quint64> edited;
        // The fingerprint of `read` as the database gave it (db::Fingerprint), while `printed`:
        // a read gives it, a store or another view's store leaves it unknown.
        qint64 print = 0;
        bool printed = false;
        bool added = false;  // entered through the blank row, not read from the result
    };

    bool fail(const QString& text);
    enum class Outcome {
        Done,
        Refused,  // the row was not found as it was read
        Failed,
    };
    // Reads the first `limit` rows of the result into `fresh`, as the first step.
    bool readFromStart(int limit, std::vector<Row>& fresh, QString* error);
    // Reads the rows again: the first `limit` of the result.
    bool readAgain(int limit);
    // A row as the statement holds it now (its id, then the columns).
    Row rowRead(const SqliteStatement& select) const;
    // `row` shows what it read, and that is what the database holds now as `print`.
    static bool shownAsRead(const Row& row, qint64 print);
    // Reads the row of `id` as it is now into `row` (left empty when there is none); false with
    // the reason when the read failed.
    bool readRow(qint64 id, std::optional<Row>* row, QString* error);
    // "SELECT id,<what> FROM <table> <tail> LIMIT ? OFFSET ?"; the columns read, quoted, and
    // the select of the ids and fingerprints of the result.
    QString selectSql(const QString& what) const;
    const QString& columnList();
    QString printSql();
    // The statement of `sql`, prepared once; null when it cannot be prepared (m_selectError).
    SqliteStatement* statement(const QString& sql);
    // Binds the query's values and a step of `limit` rows from where the read has come; null
    // with the reason when the query cannot run.
    SqliteStatement* boundSelect(SqliteStatement* select, int limit, QString* error);
    // The values read for the columns that name a row.
    QStringList nameOf(const Row& row) const;
    bool hasEdits(int row) const;
    // The row held here that another view's `stored` names and that was read as it was read
    // there (in the columns both read), with those columns as (here, there); -1 when none.
    int rowReadAs(const StoredRow& stored,
                  std::vector<std::pair<int, int>>* shared = nullptr) const;
    // The other views of the file store theirs first (WriteHooks::before).
    bool othersStored();
    // The condition that finds a row as it was read, and its values.
    QString sameRow() const;
    QVariantList sameRowValues(const Row& row) const;
    // One write that returns the row written (its id and values as read), and the deletion of
    // rows, each in a transaction that has ended when they return: nothing is reported while
    // the file's write lock is held.
    Outcome writeRow(const QString& sql, const QVariantList& values, qint64* id,
                     QStringList* stored, QString* error);
    Outcome deleteRows(const QList<int>& rows, int* refusedRow, QString* error);
    // A row changed or deleted since it was read: its edit is dropped, the rows are read again
    // (later), and the message names the row and says what was not done (`outcome`).
    bool refuse(int row, const QString& outcome);
    bool readRows(int limit, std::vector<Row>& fresh, QString* error);
    bool sameRows(const std::vector<Row>& fresh) const;

    QSqlDatabase m_db;
    QString m_table;
    QStringList m_columns;
    QString m_tail;
    QVariantList m_values;
    bool m_more = false;  // the result may hold rows not read yet
    int m_consumed = 0;   // rows of the result read so far: where the next step starts
    QSet<qint64> m_ids;   // ids of the rows held, so a row met again in a later step is skipped
    std::vector<Row> m_rows;
    std::map<QString, std::unique_ptr<SqliteStatement>> m_selects;  // by their SQL
    QString m_selectError;
    QString m_columnList;
    std::unique_ptr<SqliteStatement> m_rowById;
    bool m_addRow = false;
    QString m_lastError;
    bool m_lastRefused = false;
    bool m_rereadDue = false;  // a refusal asked for the rows to be read again
    QString m_nameKind;
    QStringList m_nameColumns;
    std::vector<int> m_nameIndexes;  // of m_nameColumns among the columns read
    WriteHooks m_hooks;
    bool m_readingAgain = false;
    std::function<ReadProgress()> m_readAgainProgress;
};

}  // namespace db
