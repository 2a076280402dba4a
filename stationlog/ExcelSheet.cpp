/*
 * Reads one worksheet of an .xls workbook through FreeXL as rows of text. Workbook owns the FreeXL
 * handle and closes it when reading ends, whichever way it ends. Sheet opens the file, checks that
 * no other program holds it, finds the sheet by its exact name, selects it and reads its size,
 * rejecting sizes the format cannot have. Sheet::row then turns each cell into text by its type.
 * readSheet gathers every row into a vector and forEachRow hands each row to a callback, and both
 * end with a text in `error` whenever FreeXL reports a failure.
 */
#include "ExcelSheet.h"

#include <freexl.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <algorithm>

#include "db/Database.h"

namespace excel {
namespace {

// Closes the workbook however reading ends.
class Workbook {
public:
    // The handle stays null when freexl_open failed before filling it, and then nothing is closed.
    ~Workbook() {
        if (m_handle)
            freexl_close(m_handle);
    }
    // Gives freexl_open the address it writes the new handle to.
    const void** handle() { return &m_handle; }
    const void* get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

// Uses up to 15 significant digits with a decimal comma: 2.5 gives "2,5", 14.0 gives "14" and 1e20
// gives "1e+20".
QString number(double value) {
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString cellText(const FreeXL_CellValue& cell) {
    // FreeXL gives these five types as text. A null text pointer or any other type leaves `raw`
    // null.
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
            // FreeXL gives dates as "yyyy-MM-dd", so "2003-02-01" becomes "01.02.03". A text that
            // does not parse is kept as it came.
            const QDate d = QDate::fromString(raw, QStringLiteral("yyyy-MM-dd"));
            return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : raw;
        }
        case FREEXL_CELL_DATETIME: {
            // The date is the first 10 characters and the time starts after the separator at index
            // 10. "2003-02-01 14:05:00" gives "01.02.03 14:05", while a time of midnight gives
            // just "01.02.03". A bad date returns the raw text even when the time is valid.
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
            // The seconds are dropped: "14:05:30" gives "14:05".
            const QTime t = QTime::fromString(raw, QStringLiteral("HH:mm:ss"));
            return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : raw;
        }
        // Null and blank cells and any unhandled type give a null text. ExcelImport::run binds
        // such a text as "".
        default:
            return {};
    }
}

// Only the out-of-memory code has its own words. Any other code is shown by its number.
QString freexlError(int code) {
    if (code == FREEXL_INSUFFICIENT_MEMORY)
        return QStringLiteral("не хватило памяти");
    return QStringLiteral("FreeXL %1").arg(code);
}

// The smallest record that puts a value into a cell (BLANK: a header of 4 bytes, then row,
// column and format of 2 bytes each): a file holds at most its size over this many cells.
constexpr qint64 kSmallestCellRecord = 10;

// One worksheet of an open workbook, read a row at a time.
class Sheet {
public:
    // The steps run in order and the first failure ends the open with its message. FreeXL never
    // sees the file while db::heldFileError reports it as held.
    bool open(const QString& path, const QString& sheetName, QString* error) {
        m_path = path;
        if (const QString held = db::heldFileError(path); !held.isEmpty())
            return fail(held, error);
        // encodeName turns the path into the 8-bit form the platform's file calls expect.
        int rc = freexl_open(QFile::encodeName(path).constData(), m_book.handle());
        if (rc == FREEXL_FILE_NOT_FOUND)
            return fail(QStringLiteral("Нет файла %1").arg(path), error);
        if (rc != FREEXL_OK)
            return fail(damaged(freexlError(rc)), error);
        unsigned int sheets = 0;
        rc = freexl_get_info(m_book.get(), FREEXL_BIFF_SHEET_COUNT, &sheets);
        if (rc != FREEXL_OK)
            return fail(damaged(freexlError(rc)), error);
        int index = -1;
        // Sheets whose name cannot be read are skipped. The first sheet whose name matches
        // exactly, capitals included, wins.
        for (unsigned int i = 0; i < sheets && index < 0; ++i) {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(m_book.get(), static_cast<unsigned short>(i), &name) ==
                    FREEXL_OK &&
                name && QString::fromUtf8(name) == sheetName)
                index = static_cast<int>(i);
        }
        if (index < 0)
            return fail(QStringLiteral("Нет листа %1 в файле %2").arg(sheetName, path), error);
        // The size is only asked for when the sheet was selected, and either failure shares the
        // message below.
        rc = freexl_select_active_worksheet(m_book.get(), static_cast<unsigned short>(index));
        if (rc == FREEXL_OK)
            rc = freexl_worksheet_dimensions(m_book.get(), &m_rows, &m_columns);
        if (rc != FREEXL_OK)
            return fail(damaged(freexlError(rc)), error);
        // A damaged file may claim any size; no sheet of the format is larger than this.
        if (m_rows > kMaxRows || m_columns > kMaxColumns)
            return fail(damaged(QStringLiteral("лист заявляет %1 строк и %2 столбцов")
                                    .arg(m_rows)
                                    .arg(m_columns)),
                        error);
        return true;
    }

    unsigned int rows() const { return m_rows; }
    unsigned short columns() const { return m_columns; }

    // `cells` is cleared first so the caller can reuse one list for every row. On a failing cell
    // it holds the cells read before that one.
    bool row(unsigned int r, QStringList* cells, QString* error) const {
        cells->clear();
        cells->reserve(m_columns);
        for (unsigned short c = 0; c < m_columns; ++c) {
            FreeXL_CellValue cell;
            // Rows and columns are zero-based here, so row 0 is the sheet's first row.
            const int rc = freexl_get_cell_value(m_book.get(), r, c, &cell);
            if (rc != FREEXL_OK)
                return fail(damaged(freexlError(rc)), error);
            *cells << cellText(cell);
        }
        return true;
    }

private:
    // Every FreeXL failure after opening names the file and the reason, such as "не хватило
    // памяти".
    QString damaged(const QString& why) const {
        return QStringLiteral("%1: файл не читается как книга Excel (%2)").arg(m_path, why);
    }
    static bool fail(const QString& text, QString* error) {
        if (error)
            *error = text;
        return false;
    }

    Workbook m_book;
    QString m_path;
    unsigned int m_rows = 0;
    unsigned short m_columns = 0;
};

}  // namespace

// The title row 0 also goes to `take`. A false from `take` returns false without this function
// touching `error`, so the caller tells a stop from a failure by its own state.
bool forEachRow(const QString& path, const QString& sheetName,
                const std::function<bool(const QStringList&)>& take, QString* error) {
    Sheet sheet;
    if (!sheet.open(path, sheetName, error))
        return false;
    QStringList cells;
    for (unsigned int r = 0; r < sheet.rows(); ++r) {
        if (!sheet.row(r, &cells, error))
            return false;
        if (!take(cells))
            return false;
    }
    return true;
}

std::optional<std::vector<QStringList>> readSheet(const QString& path, const QString& sheetName,
                                                  QString* error) {
    Sheet sheet;
    if (!sheet.open(path, sheetName, error))
        return std::nullopt;
    // Room for the rows the file can hold, whatever it claims.
    const qint64 holds = QFileInfo(path).size() / kSmallestCellRecord + 1;
    std::vector<QStringList> rows;
    rows.reserve(static_cast<std::size_t>(std::min<qint64>(sheet.rows(), holds)));
    QStringList cells;
    for (unsigned int r = 0; r < sheet.rows(); ++r) {
        if (!sheet.row(r, &cells, error))
            return std::nullopt;
        // Every row is kept, empty ones included, so the vector has exactly sheet.rows() entries.
        rows.push_back(cells);
    }
    return rows;
}

}  // namespace excel
