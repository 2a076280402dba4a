#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVector>

class QWidget;

namespace reports {

// One row of a table shown in boxes (line or multi-line boxes), as a bound data source shows
// its current row: what the operator types is written back by store(), and before another row
// is shown. Only the fields whose box differs from what was read are written, so a field that
// another window or program changed meanwhile survives.
class BoundRow : public QObject {
    Q_OBJECT
public:
    struct Field {
        QString name;
        QWidget* box;  // a QLineEdit or a QPlainTextEdit
    };

    // `table` and the field names are fixed names of the schema, never typed text.
    BoundRow(QSqlDatabase database, QString table, QVector<Field> fields,
             QObject* parent = nullptr);

    // Stores the edits, then shows the first row (table order) that `where` selects ("" for
    // the whole table; "?" for each of `values`). No row: the boxes empty, nothing is bound.
    bool show(const QString& where = {}, const QVariantList& values = {});
    // Writes the edited fields of the row shown; true when nothing needed writing or it worked.
    bool store();

    bool shown() const { return m_id != 0; }
    QString lastError() const { return m_error; }

    static QString boxText(const QWidget* box);
    static void setBoxText(QWidget* box, const QString& text);

private:
    QSqlDatabase m_db;
    QString m_table;
    QVector<Field> m_fields;
    qint64 m_id = 0;
    QStringList m_read;  // the fields as last read or written
    QString m_error;
};

}  // namespace reports
