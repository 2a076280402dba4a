/*
 * Shows the contest log's score per band, the own-station heading and a folder tree, and writes
 * four report files into the chosen folder. The constructor opens the contest database and binds
 * the score boxes to the `rezult` row and the heading boxes to the `tbltit` row through BoundRow,
 * then shows both rows. Each activation sets the file captions from the callsign, takes the report
 * kind from the Tag, recomputes the score, stores the rows and reads the log's date range. All
 * four file buttons go through writeCallFile. It completes the folder, builds the path from
 * folder, callsign and extension, asks the written-reports registry, writes the file and records
 * the write. pendingEdits hands Form the two row stores.
 */
#include "otchet.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "BoundRow.h"
#include "ReportKind.h"
#include "ReportWriters.h"
#include "ScoreTable.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/FileIcons.h"
#include "ui/Forms.h"
#include "ui/Widgets.h"

namespace {

const QString& kContestFile = db::files::kContest;
// Title of every error box raised through showError.
const QString kErrorTitle = QStringLiteral("Ошибка !!!");
// The report commands as the program's registry of written reports knows them.
const QString kCabrilloCommand = QStringLiteral("otchet.Ccabrila");
const QString kAdifCommand = QStringLiteral("otchet.cmbAdif");
const QString kLogCommand = QStringLiteral("otchet.cmbreport");
const QString kSummaryCommand = QStringLiteral("otchet.cmbtit");

using widgets::makeBox;
using widgets::makeButton;

// Width in pixels of one score cell; trezult takes two cells' width and the date box four.
constexpr int kCellWidth = 64;

// Builds the object names of the array cells, e.g. indexed("tq", 3) gives "tq_3".
QString indexed(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

}  // namespace

otchet::otchet(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setObjectName(QStringLiteral("otchet"));
    setWindowTitle(QStringLiteral("Результат"));
    buildWindow();

    connect(Dir1, &QTreeView::clicked, this, &otchet::Dir1_MouseDown);
    connect(cmbreport, &QPushButton::clicked, this, &otchet::cmbreport_Click);
    connect(cmbtit, &QPushButton::clicked, this, &otchet::cmbtit_Click);
    connect(Ccabrila, &QPushButton::clicked, this, &otchet::Ccabrila_Click);
    connect(cmbAdif, &QPushButton::clicked, this, &otchet::cmbAdif_Click);
    connect(Command1, &QPushButton::clicked, this, &otchet::Command1_Click);

    // Form_Load: every source on dbcontest.mdb of the program folder. The folder list opens on
    // the program folder, where the database files are.
    setDirPath(ctx.programDir);
    QString error;
    m_db = db::open(ctx.programDir, kContestFile, &error);
    // Without a database no BoundRow is made, so m_sheet and m_heading stay null; storeRows and
    // pendingEdits check for that.
    if (!m_db.isOpen()) {
        showError(error);
        return;
    }

    QVector<reports::BoundRow::Field> sheet;
    const char* bandFields[] = {"160", "80", "40", "20", "15", "10", "sat"};
    // Row order must match the captions in buildWindow: row 0 is "160" here and "1,8" there. Row
    // 2, for example, binds qso40 to tq[2], md40 to tdx[2], mz40 to tz[2] and p40 to tp[2].
    for (int row = 0; row < kBandRows; ++row) {
        const QString band = QLatin1String(bandFields[row]);
        sheet << reports::BoundRow::Field{QStringLiteral("qso") + band, tq[row]}
              << reports::BoundRow::Field{QStringLiteral("md") + band, tdx[row]}
              << reports::BoundRow::Field{QStringLiteral("mz") + band, tz[row]}
              << reports::BoundRow::Field{QStringLiteral("p") + band, tp[row]};
    }
    // The total row, the claimed result and the date range are bound to single fields of the same
    // row.
    sheet << reports::BoundRow::Field{QStringLiteral("totq"), tqtot}
          << reports::BoundRow::Field{QStringLiteral("totm1"), tdxtot}
          << reports::BoundRow::Field{QStringLiteral("totm2"), tztot}
          << reports::BoundRow::Field{QStringLiteral("totp"), tptot}
          << reports::BoundRow::Field{QStringLiteral("totrez"), trezult}
          << reports::BoundRow::Field{QStringLiteral("ps1"), Text4};
    // Both rows are parented to the window, which deletes them with it.
    m_sheet = new reports::BoundRow(m_db, QStringLiteral("rezult"), sheet, this);

    m_heading = new reports::BoundRow(m_db, QStringLiteral("tbltit"),
                                      {{QStringLiteral("contest"), tcont},
                                       {QStringLiteral("ccall"), tcall},
                                       {QStringLiteral("podgrup"), tpod},
                                       {QStringLiteral("nname"), tname},
                                       {QStringLiteral("ADRESSTRIT"), tadres},
                                       {QStringLiteral("adregor"), tgor},
                                       {QStringLiteral("adresstran"), tstr}},
                                      this);
    // show({}, …) loads each row's stored values into its boxes; each failing row raises its own
    // error box, so up to two appear.
    for (reports::BoundRow* row : {m_sheet, m_heading})
        if (!row->show({}, &error))
            showError(error);
    // The result line shows the same totals as the total row.
    Text3->setText(tdxtot->text());
    Text2->setText(tztot->text());
    Text1->setText(tptot->text());
}

void otchet::buildWindow() {
    auto* columns = new QHBoxLayout(this);
    columns->setSizeConstraint(QLayout::SetFixedSize);

    // Left: the score table, the result line and the date range.
    auto* left = new QVBoxLayout;
    columns->addLayout(left);
    auto* grid = new QGridLayout;
    left->addLayout(grid);
    ld = new QLabel(QStringLiteral("DXCC"), this);
    ld->setObjectName(QStringLiteral("ld"));
    lz = new QLabel(QStringLiteral("Zone"), this);
    lz->setObjectName(QStringLiteral("lz"));
    grid->addWidget(new QLabel(QStringLiteral("Band"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("QSOs"), this), 0, 1);
    grid->addWidget(ld, 0, 2);
    grid->addWidget(lz, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Poits"), this), 0, 4);
    // One caption per band row, in the order of bandFields in the constructor.
    const char* captions[kBandRows] = {"1,8", "3,5", "7", "14", "21", "28", "sat"};
    for (int row = 0; row < kBandRows; ++row) {
        lblb[row] = new QLabel(QString::fromLatin1(captions[row]), this);
        lblb[row]->setObjectName(indexed("lblb", row));
        tq[row] = makeBox(this, indexed("tq", row), kCellWidth);
        tdx[row] = makeBox(this, indexed("tdx", row), kCellWidth);
        tz[row] = makeBox(this, indexed("tz", row), kCellWidth);
        tp[row] = makeBox(this, indexed("tp", row), kCellWidth);
        grid->addWidget(lblb[row], row + 1, 0);
        grid->addWidget(tq[row], row + 1, 1);
        grid->addWidget(tdx[row], row + 1, 2);
        grid->addWidget(tz[row], row + 1, 3);
        grid->addWidget(tp[row], row + 1, 4);
    }
    tqtot = makeBox(this, QStringLiteral("tqtot"), kCellWidth);
    tdxtot = makeBox(this, QStringLiteral("tdxtot"), kCellWidth);
    tztot = makeBox(this, QStringLiteral("tztot"), kCellWidth);
    tptot = makeBox(this, QStringLiteral("tptot"), kCellWidth);
    // Row 0 holds the headings and rows 1 to kBandRows the bands, so the total row lands at
    // kBandRows + 1, row 8.
    grid->addWidget(new QLabel(QStringLiteral("Total"), this), kBandRows + 1, 0);
    grid->addWidget(tqtot, kBandRows + 1, 1);
    grid->addWidget(tdxtot, kBandRows + 1, 2);
    grid->addWidget(tztot, kBandRows + 1, 3);
    grid->addWidget(tptot, kBandRows + 1, 4);

    auto* result = new QHBoxLayout;
    left->addLayout(result);
    Text3 = makeBox(this, QStringLiteral("Text3"), kCellWidth);
    Text2 = makeBox(this, QStringLiteral("Text2"), kCellWidth);
    Text1 = makeBox(this, QStringLiteral("Text1"), kCellWidth);
    trezult = makeBox(this, QStringLiteral("trezult"), 2 * kCellWidth);
    result->addWidget(new QLabel(QStringLiteral("Rezult. =("), this));
    result->addWidget(Text3);
    result->addWidget(new QLabel(QStringLiteral("+"), this));
    result->addWidget(Text2);
    result->addWidget(new QLabel(QStringLiteral(") X"), this));
    result->addWidget(Text1);
    result->addWidget(new QLabel(QStringLiteral("="), this));
    result->addWidget(trezult);

    auto* dates = new QHBoxLayout;
    left->addLayout(dates);
    Text4 = makeBox(this, QStringLiteral("Text4"), 4 * kCellWidth);
    dates->addWidget(new QLabel(QStringLiteral("Data"), this));
    dates->addWidget(Text4);
    dates->addStretch();
    left->addStretch();

    // Right: the report heading, the folder and the file buttons.
    auto* right = new QVBoxLayout;
    columns->addLayout(right);
    headingFrame = new QGroupBox(QStringLiteral("Внесите свои данные и дату"), this);
    auto* headingGrid = new QGridLayout(headingFrame);
    // Each pair holds the address of a member pointer, so the loop below stores each made box into
    // its member. headingLabels is indexed by the same counter and must keep the same order and
    // length, seven entries.
    const std::pair<QLineEdit**, const char*> headings[] = {
        {&tcont, "tcont"},   {&tcall, "tcall"}, {&tpod, "tpod"}, {&tname, "tname"},
        {&tadres, "tadres"}, {&tgor, "tgor"},   {&tstr, "tstr"}};
    const char* headingLabels[] = {"CONTEST", "CALLSIGN", "CATEGORY", "NAME",
                                   "ADDRESS", "ADDRESS",  "ADDRESS"};
    int line = 0;
    for (const auto& [box, name] : headings) {
        *box = makeBox(headingFrame, QString::fromLatin1(name), 260);
        headingGrid->addWidget(new QLabel(QString::fromLatin1(headingLabels[line]), headingFrame),
                               line, 0);
        headingGrid->addWidget(*box, line, 1);
        ++line;
    }
    right->addWidget(headingFrame);

    folderFrame = new QGroupBox(QStringLiteral("Куда будут сохранятся файлы"), this);
    auto* folderLayout = new QVBoxLayout(folderFrame);
    m_folders = new QFileSystemModel(this);
    m_folders->setIconProvider(FileIconsByName::instance());
    // Only folders and drives are listed; with an empty root path the model starts from the top of
    // the file system.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folders->setRootPath(QString());
    Dir1 = new QTreeView(folderFrame);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(m_folders);
    // Column 0 holds the name; the size, type and date columns are hidden.
    for (int c = 1; c < m_folders->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->header()->hide();
    Dir1->setFixedSize(340, 180);
    // Choosing a folder in the tree updates m_dirPath at once; an invalid current index leaves the
    // last path in place.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    m_dirPath = m_folders->filePath(current);
            });
    // The model loads folders in the background. Each time a folder whose path begins m_dirPath
    // has loaded, the tree expands and scrolls again.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        if (m_dirPath.startsWith(loaded))
            revealCurrentFolder();
    });
    txtput = makeBox(folderFrame, QStringLiteral("txtput"), 340);
    folderLayout->addWidget(Dir1);
    folderLayout->addWidget(txtput);
    right->addWidget(folderFrame);

    filesFrame = new QGroupBox(QStringLiteral("Файлы отчета"), this);
    auto* files = new QGridLayout(filesFrame);
    // Each button is paired with its label text and its object name. The buttons start without
    // text; Form_Activate gives them their captions from the callsign.
    const std::pair<QPushButton**, std::pair<const char*, const char*>> buttons[] = {
        {&cmbreport, {"txt", "cmbreport"}},
        {&cmbtit, {"txt", "cmbtit"}},
        {&Ccabrila, {"Cabrilo", "Ccabrila"}},
        {&cmbAdif, {"ADIF", "cmbAdif"}}};
    line = 0;
    for (const auto& [button, texts] : buttons) {
        *button = makeButton(filesFrame, QString(), QString::fromLatin1(texts.second));
        (*button)->setFixedWidth(200);
        files->addWidget(new QLabel(QString::fromLatin1(texts.first), filesFrame), line, 0);
        files->addWidget(*button, line, 1);
        ++line;
    }
    right->addWidget(filesFrame);

    Command1 = makeButton(this, QStringLiteral("Выход"), QStringLiteral("Command1"));
    right->addWidget(Command1, 0, Qt::AlignRight);
    right->addStretch();
}

void otchet::setDirPath(const QString& path) {
    // A relative path is made absolute against the current directory and cleaned of "." and ".."
    // parts.
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    const QModelIndex index = m_folders->index(folder);
    // When the model gives no index, the tree keeps its current item, but m_dirPath still takes
    // the folder for the folder box and the writers.
    if (index.isValid())
        Dir1->setCurrentIndex(index);
    m_dirPath = folder;
    revealCurrentFolder();
}

void otchet::revealCurrentFolder() {
    // The folders above the current one are open, as in a folder list. The model reads folders
    // in the background, so this runs again as each one arrives.
    const QModelIndex index = Dir1->currentIndex();
    if (!index.isValid())
        return;
    // Opens each ancestor of the current item, from its parent up to the root, then centres the
    // item in view.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        Dir1->expand(up);
    Dir1->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// The order matters: captions first, then the score, then the store of the rows shown, and last
// the date range.
void otchet::Form_Activate() {
    txtput->setText(QDir::toNativeSeparators(m_dirPath));
    const QString call = tcall->text();
    // For a callsign C the log and summary buttons read C plus their file extensions, the names
    // their writers use.
    cmbreport->setText(call + reports::kLogExtension);
    cmbtit->setText(call + reports::kSummaryExtension);
    // These show the bare callsign; their writers pass an empty extension to reportFilePath.
    Ccabrila->setText(call);
    cmbAdif->setText(call);

    // The kind is read from the Tag on every activation, so it follows whatever the opening window
    // set last.
    m_kind = Tag();
    showScore(m_kind);
    // Stored after showScore, so the rows take the freshly computed score.
    storeRows();

    // The new date range reaches the stored row with the next store, as the summary sheet
    // takes it from the box at once. An empty log keeps the range shown.
    if (!m_db.isOpen())
        return;
    QString error;
    // No range and no error means the log holds nothing to date, and Text4 keeps its text.
    if (const auto range = reports::readDateRange(m_db, &error))
        Text4->setText(range->text());
    else if (!error.isEmpty())
        showError(error);
}

// The column headings follow the kind even without a database. The four totals are reset to "0"
// first, so a closed database or a failed score leaves zero totals. The band rows keep their
// earlier values.
void otchet::showScore(const QString& kind) {
    const reports::KindRules& rules = reports::kindRules(kind);
    ld->setText(rules.multHeading);
    lz->setText(rules.zoneHeading);
    for (QLineEdit* total : {tqtot, tdxtot, tztot, tptot})
        total->setText(QStringLiteral("0"));
    if (!m_db.isOpen())
        return;

    QString error;
    const auto score = reports::computeScore(m_db, kind, &error);
    if (!score) {
        showError(error);
        return;
    }
    // The counts are formatted as numbers; the points arrive as text and are shown unchanged.
    for (int row = 0; row < reports::kScoredBands; ++row) {
        const reports::BandScore& band = score->bands[static_cast<size_t>(row)];
        tq[row]->setText(QString::number(band.qsos));
        tdx[row]->setText(QString::number(band.mults));
        tz[row]->setText(QString::number(band.zones));
        tp[row]->setText(band.points);
    }
    tqtot->setText(QString::number(score->totalQsos));
    tdxtot->setText(QString::number(score->totalMults));
    tztot->setText(QString::number(score->totalZones));
    tptot->setText(QString::number(score->totalPoints));
    // The result line repeats the totals just written, as the constructor does after loading.
    Text3->setText(tdxtot->text());
    Text2->setText(tztot->text());
    Text1->setText(tptot->text());
    trezult->setText(QString::number(score->claimed));
}

void otchet::storeRows() {
    // m_heading is null only when the database did not open; a false storeOrAsk means the operator
    // kept unstored heading edits, and they must not be overwritten by rereading.
    if (!m_heading || !storeOrAsk(PendingEdits::Then::Move))
        return;
    QString error;
    // Rereads the heading so it shows what other windows stored in the same row.
    if (!m_heading->show({}, &error))
        showError(error);
}

// Without a database the list is empty, so closing asks nothing. The score row has only a store,
// with nothing to discard; the heading can also be discarded back to its stored values.
PendingEdits otchet::pendingEdits() {
    PendingEdits edits;
    if (!m_sheet)
        return edits;
    // The score table shown stays: it is the log's, stored with the next activation or close.
    edits.add([this](QString* error) { return m_sheet->store(error); });
    edits.add([this](QString* error) { return m_heading->store(error); },
              [this] { m_heading->discard(); });
    return edits;
}

void otchet::Dir1_MouseDown() {
    // Shows the folder chosen in the tree, completed with a separator, in the platform's separator
    // style.
    txtput->setText(QDir::toNativeSeparators(reports::completeFolder(m_dirPath)));
}

void otchet::completeFolderBox() {
    // Works on the box text as typed, so a folder entered by hand also gets completed before a
    // path is built from it.
    txtput->setText(reports::completeFolder(txtput->text()));
}

QString otchet::reportPath(const QString& extension) const {
    // The file name is built from the folder box and the callsign box as they stand at the moment
    // of writing.
    return reports::reportFilePath(txtput->text(), tcall->text(), extension);
}

reports::ReportHeading otchet::heading() const {
    // Field order must match reports::ReportHeading, read straight from the heading boxes.
    return {tcont->text(),  tcall->text(), tpod->text(), tname->text(),
            tadres->text(), tgor->text(),  tstr->text()};
}

reports::SummaryValues otchet::summaryValues() const {
    // Every value comes from the boxes as shown, so hand edits in the score table reach the
    // summary sheet.
    reports::SummaryValues values;
    for (int row = 0; row < reports::kScoredBands; ++row)
        values.bands[static_cast<size_t>(row)] = {tq[row]->text(), tdx[row]->text(),
                                                  tz[row]->text(), tp[row]->text()};
    values.totals = {tqtot->text(), tdxtot->text(), tztot->text(), tptot->text()};
    values.resultMults = Text3->text();
    values.resultZones = Text2->text();
    values.resultPoints = Text1->text();
    values.claimed = trezult->text();
    values.dateRange = Text4->text();
    return values;
}

// All four reports are named after the own callsign in a folder the other logger writes into
// too: each asks before it replaces a file it did not write itself.
void otchet::cmbreport_Click() {
    // A line per row with a call, as the ADIF file has a record.
    writeCallFile(
        kLogCommand, reports::kLogExtension, reports::adifLogHoldsQsos(m_db),
        [this](const QString& path) { return reports::writeFixedColumnLog(m_db, path, m_kind); });
}

void otchet::cmbtit_Click() {
    // Read once, so the check for QSOs and the written sheet use the same values. The lambda
    // captures them by reference and runs only inside writeCallFile, while values still exists.
    const reports::SummaryValues values = summaryValues();
    writeCallFile(
        kSummaryCommand, reports::kSummaryExtension, reports::summarySheetHoldsQsos(values),
        [&](const QString& path) { return reports::writeSummarySheet(path, heading(), values); });
}

// The Cabrillo log and the ADIF file share their name: each asks before it replaces the other.
void otchet::Ccabrila_Click() {
    // The claimed score comes from the trezult box as shown, including any hand edit.
    writeCallFile(kCabrilloCommand, QString(), reports::cabrilloHoldsQsos(m_db),
                  [this](const QString& path) {
                      return reports::writeCabrillo(m_db, path, heading(), trezult->text());
                  });
}

void otchet::cmbAdif_Click() {
    writeCallFile(kAdifCommand, QString(), reports::adifLogHoldsQsos(m_db),
                  [this](const QString& path) { return reports::writeAdifLog(m_db, path); });
}

void otchet::writeCallFile(
    const QString& command, const QString& extension, bool hasQsos,
    const std::function<std::optional<reports::WriteError>(const QString&)>& write) {
    // The folder is completed first, so the path and the folder box agree.
    completeFolderBox();
    const QString path = reportPath(extension);
    WrittenReports& reports = context().forms.writtenReports();
    // The registry may ask the operator; a refusal leaves the file untouched and records nothing.
    if (!reports.mayWrite(context().dialogs, this, command, {path}, hasQsos))
        return;
    // A failed write is shown and not recorded, so the registry does not count the file as written
    // by this window.
    if (const auto error = write(path)) {
        showError(error->message());
        return;
    }
    // hasQsos goes both to the permission check and to the record of the write.
    reports.written(command, {path}, hasQsos, WrittenReports::Source::ContestLog);
}

void otchet::Command1_Click() {
    close();
}

void otchet::showError(const QString& text) {
    context().dialogs.message(this, text, kErrorTitle, Dialogs::Buttons::Ok);
}
