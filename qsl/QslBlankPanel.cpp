/*
 * Builds the blank panel and joins it to its data: a CaptionedRows model over tbllogTEMP feeds the
 * DBGrid2 grid, and a PrintHeaderRow binds the three card-line boxes to fields of the help
 * database. clear, print and markSent each first submit the edits pending in the grid, so the
 * stored blank holds what the operator typed. Failures from the grid, the row model, the card
 * lines, the report printer and the qslblank functions all leave through the one failed signal,
 * for the window to show.
 */
#include "QslBlankPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "CaptionedRows.h"
#include "PrintHeaderRow.h"
#include "QslBlank.h"
#include "QslRules.h"
#include "print/ReportPrinter.h"
#include "ui/AppContext.h"
#include "ui/Clock.h"
#include "ui/GridView.h"
#include "ui/KeyFilter.h"
#include "ui/Widgets.h"

namespace {

// The two lists match by position, twelve entries each; "ps1" stands at positions 6 and 9, the
// pair the constructor passes to setRepeatedColumn.
const QStringList kBlankColumns = {"ccall", "ddate", "ttime", "bband", "rsts", "rstr",
                                   "ps1",   "point", "ps",    "ps1",   "PS2",  "CONTR"};
const QStringList kBlankCaptions = {"Call", "Date",  "UTC", "MHz", "RST", "rstr",
                                    "ps1",  "point", "ps",  "ps1", "PS2", "QSL VIA"};

using widgets::makeBox;
using widgets::makeButton;

}  // namespace

QslBlankPanel::QslBlankPanel(AppContext& ctx, QSqlDatabase log, QSqlDatabase help, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_log(std::move(log)) {
    // build comes first because the model, the cell rules and the card lines are all attached to
    // widgets it creates.
    build();
    m_rows =
        new CaptionedRows(m_log, QStringLiteral("tbllogTEMP"), kBlankColumns, kBlankCaptions, this);
    m_rows->setRepeatedColumn(9, 6);
    m_rows->setAddRowEnabled(true);
    DBGrid2->setRowModel(m_rows);
    qslblank::putCellRules(*DBGrid2, LogGridModel::cellTyping(ctx.programDir));
    connect(DBGrid2, &GridView::cellRefused, this, &QslBlankPanel::failed);
    connect(m_rows, &db::RowTableModel::databaseError, this, &QslBlankPanel::failed);
    // Field names and boxes pair by position: contest with txtps1, adresstrit with txtps2 and ps
    // with txtps3.
    m_cardLines = new PrintHeaderRow(std::move(help), {"contest", "adresstrit", "ps"},
                                     {txtps1, txtps2, txtps3}, this);
    connect(m_cardLines, &PrintHeaderRow::databaseError, this, &QslBlankPanel::failed);
    // reportFile() thus names qsl.rpt before anything is printed; each print replaces it with the
    // report it used.
    m_reportFile = ctx.filePath(QStringLiteral("qsl.rpt"));
}

void QslBlankPanel::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    lblBlank = new QLabel(QStringLiteral("QSLбланк"), this);
    lblBlank->setObjectName(QStringLiteral("lblBlank"));
    column->addWidget(lblBlank);
    auto* bottom = new QHBoxLayout;
    DBGrid2 = new GridView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    bottom->addWidget(DBGrid2, 1);
    auto* side = new QGridLayout;
    cmbdel = makeButton(this, QStringLiteral("Очистить"), QStringLiteral("cmbdel"));
    cmbdel->setToolTip(QStringLiteral("Очистить бланк QSL"));
    CMBQSL = makeButton(this, QStringLiteral("QSL"), QStringLiteral("CMBQSL"));
    CMBQSL->setToolTip(QStringLiteral("Печать QSL"));
    Command2 = makeButton(this, QStringLiteral("Накл."), QStringLiteral("Command2"));
    cmbqslotpr = makeButton(this, QStringLiteral("Отметка "), QStringLiteral("cmbqslotpr"));
    cmbqslotpr->setToolTip(QStringLiteral("Ометка об отправке QSL"));
    for (QPushButton* b : {cmbdel, CMBQSL, Command2, cmbqslotpr})
        keyfilter::enterClicks(b);
    side->addWidget(CMBQSL, 0, 0);
    side->addWidget(Command2, 0, 1);
    side->addWidget(cmbqslotpr, 1, 0);
    side->addWidget(cmbdel, 1, 1);
    txtps1 = makeBox(this, QStringLiteral("txtps1"), 170);
    txtps2 = makeBox(this, QStringLiteral("txtps2"), 170);
    txtps3 = makeBox(this, QStringLiteral("txtps3"), 346);
    txtps1->setToolTip(QStringLiteral("Не более 25 символов"));
    txtps2->setToolTip(QStringLiteral("Не более 25 символов"));
    side->addWidget(txtps1, 2, 0);
    side->addWidget(txtps2, 2, 1);
    side->addWidget(txtps3, 3, 0, 1, 2);
    side->setRowStretch(4, 1);
    bottom->addLayout(side);
    column->addLayout(bottom, 1);
}

void QslBlankPanel::load() {
    // Band first, then id: the order in which markSent also walks the blank.
    m_rows->setQuery(QStringLiteral("ORDER BY bband, id"));
}

void QslBlankPanel::loadCardLines() {
    m_cardLines->load();
}

bool QslBlankPanel::storeCardLines(QString* error) {
    return m_cardLines->store(error);
}

void QslBlankPanel::refresh() {
    m_rows->refresh();
}

void QslBlankPanel::clear() {
    // Edits still pending in the grid are stored first, so none outlives the clearing.
    DBGrid2->submitPending();
    QString error;
    // Only the stored rows go; the grid is not reloaded here, which is what refresh() does.
    if (!qslblank::clear(m_log, &error))
        emit failed(error);
}

void QslBlankPanel::print(const QString& reportName) {
    QString stored;
    // A failed store of the card lines is reported, but the blank is printed all the same.
    if (!m_cardLines->store(&stored))
        emit failed(stored);
    // What was last typed into the grid is printed too.
    DBGrid2->submitPending();
    m_reportFile = m_ctx.filePath(reportName);
    QString error;
    if (!m_ctx.reportPrinter.print(window(), m_reportFile, &error))
        emit failed(error);
}

void QslBlankPanel::markSent() {
    DBGrid2->submitPending();
    // The mark comes from the clock's local date, not a UTC one, through qslrules::sentMark.
    const QString mark = qslrules::sentMark(m_ctx.clock.localNow().date());
    QString error;
    // The count of QSOs marked is dropped; only a failure reaches the window.
    if (!qslblank::markSent(m_log, mark, &error))
        emit failed(error);
}
