/*
 * Runs the frame's four actions over the date range typed in its two boxes. `period` parses the
 * boxes, and `periodFilter` turns them into an SQL tail with bound values. "в Таблицу" passes that
 * tail to the grid through `showInGrid`. Printing copies the matching rows into `tblprint` of the
 * print database, with the log attached, and then prints the journal report. The ADIF export first
 * counts the rows so the written-reports registry can ask about every block file at once, then
 * writes blocks of `kBlockSize` QSOs with a progress window.
 */
#include "Frexpo.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>

#include "AttachedFile.h"
#include "EntryTexts.h"
#include "adif/AdifWriter.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/Transaction.h"
#include "print/ReportPrinter.h"
#include "text/DateText.h"
#include "text/TextFile.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/LongWorkProgress.h"
#include "ui/Widgets.h"

namespace {

const QString& kLogFile = db::files::kStationLog;
const QString& kPrintFile = db::files::kPrint;
const QString kJournal = QStringLiteral("vurnal.rpt");
const QString kLogAlias = QStringLiteral("logfile");
const QString kErrorTitle = QStringLiteral("Ошибка !!!");
constexpr int kBlockSize = 500;
// Longer periods are read by scanning the log: the list of date texts would cost more.
constexpr qint64 kIndexedDays = 3700;

const QString kColumns = QStringLiteral(
    "ccall, ddate, ttime, bband, rsts, rstr, mult, point, ps, ps1, PS2, QTH, NNAME, QSLVIA, QSLP, "
    "QSLO, CONTR, CONT, PRF");
const QString kByDateTime = QStringLiteral(" ORDER BY jdate(ddate), ttime");
const QString kExportSelect = QStringLiteral(
    "SELECT ccall, rsts, rstr, ps1, bband, ddate, ttime FROM TBLLOG1 %1"
    " ORDER BY jdate(ddate), ttime, ccall");
const QString kExportCount = QStringLiteral("SELECT count(*) FROM TBLLOG1 %1");
// The export as the program's registry of written reports knows it.
const QString kExportCommand = QStringLiteral("Frexpo.cbmotchet");

}  // namespace

Frexpo::Frexpo(AppContext& ctx, std::function<QString()> ownCall, QWidget* parent)
    : QGroupBox(QStringLiteral("Вывод QSO за период"), parent),
      m_ctx(ctx),
      m_ownCall(std::move(ownCall)) {
    using widgets::makeBox;
    using widgets::makeButton;
    // The log window's frame area finds and places this frame by this name.
    setObjectName(QStringLiteral("Frexpo"));
    // Compact: the frame has a fixed place of 440 x 126 in the log window's frame area.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    txtdatmin = makeBox(this, QStringLiteral("txtdatmin"), 80);
    txtdatmax = makeBox(this, QStringLiteral("txtdatmax"), 80);
    cmbwtabl = makeButton(this, QStringLiteral("в Таблицу"), QStringLiteral("cmbwtabl"));
    cbmotchet = makeButton(this, QStringLiteral("ADIF"), QStringLiteral("cbmotchet"));
    cmbpecat = makeButton(this, QStringLiteral("Печать"), QStringLiteral("cmbpecat"));
    cmbzakr = makeButton(this, QStringLiteral("Закрыть"), QStringLiteral("cmbzakr"));
    grid->addWidget(new QLabel(QStringLiteral("с"), this), 0, 0);
    grid->addWidget(txtdatmin, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("по"), this), 0, 2);
    grid->addWidget(txtdatmax, 0, 3, Qt::AlignLeft);
    // The path box takes what the place leaves; the dates stay beside their labels.
    grid->setColumnStretch(3, 1);
    grid->addWidget(cmbwtabl, 0, 4);
    grid->addWidget(cbmotchet, 0, 5);
    grid->addWidget(cmbpecat, 1, 4);
    grid->addWidget(cmbzakr, 1, 5);
    Frame1 = new QGroupBox(QStringLiteral("  Где будет ADIF файл"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* path = new QHBoxLayout(Frame1);
    path->setContentsMargins(4, 2, 4, 2);
    txtput = makeBox(Frame1, QStringLiteral("txtput"));
    cmbput = makeButton(Frame1, QStringLiteral("Выбрать путь"), QStringLiteral("cmbput"));
    path->addWidget(txtput);
    path->addWidget(cmbput);
    // The path group spans rows 1 and 2 of columns 0 to 3, under the date boxes, beside the lower
    // buttons.
    grid->addWidget(Frame1, 1, 0, 2, 4);

    connect(cmbwtabl, &QPushButton::clicked, this, &Frexpo::cmbwtabl_Click);
    connect(cbmotchet, &QPushButton::clicked, this, &Frexpo::cbmotchet_Click);
    connect(cmbpecat, &QPushButton::clicked, this, &Frexpo::cmbpecat_Click);
    connect(cmbzakr, &QPushButton::clicked, this, &Frexpo::cmbzakr_Click);
    connect(cmbput, &QPushButton::clicked, this, &Frexpo::cmbput_Click);
}

void Frexpo::open(const QString& entryDate) {
    show();
    txtdatmin->setText(entryDate);
    txtdatmax->setText(entryDate);
    txtdatmin->setFocus();
}

void Frexpo::setDefaultPath() {
    // Yields the absolute program folder, then the file name made from whatever the own callsign
    // box holds at this moment, with separators shown in the platform's form.
    txtput->setText(QDir::toNativeSeparators(QDir(m_ctx.programDir).absolutePath() +
                                             QLatin1Char('/') +
                                             textfile::fileNameFromCall(m_ownCall())));
}

Frexpo::Filter Frexpo::periodFilter(const QDate& first, const QDate& last) {
    // Counts both ends. A range from one day to the next gives 2, a single day gives 1, and a last
    // date before the first gives 0 or less.
    const qint64 days = first.daysTo(last) + 1;
    // A reversed range takes this branch; BETWEEN with the larger bound first matches no row, so
    // nothing is shown, printed or exported.
    if (days <= 0 || days > kIndexedDays) {
        return {QStringLiteral("WHERE jdate(ddate) BETWEEN ? AND ?"),
                {first.toString(Qt::ISODate), last.toString(Qt::ISODate)}};
    }
    // Each day adds every text form the log may hold for it. Ten days with k forms each give 10·k
    // texts, all in one JSON array bound as a single value that `json_each` expands.
    QJsonArray texts;
    for (QDate d = first; d <= last; d = d.addDays(1))
        for (const QString& form : stationlog::dateForms(d))
            texts.append(form);
    return {QStringLiteral("WHERE ddate IN (SELECT value FROM json_each(?))"),
            {QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact))}};
}

std::optional<Frexpo::Filter> Frexpo::period() {
    // Both boxes are parsed before either is checked, so one message covers a bad first date, a
    // bad last date, or both.
    const auto first = datetext::parseDate(txtdatmin->text());
    const auto last = datetext::parseDate(txtdatmax->text());
    if (!first || !last) {
        error(QStringLiteral("Неверная дата"));
        return std::nullopt;
    }
    return periodFilter(*first, *last);
}

void Frexpo::error(const QString& text) {
    m_ctx.dialogs.message(this, text, kErrorTitle, Dialogs::Buttons::Ok);
}

void Frexpo::cmbwtabl_Click() {
    const auto filter = period();
    if (!filter)
        return;
    // The receiver binds `values` in order: two ISO dates for the BETWEEN form, one JSON text for
    // the IN form.
    emit showInGrid(filter->where + kByDateTime, filter->values);
}

void Frexpo::cmbpecat_Click() {
    Pechat();
}

void Frexpo::Pechat() {
    const auto filter = period();
    if (!filter)
        return;
    QString failure;
    // Opening the log creates it when missing; ATTACH would make an empty file without the table.
    if (!db::open(m_ctx.programDir, kLogFile, &failure).isOpen()) {
        error(failure);
        return;
    }
    // The print copy is a separate database; the log is only read from it through the attachment
    // below.
    QSqlDatabase printCopy = db::open(m_ctx.programDir, kPrintFile, &failure);
    if (!printCopy.isOpen()) {
        error(failure);
        return;
    }
    {
        AttachedFile log(printCopy, m_ctx.filePath(kLogFile), kLogAlias);
        if (!log.ok()) {
            error(log.errorText());
            return;
        }
        db::Transaction transaction(printCopy);
        QSqlQuery q(printCopy);
        // For example, this yields "INSERT INTO tblprint (ccall, …, PRF) SELECT ccall, …, PRF FROM
        // logfile.TBLLOG1 WHERE … ORDER BY jdate(ddate), ttime", with the same column list on both
        // sides.
        const QString append =
            QStringLiteral("INSERT INTO tblprint (%1) SELECT %1 FROM %2.TBLLOG1 %3")
                .arg(kColumns, kLogAlias, filter->where + kByDateTime);
        // Clearing the old print rows and appending the new ones share one transaction. Each step
        // runs only if the one before it succeeded.
        bool ok = transaction.active() && q.exec(QStringLiteral("DELETE FROM tblprint")) &&
                  q.prepare(append);
        if (ok) {
            // The placeholders are all in the WHERE part, so the filter's values bind from
            // position 0.
            for (int i = 0; i < filter->values.size(); ++i)
                q.bindValue(i, filter->values.at(i));
            ok = q.exec();
        }
        if (!ok || !transaction.commit()) {
            // While the transaction is active, the failing query's error is shown; otherwise the
            // transaction's own error is shown.
            error(transaction.active() ? db::errorText(q) : transaction.errorText());
            return;
        }
    }
    // Reached only after the commit, so the journal reads the rows just written.
    if (!m_ctx.reportPrinter.print(this, m_ctx.filePath(kJournal), &failure))
        error(failure);
}

void Frexpo::cbmotchet_Click() {
    // An empty own callsign ends the export without any message.
    if (m_ownCall().isEmpty())
        return;
    const auto filter = period();
    if (!filter)
        return;
    QString failure;
    QSqlDatabase log = db::open(m_ctx.programDir, kLogFile, &failure);
    if (!log.isOpen()) {
        error(failure);
        return;
    }
    const QString path = txtput->text();
    adif::WriteOptions options;
    // Maps a block number to the file written for that block, derived from the path box.
    options.fileOfBlock = [&path](int block) { return adif::numberedBlockPath(path, block); };
    options.blockSize = kBlockSize;
    options.normaliseStation = true;
    options.fileWhenEmpty = false;
    // The blocks are one export: one question for every file it would replace.
    QSqlQuery count(log);
    // The count uses the export's WHERE without its ORDER BY; it binds the same values so it
    // counts exactly the rows the export will read.
    bool counted = count.prepare(kExportCount.arg(filter->where));
    for (int i = 0; counted && i < filter->values.size(); ++i)
        count.bindValue(i, filter->values.at(i));
    counted = counted && count.exec() && count.next();
    if (!counted) {
        error(db::errorText(count));
        return;
    }
    // This number decides which block files the registry asks about. With a block size of 500, for
    // example, 1200 QSOs make three files. Zero QSOs means no file is written.
    const qint64 qsos = count.value(0).toLongLong();
    WrittenReports& reports = m_ctx.forms.writtenReports();
    // A refusal here ends the export before any file is touched.
    if (!reports.mayWrite(m_ctx.dialogs, this, kExportCommand, adif::filesOfExport(options, qsos),
                          qsos > 0))
        return;
    LongWorkProgress progress(this, QStringLiteral("Записано QSO:"));
    options.progress = [&progress](qint64 written) { progress.step(written); };
    adif::QueryQsoSource source(log, kExportSelect.arg(filter->where), filter->values);
    const adif::WriteResult result = adif::write(source, options);
    // Files written before an error are recorded too, since `result.files` holds what was actually
    // produced.
    reports.written(kExportCommand, result.files, true, WrittenReports::Source::StationLog);
    // A file error gets its own message; any other failure shows the writer's error text.
    if (result.fileError)
        error(QStringLiteral("Неверный путь"));
    else if (!result.ok())
        error(result.error);
}

void Frexpo::cmbzakr_Click() {
    hide();
    emit closed();
}

void Frexpo::cmbput_Click() {
    const QString chosen =
        m_ctx.dialogs.saveFile(this, QStringLiteral("Где будет ADIF файл"), m_ctx.programDir);
    // The dialog asked already whether to replace a file there.
    m_ctx.forms.writtenReports().chosenInSaveDialog(kExportCommand, chosen);
    // An empty choice from the dialog, as on cancel, puts back the default path rather than
    // leaving the box empty.
    if (chosen.isEmpty())
        setDefaultPath();
    else
        txtput->setText(QDir::toNativeSeparators(chosen));
}
