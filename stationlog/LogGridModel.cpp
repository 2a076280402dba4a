#include "LogGridModel.h"

#include <iterator>

#include "EntryLineInput.h"
#include "EntryTexts.h"
#include "SqliteStationTables.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "ui/KeyFilter.h"

namespace {

const QStringList kFields = {"ccall", "ddate", "ttime", "bband", "rsts", "rstr",  "mult",
                             "point", "ps",    "ps1",   "PS2",   "QTH",  "NNAME", "QSLVIA",
                             "QSLP",  "QSLO",  "CONTR", "CONT",  "PRF"};
const QStringList kCaptions = {"Call",     "Date",          "UTC",   "Band",    "RSTs",
                               "RSTr",     "mult",          "point", "ps",      "Мод",
                               "PS2",      "QTH",           "Name",  "QSL via", "QSL(пол)",
                               "QSL(отп)", "Country(DXCC)", "CONT",  "op"};

// A date as the entry line stores it ("dd.mm.yy") and a time with its seconds ("hh:mm:ss").
constexpr int kDateMaximum = 8;
constexpr int kTimeMaximum = 8;
// The report boxes take digits without a maximum; a report is never longer than this.
constexpr int kReportMaximum = 14;
// A band is a band button's text ("1,8", "1200"), or what the ADIF import keeps of a band it
// has no text for ("6M") or of a frequency ("50.12").
const QString kBandCharacters = keyfilter::kDigits + QStringLiteral(",.") + keyfilter::kLetters;
constexpr int kBandMaximum = 5;
// A mode is a mode button's caption ("SSB", "MT63") or what the ADIF import brings ("FT8").
constexpr int kModeMaximum = 14;

}  // namespace

LogGridModel::LogGridModel(QSqlDatabase database, QObject* parent)
    : db::RowTableModel(std::move(database), QStringLiteral("TBLLOG1"), kFields, parent) {
    setRowName(QStringLiteral("QSO"), db::qsoNameColumns());
}

QVariant LogGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return kCaptions.value(section);
    return db::RowTableModel::headerData(section, orientation, role);
}

const QStringList& LogGridModel::fields() {
    return kFields;
}

const QStringList& LogGridModel::captions() {
    return kCaptions;
}

LogGridModel::CellTyping LogGridModel::cellTyping(const QString& programDir) {
    // A file that cannot be opened has been told by the window; its keys are then left as typed.
    return {
        KeyboardMap(db::open(programDir, db::files::kKeyMap)),
        std::make_shared<station::SqlitePrefixTable>(db::open(programDir, db::files::kPrefixes))};
}

std::vector<std::pair<QString, GridView::CellRule>> LogGridModel::cellRules(
    const CellTyping& typing) {
    // As the call box: a Cyrillic letter is the Latin letter on its key. Cells never switch the
    // layout.
    const GridView::CellKeyMap callKeys = [keyMap = typing.keyMap](const QModelIndex&) {
        return [keyMap](int keyAscii) { return keyMap.callKey(keyAscii).keyAscii; };
    };
    // As the QTH and name boxes, in the layout of the station the row shows as the editor opens
    // (a correction of its call not stored yet included).
    const GridView::CellKeyMap townNameKeys = [typing](const QModelIndex& cell) {
        const auto* model = qobject_cast<const db::RowTableModel*>(cell.model());
        QString entityPrefix;
        if (model && typing.prefixes)
            if (const int c = model->columnNamed(QStringLiteral("ccall")); c >= 0)
                if (const auto row = typing.prefixes->longest(
                        cell.siblingAtColumn(c).data(Qt::EditRole).toString()))
                    entityPrefix = row->PREF;
        const bool cyrillic = KeyboardMap::cyrillicFor(entityPrefix);
        return [keyMap = typing.keyMap, cyrillic](int keyAscii) {
            return keyMap.townNameKey(keyAscii, cyrillic).keyAscii;
        };
    };
    const GridView::CellRule call{.allowed = keyfilter::kCallsign,
                                  .maximum = EntryLineInput::kCallMaximum,
                                  .keyMap = callKeys};
    const GridView::CellRule report{keyfilter::kDigits, kReportMaximum};
    const GridView::CellRule text{.maximum = stationlog::kStoredTextMaximum,
                                  .keyMap = townNameKeys};
    return {
        {"ccall",
         {.allowed = keyfilter::kCallsign,
          .maximum = EntryLineInput::kCallMaximum,
          .form = GridView::Form::Filled,
          .keyMap = callKeys}},
        {"ddate",
         {.allowed = keyfilter::kDigits + u'.',
          .maximum = kDateMaximum,
          .form = GridView::Form::Date}},
        {"ttime",
         {.allowed = keyfilter::kTimeCharacters,
          .maximum = kTimeMaximum,
          .form = GridView::Form::Time}},
        // The entry line always stores the band and the mode of its buttons.
        {"bband",
         {.allowed = kBandCharacters, .maximum = kBandMaximum, .form = GridView::Form::Filled}},
        {"rsts", report},
        {"rstr", report},
        {"ps1",
         {.allowed = keyfilter::kCallsignNoSlash,
          .maximum = kModeMaximum,
          .form = GridView::Form::Filled}},
        {"QTH", text},
        {"NNAME", text},
        {"QSLVIA", call},
        {"PRF", call},
    };
}

void LogGridModel::putCellRules(GridView& grid, const CellTyping& typing) {
    grid.setUpperCase(true);
    for (auto& [column, rule] : cellRules(typing))
        grid.setCellRule(column, std::move(rule));
}

std::pair<QString, QVariantList> LogGridModel::dayQuery(const QDate& day) {
    QVariantList values;
    QStringList marks;
    for (const QString& form : stationlog::dateForms(day)) {
        values << form;
        marks << QStringLiteral("?");
    }
    // Through the index on ddate.
    return {QStringLiteral("WHERE ddate IN (%1) ORDER BY id").arg(marks.join(QLatin1Char(','))),
            values};
}

int LogGridModel::columnWidth(int column) {
    static const int widths[] = {90, 70,  50,  50, 45, 45, 45,  45, 40, 50,
                                 45, 120, 100, 80, 65, 65, 130, 50, 50};
    return column >= 0 && column < static_cast<int>(std::size(widths)) ? widths[column] : 60;
}
