#include "db/ShippedRows.h"

#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include "db/Database.h"
#include "db/Schema.h"

namespace db {
namespace {

QString unescape(QStringView field) {
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar ch = field.at(i);
        if (ch == QLatin1Char('\\') && i + 1 < field.size()) {
            const QChar next = field.at(++i);
            if (next == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else if (next == QLatin1Char('t'))
                out += QLatin1Char('\t');
            else
                out += next;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

std::optional<RowSet> parseRows(const QByteArray& utf8, QString* error) {
    const QString text = QString::fromUtf8(utf8);
    const QStringList lines = text.split(QLatin1Char('\n'));
    RowSet set;
    bool header = true;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList raw = line.split(QLatin1Char('\t'));
        if (header) {
            set.columns = raw;
            header = false;
            continue;
        }
        if (raw.size() > set.columns.size()) {
            if (error)
                *error = QStringLiteral("too many fields in: %1").arg(line);
            return std::nullopt;
        }
        QStringList row;
        for (const QString& f : raw)
            row << unescape(f);
        while (row.size() < set.columns.size())
            row << QString(QLatin1String(""));
        set.rows.push_back(row);
    }
    if (header) {
        if (error)
            *error = QStringLiteral("no header line");
        return std::nullopt;
    }
    return set;
}

namespace {

std::optional<RowSet> readRows(const QString& resource, QString* error) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("missing shipped rows %1").arg(resource);
        return std::nullopt;
    }
    QString parseError;
    auto set = parseRows(file.readAll(), &parseError);
    if (!set && error)
        *error = resource + QStringLiteral(": ") + parseError;
    return set;
}

bool insertRows(QSqlDatabase& database, const QString& tableName, const RowSet& set,
                QString* error) {
    if (set.rows.empty())
        return true;
    QStringList quoted;
    QStringList marks;
    for (const QString& c : set.columns) {
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    QSqlQuery q(database);
    if (!q.prepare(
            QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                .arg(tableName, quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(','))))) {
        if (error)
            *error = errorText(q);
        return false;
    }
    for (const QStringList& row : set.rows) {
        for (int i = 0; i < row.size(); ++i)
            q.bindValue(i, row.at(i));
        if (!q.exec()) {
            if (error)
                *error = errorText(q);
            return false;
        }
    }
    return true;
}

}  // namespace

bool insertShippedRows(QSqlDatabase& database, const Table& table, QString* error) {
    const auto set = readRows(table.shippedRows, error);
    return set && insertRows(database, table.name, *set, error);
}

std::optional<RowSet> missingKeyedRows(QSqlDatabase& database, const Table& table, QString* error) {
    const Table::KeyedRows& keyed = table.keyedRows;
    if (keyed.resource.isEmpty())
        return RowSet{};
    auto set = readRows(keyed.resource, error);
    if (!set)
        return std::nullopt;
    const qsizetype keyAt = set->columns.indexOf(keyed.keyColumn);
    if (keyAt < 0) {
        if (error)
            *error = keyed.resource + QStringLiteral(": no column ") + keyed.keyColumn;
        return std::nullopt;
    }
    QSqlQuery q(database);
    if (!q.exec(QStringLiteral("SELECT DISTINCT lower(\"%1\") FROM \"%2\"")
                    .arg(keyed.keyColumn, table.name))) {
        if (error)
            *error = errorText(q);
        return std::nullopt;
    }
    QSet<QString> present;
    while (q.next())
        present.insert(q.value(0).toString());
    std::erase_if(set->rows, [&](const QStringList& row) {
        return present.contains(row.at(keyAt).toLower());
    });
    return set;
}

bool insertMissingKeyedRows(QSqlDatabase& database, const Table& table, QString* error) {
    const auto missing = missingKeyedRows(database, table, error);
    return missing && insertRows(database, table.name, *missing, error);
}

}  // namespace db
