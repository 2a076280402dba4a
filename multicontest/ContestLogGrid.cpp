#include "ContestLogGrid.h"

#include <QHeaderView>

#include "ContestTotals.h"
#include "ReceivedExchange.h"
#include "SqliteWorkedBeforeLog.h"
#include "db/Database.h"
#include "db/FileWait.h"
#include "db/RowTableModel.h"
#include "db/Schema.h"
#include "ui/KeyFilter.h"

namespace quenta {

namespace {

using quenta::SqliteWorkedBeforeLog;

// The captions over SqliteWorkedBeforeLog::logGridColumns().
const QStringList kCaptions = {"ccall", "DDATE", "ttime", "bband", "rsts1", "rsts2", "rstr1",
                               "rstr2", "mult",  "ps",    "point", "корр",  "Rem"};

constexpr int kStoredDateLength = 8;  // "dd.mm.yy"
constexpr int kTimeLength = 5;        // "hh:mm", what the store keeps of the time box
constexpr int kPointsLength = 4;      // the points column of the fixed-column log
constexpr int kModeLength = 4;        // "CW", "SSB", "DUPE"

// The report columns of the QSOs of contest `key`, as its report boxes take them.
std::vector<std::pair<QString, GridView::CellRule>> reportRules(const QString& key) {
    return {
        {"rsts1", {keyfilter::kDigits, reportMaximum(EntryBox::SentReport, key)}},
        {"rstr1", {keyfilter::kDigits, reportMaximum(EntryBox::Report, key)}},
    };
}

// Each column takes what the entry box that fills it takes; the reports are those of the contest
// whose QSOs the grid shows (reportRules).
std::vector<std::pair<QString, GridView::CellRule>> cellRules() {
    QStringList bands;
    for (const char16_t* band : kBandTexts)
        bands << QString::fromUtf16(band);
    const GridView::CellRule exchange{keyfilter::kCallsign, kExchangeMaximum};
    const GridView::CellRule points{keyfilter::kDigits, kPointsLength};
    return {
        {"ccall",
         {.allowed = keyfilter::kCallsign,
          .maximum = kCallMaximum,
          .form = GridView::Form::Filled}},
        // The date box's date as the store keeps it.
        {"ddate",
         {.allowed = keyfilter::kDigits + u'.',
          .maximum = kStoredDateLength,
          .form = GridView::Form::Date}},
        {"ttime",
         {.allowed = kTimeCharacters, .maximum = kTimeLength, .form = GridView::Form::Time}},
        {"bband", {.values = bands}},
        {"rsts2", exchange},
        // Enter stores no QSO without a received exchange.
        {"rstr2",
         {.allowed = exchange.allowed,
          .maximum = exchange.maximum,
          .form = GridView::Form::Filled}},
        {"mult", exchange},
        {"ps", exchange},
        {"point", points},
        {"point2", points},
        // The store always writes the mode.
        {"ps1",
         {.allowed = keyfilter::kLetters, .maximum = kModeLength, .form = GridView::Form::Filled}},
    };
}

class LogRows : public db::RowTableModel {
public:
    using db::RowTableModel::RowTableModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return kCaptions.value(section);
        return db::RowTableModel::headerData(section, orientation, role);
    }
};

}  // namespace

ContestLogGrid::ContestLogGrid(QSqlDatabase contest, QString fileName, QWidget* parent)
    : GridView(parent), m_contest(std::move(contest)), m_fileName(std::move(fileName)) {
    setObjectName(QStringLiteral("DBGrid3"));
    setUpperCase(true);
    for (auto& [column, rule] : cellRules())
        setCellRule(column, std::move(rule));
    followReports({});
    connect(this, &GridView::cellRefused, this, &ContestLogGrid::failed);
    setRowDeletion(RowDeletion::Never);
    verticalHeader()->hide();
    m_rows = new LogRows(m_contest, QStringLiteral("tbllog"),
                         SqliteWorkedBeforeLog::logGridColumns(), this);
    m_rows->setRowName(QStringLiteral("QSO"), db::qsoNameColumns());
    setRowModel(m_rows);
    connect(m_rows, &db::RowTableModel::databaseError, this, &ContestLogGrid::report);
    connect(m_rows, &db::RowTableModel::rowStored, this, [this] {
        m_reported.clear();
        emit qsoChanged();
    });
    // A new edit is a new question whether it can be stored.
    connect(m_rows, &QAbstractItemModel::dataChanged, this, [this] { m_reported.clear(); });
    // Going back to the entry line stores the corrected QSO, so the totals beside it follow at
    // once.
    setStoreOnFocusOut(true);
}

void ContestLogGrid::follow(int fills, const quenta::LogGridScope& scope) {
    if (fills == m_fills)
        return;
    if (!m_contest.isOpen()) {
        m_fills = fills;
        return;
    }
    // An edit held back by a failed store keeps its rows on the screen: a refill would try
    // the store again, and wait for the file on every key of the call box.
    if (!m_reported.isEmpty() && m_rows->hasPendingEdits())
        return;
    const SqliteWorkedBeforeLog::Statement tail = SqliteWorkedBeforeLog::logGridTail(scope);
    if (!m_rows->setQuery(tail.sql, tail.values))
        return;
    m_fills = fills;
    followReports(scope.key);
}

void ContestLogGrid::followReports(const QString& key) {
    for (auto& [column, rule] : reportRules(key))
        setCellRule(column, std::move(rule));
}

void ContestLogGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    GridView::closeEditor(editor, hint);
    emit editorClosed();
}

QString ContestLogGrid::writeFailure(const QString& error) {
    QString message = db::writesRefused(m_contest.databaseName());
    const bool neverWritable = !message.isEmpty() || db::isReadOnly(m_contest);
    if (message.isEmpty())
        message = neverWritable ? QStringLiteral(
                                      "Файл %1 открыт только для чтения: "
                                      "исправление не сохранено.")
                                      .arg(m_fileName)
                                : m_fileName + QStringLiteral(": ") + error;
    if (neverWritable && m_rows->hasPendingEdits()) {
        // The grid shows again what the file holds. Later, not inside the store that failed, nor
        // inside a wait of another store that the events of the moment may be handled in.
        db::later(m_rows, [rows = m_rows] { rows->dropEdits(); });
    }
    return message;
}

void ContestLogGrid::report(const QString& error) {
    // A QSO changed or deleted since it was shown names itself; its correction is gone already.
    const QString message = m_rows->lastErrorRefused() ? error : writeFailure(error);
    if (message == m_reported)
        return;
    m_reported = message;
    emit failed(message);
}

}  // namespace quenta
