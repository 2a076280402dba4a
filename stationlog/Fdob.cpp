/*
 * Builds the revision window, which merges two station logs and holds hidden tools for the
 * program's own log. The operator picks a source and a destination with the two pick buttons. Each
 * pick is checked to open as a log and is kept both in a read-only box and in a member. The merge
 * checks both names and brackets its writes with aboutToWriteQsos and qsosWritten, and LogMerge
 * reports progress into the three counters. Afterwards the last compared QSOs are copied into a
 * hidden frame of boxes. The hidden buttons export the program's log as ADIF files and repair its
 * date and time texts, and the frame with the controls can be dragged around the window through an
 * event filter.
 */
#include "Fdob.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "DateTimeRepair.h"
#include "LogMerge.h"
#include "adif/AdifWriter.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/LongWorkProgress.h"
#include "ui/Widgets.h"

namespace {

const QString& kLogFile = db::files::kStationLog;
const QString kErrorTitle = QStringLiteral("Ошибка !!!");

// Counters start at "0" and take neither typing nor focus; only the merge's callback changes them.
QLineEdit* counter(QWidget* parent, const char* name) {
    QLineEdit* box = widgets::makeBox(parent, QString::fromLatin1(name), 90);
    box->setText(QStringLiteral("0"));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLabel* label(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

// The merge takes only files named like the station log, exactly.
bool isLogPath(const QString& path) {
    // With the log file named dbiaru.mdb, as the merge's message says, the last ten characters
    // must match exactly, capitals included, and at least one character such as a separator must
    // come before them. "C:/x/dbiaru.mdb" passes, while a bare "dbiaru.mdb" or "C:/x/DBIARU.MDB"
    // fails.
    return path.size() >= 11 && path.right(10) == kLogFile;
}

}  // namespace

Fdob::Fdob(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setWindowTitle(QStringLiteral("Ревизия"));
    setObjectName(QStringLiteral("Fdob"));

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* grid = new QGridLayout(Frame2);
    Command1 = widgets::makeButton(Frame2, QStringLiteral("Откуда"), QStringLiteral("Command1"));
    Command2 = widgets::makeButton(Frame2, QStringLiteral("Куда"), QStringLiteral("Command2"));
    Command3 = widgets::makeButton(Frame2, QStringLiteral("Выполнить"), QStringLiteral("Command3"));
    Command4 = widgets::makeButton(Frame2, QStringLiteral("Выход"), QStringLiteral("Command4"));
    cmbAdif = widgets::makeButton(Frame2, QStringLiteral("ADIF"), QStringLiteral("cmbAdif"));
    Command5 = widgets::makeButton(Frame2, QStringLiteral("Command5"), QStringLiteral("Command5"));
    cmbAdif->hide();
    Command5->hide();
    // The paths show what was picked; only a pick changes them.
    Text1 = widgets::makeBox(Frame2, QStringLiteral("Text1"), 380);
    Text2 = widgets::makeBox(Frame2, QStringLiteral("Text2"), 380);
    for (QLineEdit* path : {Text1, Text2})
        path->setReadOnly(true);
    Text4 = counter(Frame2, "Text4");
    Text3 = counter(Frame2, "Text3");
    Text5 = counter(Frame2, "Text5");

    grid->addWidget(Command1, 0, 0);
    grid->addWidget(Text1, 0, 1, 1, 3);
    grid->addWidget(Command2, 1, 0);
    grid->addWidget(Text2, 1, 1, 1, 3);
    grid->addWidget(label(Frame2, QStringLiteral("Всего QSO")), 2, 1);
    grid->addWidget(Text4, 2, 2);
    grid->addWidget(label(Frame2, QStringLiteral("Новых QSO")), 3, 1);
    grid->addWidget(Text3, 3, 2);
    grid->addWidget(label(Frame2, QStringLiteral("Осталось проверить")), 4, 1);
    grid->addWidget(Text5, 4, 2);
    grid->addWidget(Command3, 5, 0);
    grid->addWidget(Command4, 5, 3);
    grid->addWidget(cmbAdif, 6, 0);
    grid->addWidget(Command5, 6, 3);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // One pair of hidden boxes per field LogMerge compares, so Command3 can fill them by index.
    for (int i = 0; i < LogMerge::fields().size(); ++i) {
        txtbas1.push_back(widgets::makeBox(Frame1, QStringLiteral("txtbas1_%1").arg(i)));
        txtbas2.push_back(widgets::makeBox(Frame1, QStringLiteral("txtbas2_%1").arg(i)));
    }
    txtdate = widgets::makeBox(Frame1, QStringLiteral("txtdate"));
    txttime = widgets::makeBox(Frame1, QStringLiteral("txttime"));
    txtqslp = widgets::makeBox(Frame1, QStringLiteral("txtqslp"));
    Frame1->hide();

    // Frame2 is placed by hand rather than by a layout of the window, so that Form_DragDrop can
    // move it anywhere.
    setFixedSize(620, 330);
    Frame2->setGeometry(20, 20, 580, 290);
    Frame2->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, &Fdob::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Fdob::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Fdob::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Fdob::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Fdob::Command5_Click);
    connect(cmbAdif, &QPushButton::clicked, this, &Fdob::cmbAdif_Click);
}

// ---------------------------------------------------------------------------------------------
// Picking the logs

bool Fdob::pickLog(QString* path) {
    // The dialog's filter offers only files with the log's name.
    const QString picked =
        context().dialogs.openFile(this, QStringLiteral("Открыть"), context().programDir,
                                   QStringLiteral("База данных (%1)").arg(kLogFile));
    if (picked.isEmpty())
        return false;  // cancelled: the box and the log stay as they were
    // Nothing is written to the picked file until the merge runs.
    QString error;
    // A file that fails the check leaves both the box and the member as they were.
    if (!db::check(picked, &error)) {
        showError(error);
        return false;
    }
    *path = picked;
    return true;
}

void Fdob::Command1_Click() {
    QString path;
    if (!pickLog(&path))
        return;
    // Text1 is read-only, so it always matches m_source. Command3 checks the box's text but merges
    // through the member.
    m_source = path;
    Text1->setText(path);
}

void Fdob::Command2_Click() {
    QString path;
    if (!pickLog(&path))
        return;
    m_destination = path;
    Text2->setText(path);
}

// ---------------------------------------------------------------------------------------------
// The merge

void Fdob::Command3_Click() {
    // Both boxes are empty until a pick, so the merge is refused until both logs have been chosen.
    if (!isLogPath(Text1->text()) || !isLogPath(Text2->text())) {
        context().dialogs.message(this, QStringLiteral("Неверно выбран файл ( dbiaru.mdb )"),
                                  QStringLiteral("XA _ XA"), Dialogs::Buttons::Ok);
        return;
    }
    // Both logs are written: the QSL fields are completed both ways.
    const QStringList written{m_source, m_destination};
    // Once this allows the writes, qsosWritten follows on every path, failure included.
    if (!aboutToWriteQsos(written))
        return;
    LogMerge merge;
    // The third counter is what is left to check: a total of 120 with 45 compared shows 75.
    // repaint draws the counters while the merge runs.
    auto show = [this](const LogMerge::Counts& counts) {
        Text4->setText(QString::number(counts.total));
        Text3->setText(QString::number(counts.appended));
        Text5->setText(QString::number(counts.total - counts.compared));
        Frame2->repaint();
    };
    QString error;
    const bool merged = merge.run(m_source, m_destination, show, &error);
    // value(i) fills with "" when the last QSO has fewer fields than there are boxes.
    const QStringList source = merge.lastSource();
    const QStringList destination = merge.lastDestination();
    for (int i = 0; i < txtbas1.size(); ++i) {
        txtbas1[i]->setText(source.value(i));
        txtbas2[i]->setText(destination.value(i));
    }
    qsosWritten(written);
    if (!merged) {
        // Nothing of the run was kept: the counters say so.
        const LogMerge::Counts counts = merge.counts();
        // Showing 0 appended and 0 compared makes the last counter equal the total: 120 gives 120,
        // 0, 120.
        show({counts.total, 0, 0});
        context().dialogs.message(this, error, QCoreApplication::applicationName(),
                                  Dialogs::Buttons::Ok);
    }
}

void Fdob::Command4_Click() {
    close();
}

// ---------------------------------------------------------------------------------------------
// Date and time repair of the program's own log

void Fdob::Command5_Click() {
    // Only the program's own log is written, so only it is announced.
    const QStringList written{context().filePath(kLogFile)};
    if (!aboutToWriteQsos(written))
        return;
    QString error;
    QSqlDatabase log = db::open(context().programDir, kLogFile, &error);
    if (!log.isOpen()) {
        showError(error);
        return;
    }
    datetimerepair::Failure failure;
    // On failure the date the repair stopped at goes into the hidden date box and, together with
    // its row count, into the message.
    const bool repaired = datetimerepair::run(log, &failure);
    qsosWritten(written);
    if (!repaired) {
        txtdate->setText(failure.date);
        context().dialogs.message(this,
                                  QStringLiteral("~!!!%1 %2").arg(failure.date).arg(failure.rows),
                                  kErrorTitle, Dialogs::Buttons::Ok);
    }
}

// ---------------------------------------------------------------------------------------------
// Dragging the frame

void Fdob::Form_DragDrop(int x, int y) {
    // The frame's centre goes to the drop point: the 580 by 290 frame dropped at (310, 165) gets
    // its corner at (20, 20).
    Frame2->move(x - Frame2->width() / 2, y - Frame2->height() / 2);
}

bool Fdob::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Frame2) {
        // The press is consumed so the frame handles nothing else and a drag starts.
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_dragging = true;
            Frame2->setCursor(Qt::SizeAllCursor);
            return true;
        }
        // A release only counts after a press on the frame started a drag.
        if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
            m_dragging = false;
            Frame2->unsetCursor();
            // Released outside the window: no drop.
            const QPoint drop =
                Frame2->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
            if (rect().contains(drop))
                Form_DragDrop(drop.x(), drop.y());
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void Fdob::cmbAdif_Click() {
    // By the date read as a date, then the time text; dates that read as none come last.
    static const QString kWholeLog = QStringLiteral(
        "SELECT ccall, rsts, rstr, ps1, bband, ddate, ttime FROM TBLLOG1"
        " ORDER BY jdate(ddate) IS NULL, jdate(ddate), ttime, id");
    QString error;
    QSqlDatabase log = db::open(context().programDir, kLogFile, &error);
    if (!log.isOpen()) {
        showError(error);
        return;
    }
    const QDir folder(context().programDir);
    LongWorkProgress progress(this, QStringLiteral("Записано QSO:"));
    adif::WriteOptions options;
    // Block n goes to LOG_ADIFn in the program folder, with no extension.
    options.fileOfBlock = [&folder](int block) {
        return folder.filePath(QStringLiteral("LOG_ADIF%1").arg(block));
    };
    options.blockSize = 500;
    options.normaliseStation = true;  // in the files only: the log keeps its reports and modes
    // An empty log writes no file at all.
    options.fileWhenEmpty = false;
    options.progress = [&progress](qint64 written) { progress.step(written); };
    // The query takes no bound values, so the list is empty.
    adif::QueryQsoSource source(log, kWholeLog, {});
    const adif::WriteResult result = adif::write(source, options);
    if (!result.ok())
        showError(result.error);
}

void Fdob::showError(const QString& text) {
    context().dialogs.message(this, text, kErrorTitle, Dialogs::Buttons::Ok);
}
