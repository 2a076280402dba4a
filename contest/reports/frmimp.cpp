/*
 * Adds the QSOs of a fixed-column log file to the contest database. The constructor opens that
 * database once and keeps it in m_db for every later import. The import button runs AADIF, which
 * asks for the file and shows its path. It then hands the database and the path to
 * reports::importFixedColumnLog and tells the program that the contest file was written. Last, it
 * shows either the import's error or the number of rows added.
 */
#include "frmimp.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "LogImport.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Widgets.h"

namespace {

const QString& kContestFile = db::files::kContest;

}  // namespace

frmimp::frmimp(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setObjectName(QStringLiteral("frmimp"));
    setWindowTitle(QStringLiteral("Импорт из позывной.log файлa в contest.mdb"));

    auto* layout = new QVBoxLayout(this);
    // With SetFixedSize the window takes the size its widgets need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    cmbExpo = widgets::makeButton(this, QStringLiteral("Импорт"), QStringLiteral("cmbExpo"));
    txtput = widgets::makeBox(this, QStringLiteral("txtput"), 420);
    txtput->setReadOnly(true);
    txtkol = widgets::makeBox(this, QStringLiteral("txtkol"), 80);
    txtkol->setReadOnly(true);
    layout->addWidget(cmbExpo, 0, Qt::AlignLeft);
    layout->addWidget(txtput);
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("Добавлено"), this));
    count->addWidget(txtkol);
    count->addWidget(new QLabel(QStringLiteral("Записей"), this));
    count->addStretch();
    layout->addLayout(count);

    connect(cmbExpo, &QPushButton::clicked, this, &frmimp::cmbExpo_Click);

    QString error;
    // A failed open is only reported: the window still opens and its import button stays active.
    m_db = db::open(ctx.programDir, kContestFile, &error);
    if (!m_db.isOpen())
        ctx.dialogs.message(this, error, QString(), Dialogs::Buttons::Ok);
}

void frmimp::cmbExpo_Click() {
    AADIF();
}

void frmimp::AADIF() {
    // The file is read, never written: an open dialog, which offers no replacing of it.
    const QString path =
        context().dialogs.openFile(this, QStringLiteral("Открыть"), context().programDir);
    // A cancelled dialog imports nothing, also not the file chosen last time.
    if (path.isEmpty())
        return;
    txtput->setText(QDir::toNativeSeparators(path));
    const reports::ImportResult result = reports::importFixedColumnLog(m_db, path);
    // The log window shows the rows stored, also those before an error.
    qsosWritten({context().filePath(kContestFile)});
    if (!result.error.isEmpty()) {
        context().dialogs.message(this, result.error, QString(), Dialogs::Buttons::Ok);
        return;
    }
    // The count box changes only after an import without error, so after a failed one it still
    // shows the previous import's count.
    txtkol->setText(QString::number(result.added));
}
