#include "db/ShippedRows.h"

#include <QFile>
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

bool insertShippedRows(QSqlDatabase& database, const Table& table, QString* error) {
    QFile file(table.shippedRows);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("missing shipped rows %1").arg(table.shippedRows);
        return false;
    }
    QString parseError;
    const auto set = parseRows(file.readAll(), &parseError);
    if (!set) {
        if (error)
            *error = table.shippedRows + QStringLiteral(": ") + parseError;
        return false;
    }
    QStringList quoted;
    QStringList marks;
    for (const QString& c : set->columns) {
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    QSqlQuery q(database);
    if (!q.prepare(
            QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                .arg(table.name, quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(','))))) {
        if (error)
            *error = errorText(q.lastError());
        return false;
    }
    for (const QStringList& row : set->rows) {
        for (int i = 0; i < row.size(); ++i)
            q.bindValue(i, row.at(i));
        if (!q.exec()) {
            if (error)
                *error = errorText(q.lastError());
            return false;
        }
    }
    return true;
}

}  // namespace db
