/*
 * Runs the application print window. PrintHeaderRow binds ten header boxes to fields of the help
 * database, and CaptionedRows shows the tbllogTEMP blank of the station log in DBGrid1. The print
 * button hands diplom.rpt to the report printer. Before printing, the header is stored, any grid
 * edit in progress is submitted and the blank is reread, so the database holds what the window
 * shows when the report runs.
 */
#include "frmdipin.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "CaptionedRows.h"
#include "PrintHeaderRow.h"
#include "QslBlank.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "print/ReportPrinter.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/GridView.h"
#include "ui/KeyFilter.h"
#include "ui/Widgets.h"

namespace {

// These are the blank's columns and their grid captions, paired by position. Both lists have
// twelve entries, and ps1, PS2 and CONTR appear as remarks columns.
const QStringList kBlankColumns = {"ccall", "ddate", "ttime", "bband", "rsts", "rstr",
                                   "mult",  "point", "ps",    "ps1",   "PS2",  "CONTR"};
const QStringList kBlankCaptions = {"Call", "Date",  "UTC", "Band",    "RST",    "rstr",
                                    "mult", "point", "ps",  "Remarks", "Remark", "Rem."};

using widgets::makeBox;
using widgets::makeButton;

}  // namespace

frmdipin::frmdipin(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setObjectName(QStringLiteral("frmdipin"));
    setWindowTitle(QStringLiteral("Diplom"));
    buildWindow();

    QString error;
    // Each file that fails to open is reported on its own, and the header and blank are still
    // built.
    const QSqlDatabase help = db::open(ctx.programDir, db::files::kHelp, &error);
    if (!help.isOpen())
        showError(error);
    const QSqlDatabase log = db::open(ctx.programDir, db::files::kStationLog, &error);
    if (!log.isOpen())
        showError(error);

    // Field names and boxes are paired by position, the first field going into txtaward and so on.
    // Both lists must keep the same order and length.
    m_header = new PrintHeaderRow(help,
                                  {"award", "DDATE", "wybor", "ccall", "nname", "ADRESSTR1",
                                   "adresgor", "adresstran", "mod", "bband"},
                                  {txtaward, txtDDATE, txtwybor, txtccall, txtnname, txtADRESSTR1,
                                   txtadresgor, txtadresstran, txtmod, txtbband},
                                  this);
    connect(m_header, &PrintHeaderRow::databaseError, this, &frmdipin::showError);
    // The boxes are filled from the stored header once, at construction.
    m_header->load();

    m_blankRows =
        new CaptionedRows(log, QStringLiteral("tbllogTEMP"), kBlankColumns, kBlankCaptions, this);
    // The blank grid takes new rows, so QSOs can be typed into the application by hand.
    m_blankRows->setAddRowEnabled(true);
    connect(m_blankRows, &db::RowTableModel::databaseError, this, &frmdipin::showError);
    DBGrid1->setRowModel(m_blankRows);
    // Rows are sorted by call and, within one call, by id.
    m_blankRows->setQuery(QStringLiteral("ORDER BY ccall, id"));

    // The path is kept so that the print button and reportFile() name the same file.
    m_reportFile = ctx.filePath(QStringLiteral("diplom.rpt"));
    connect(cmbrep, &QPushButton::clicked, this, &frmdipin::cmbrep_Click);
    connect(cmbend, &QPushButton::clicked, this, &frmdipin::cmbend_Click);
}

void frmdipin::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    txtaward = makeBox(this, QStringLiteral("txtaward"), 360);
    txtDDATE = makeBox(this, QStringLiteral("txtDDATE"), 160);
    txtwybor = makeBox(this, QStringLiteral("txtwybor"), 160);
    txtccall = makeBox(this, QStringLiteral("txtccall"), 160);
    txtnname = makeBox(this, QStringLiteral("txtnname"), 300);
    txtADRESSTR1 = makeBox(this, QStringLiteral("txtADRESSTR1"), 300);
    txtadresgor = makeBox(this, QStringLiteral("txtadresgor"), 300);
    txtadresstran = makeBox(this, QStringLiteral("txtadresstran"), 300);
    txtmod = makeBox(this, QStringLiteral("txtmod"), 160);
    txtbband = makeBox(this, QStringLiteral("txtbband"), 160);

    header->addWidget(new QLabel(QStringLiteral("AWARD"), this), 0, 0, 1, 2, Qt::AlignHCenter);
    header->addWidget(txtaward, 1, 0, 1, 2, Qt::AlignHCenter);
    header->addWidget(new QLabel(QStringLiteral("date of basic award"), this), 2, 0);
    header->addWidget(txtDDATE, 2, 1);
    header->addWidget(new QLabel(QStringLiteral("QSL-card enclosed"), this), 3, 0);
    header->addWidget(txtwybor, 3, 1);
    header->addWidget(new QLabel(QStringLiteral("Call"), this), 0, 2);
    header->addWidget(txtccall, 0, 3);
    header->addWidget(txtnname, 1, 3);
    header->addWidget(txtADRESSTR1, 2, 3);
    header->addWidget(txtadresgor, 3, 3);
    header->addWidget(txtadresstran, 4, 3);
    header->addWidget(new QLabel(QStringLiteral("Emission"), this), 5, 0);
    header->addWidget(txtmod, 5, 1);
    header->addWidget(new QLabel(QStringLiteral("Band"), this), 6, 0);
    header->addWidget(txtbband, 6, 1);
    header->setColumnStretch(4, 1);
    outer->addLayout(header);

    DBGrid1 = new GridView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid cells follow the log grid's typing rules from the program directory, and a refused
    // cell shows its message as an error.
    qslblank::putCellRules(*DBGrid1, LogGridModel::cellTyping(context().programDir));
    connect(DBGrid1, &GridView::cellRefused, this, &frmdipin::showError);
    outer->addWidget(DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    cmbrep = makeButton(this, QStringLiteral("Печать"), QStringLiteral("cmbrep"));
    cmbend = makeButton(this, QStringLiteral("Выход"), QStringLiteral("cmbend"));
    keyfilter::enterClicks(cmbrep);
    keyfilter::enterClicks(cmbend);
    buttons->addStretch(1);
    buttons->addWidget(cmbrep);
    buttons->addWidget(cmbend);
    outer->addLayout(buttons);
    resize(900, 640);
}

void frmdipin::showError(const QString& text) {
    context().dialogs.message(this, text, QStringLiteral("Ошибка !!!"), Dialogs::Buttons::Ok);
}

PendingEdits frmdipin::pendingEdits() {
    // Only the header boxes count as pending, and closing stores them through
    // PrintHeaderRow::store.
    return PendingEdits().add([this](QString* error) { return m_header->store(error); });
}

void frmdipin::cmbrep_Click() {
    // The order matters: store the header, submit the open grid cell, reread the blank, then
    // print, so the report sees the screen's contents. A failed header store is shown, but the
    // print still goes ahead.
    QString error;
    if (!m_header->store(&error))
        showError(error);
    DBGrid1->submitPending();
    m_blankRows->refresh();
    if (!context().reportPrinter.print(this, m_reportFile, &error))
        showError(error);
}

void frmdipin::cmbend_Click() {
    close();
}
