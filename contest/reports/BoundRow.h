#pragma once

#include <QObject>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

class QWidget;

namespace reports {

// One row of a table shown in boxes (line or multi-line boxes), as a bound data source shows
// its current row: what the operator types is written back by store(). Only the fields whose
// box differs from what was read are written, so a field that another window or program
// changed meanwhile survives. Text typed while no row is shown makes a row of the selection.
// An edit is never read over: show() refuses while the edit cannot be stored, and the window
// then asks whether to drop it (discard()).
class BoundRow : public QObject {
    Q_OBJECT
public:
    struct Field {
        QString name;
        QWidget* box;  // a QLineEdit or a QPlainTextEdit
    };

    // Which row the boxes show, and what a row made for typed text holds.
    struct Selection {
        // The condition after WHERE ("" for the whole table), with "?" for each of `values`.
        QString where;
        QVariantList values;
        // Fields a row made for typed text gets besides the boxes' own, so that the row is one
        // of the selection.
        QVector<QPair<QString, QVariant>> newRow;
        // Why no row can be made for this selection; "" when one can.
        QString refusal;
    };

    // `table` and the field names are fixed names of the schema, never typed text.
    BoundRow(QSqlDatabase database, QString table, QVector<Field> fields,
             QObject* parent = nullptr);

    // Stores the edits, then shows the first row (table order) that `selection` selects; with
    // no row the boxes empty. False with the reason: when the edits could not be stored the
    // boxes and the row shown stay as they were.
    bool show(const Selection& selection, QString* error);
    // Writes the edited fields into the row shown, or makes a row of the selection when none
    // is shown. True when nothing needed writing or it worked; false with the reason when the
    // row has gone, no row can be made or the database refuses. The edits then stay.
    bool store(QString* error);
    // Puts back the texts last read or written: the edits are dropped.
    void discard();

    bool shown() const { return m_id != 0; }

    static QString boxText(const QWidget* box);
    static void setBoxText(QWidget* box, const QString& text);

private:
    QSqlDatabase m_db;
    QString m_table;
    QVector<Field> m_fields;
    Selection m_selection;
    qint64 m_id = 0;
    QStringList m_read;  // the fields as last read or written
};

}  // namespace reports
