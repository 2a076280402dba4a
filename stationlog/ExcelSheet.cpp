#include "ExcelSheet.h"

#include <freexl.h>

#include <QDate>
#include <QFile>
#include <QTime>

#include "db/Database.h"

namespace excel {
namespace {

// Closes the workbook however reading ends.
class Workbook {
public:
    ~Workbook() {
        if (m_handle)
            freexl_close(m_handle);
    }
    const void** handle() { return &m_handle; }
    const void* get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

QString number(double value) {
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString cellText(const FreeXL_CellValue& cell) {
    const QString raw = (cell.type == FREEXL_CELL_TEXT || cell.type == FREEXL_CELL_SST_TEXT ||
                         cell.type == FREEXL_CELL_DATE || cell.type == FREEXL_CELL_DATETIME ||
                         cell.type == FREEXL_CELL_TIME) &&
                                cell.value.text_value
                            ? QString::fromUtf8(cell.value.text_value)
                            : QString();
    switch (cell.type) {
        case FREEXL_CELL_INT:
            return QString::number(cell.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return number(cell.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return raw;
        case FREEXL_CELL_DATE: {
            const QDate d = QDate::fromString(raw, QStringLiteral("yyyy-MM-dd"));
            return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : raw;
        }
        case FREEXL_CELL_DATETIME: {
            const QDate d = QDate::fromString(raw.left(10), QStringLiteral("yyyy-MM-dd"));
            const QTime t = QTime::fromString(raw.mid(11), QStringLiteral("HH:mm:ss"));
            if (!d.isValid())
                return raw;
            QString text = d.toString(QStringLiteral("dd.MM.yy"));
            if (t.isValid() && t != QTime(0, 0))
                text += QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm"));
            return text;
        }
        case FREEXL_CELL_TIME: {
            const QTime t = QTime::fromString(raw, QStringLiteral("HH:mm:ss"));
            return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : raw;
        }
        default:
            return {};
    }
}

QString freexlError(int code) {
    return QStringLiteral("файл не читается как книга Excel (FreeXL %1)").arg(code);
}

}  // namespace

std::optional<std::vector<QStringList>> readSheet(const QString& path, const QString& sheetName,
                                                  QString* error) {
    auto fail = [&](const QString& text) -> std::optional<std::vector<QStringList>> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    if (const QString held = db::heldFileError(path); !held.isEmpty())
        return fail(held);
    Workbook book;
    int rc = freexl_open(QFile::encodeName(path).constData(), book.handle());
    if (rc == FREEXL_FILE_NOT_FOUND)
        return fail(QStringLiteral("Нет файла %1").arg(path));
    if (rc != FREEXL_OK)
        return fail(QStringLiteral("%1: %2").arg(path, freexlError(rc)));

    unsigned int sheets = 0;
    rc = freexl_get_info(book.get(), FREEXL_BIFF_SHEET_COUNT, &sheets);
    if (rc != FREEXL_OK)
        return fail(QStringLiteral("%1: %2").arg(path, freexlError(rc)));
    int index = -1;
    for (unsigned int i = 0; i < sheets && index < 0; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(book.get(), static_cast<unsigned short>(i), &name) ==
                FREEXL_OK &&
            name && QString::fromUtf8(name) == sheetName)
            index = static_cast<int>(i);
    }
    if (index < 0)
        return fail(QStringLiteral("Нет листа %1 в файле %2").arg(sheetName, path));
    rc = freexl_select_active_worksheet(book.get(), static_cast<unsigned short>(index));
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (rc == FREEXL_OK)
        rc = freexl_worksheet_dimensions(book.get(), &rowCount, &columnCount);
    if (rc != FREEXL_OK)
        return fail(QStringLiteral("%1: %2").arg(path, freexlError(rc)));

    std::vector<QStringList> rows;
    rows.reserve(rowCount);
    for (unsigned int r = 0; r < rowCount; ++r) {
        QStringList row;
        row.reserve(columnCount);
        for (unsigned short c = 0; c < columnCount; ++c) {
            FreeXL_CellValue cell;
            rc = freexl_get_cell_value(book.get(), r, c, &cell);
            if (rc != FREEXL_OK)
                return fail(QStringLiteral("%1: %2").arg(path, freexlError(rc)));
            row << cellText(cell);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace excel
