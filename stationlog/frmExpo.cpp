/*
 * Builds a small fixed-size dialog with a path box, a read-only count box and an import button.
 * The station log is opened once, in the constructor. A failed open leaves its text in m_logError,
 * which is shown every time an import is tried. The button picks a file through the shared dialogs
 * and passes it to stationlog::importAdif with a progress callback. It then announces the log file
 * as written to other windows and shows either the import error or the number of stored rows.
 */
#include "frmExpo.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "AdifImport.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/LongWorkProgress.h"
#include "ui/Widgets.h"

frmExpo::frmExpo(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setObjectName(QStringLiteral("frmExpo"));
    setWindowTitle(QStringLiteral("Импорт из Adif файлов"));
    auto* grid = new QGridLayout(this);
    txtput = widgets::makeBox(this, QStringLiteral("txtput"), 360);
    txtkol = widgets::makeBox(this, QStringLiteral("txtkol"), 90);
    txtkol->setReadOnly(true);
    cmbExpo = widgets::makeButton(this, QStringLiteral("Импорт"), QStringLiteral("cmbExpo"));
    grid->addWidget(txtput, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Добавлено"), this), 1, 0);
    grid->addWidget(txtkol, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Записей"), this), 2, 1);
    grid->addWidget(cmbExpo, 2, 2);
    connect(cmbExpo, &QPushButton::clicked, this, &frmExpo::cmbExpo_Click);
    setFixedSize(sizeHint());

    // The database handle is kept for the dialog's lifetime, so repeated imports reuse one
    // connection.
    m_log = db::open(ctx.programDir, db::files::kStationLog, &m_logError);
}

void frmExpo::cmbExpo_Click() {
    AADIF();
}

void frmExpo::AADIF() {
    const QString path =
        context().dialogs.openFile(this, QStringLiteral("ADIF > LOG"), context().programDir);
    if (path.isEmpty())
        return;
    // The chosen path is shown even when the log is closed and nothing will be imported.
    txtput->setText(QDir::toNativeSeparators(path));
    if (!m_log.isOpen()) {
        context().dialogs.message(this, m_logError, QString(), Dialogs::Buttons::Ok);
        return;
    }
    // The progress bar runs from 0 to 1000, so each callback is scaled to parts per thousand.
    LongWorkProgress progress(this, QStringLiteral("Импорт ADIF"), 1000);
    const auto result =
        stationlog::importAdif(m_log, txtput->text(), [&progress](qint64 done, qint64 total) {
            // Parts per thousand of the total. For example, 3 done of 12 gives 3*1000/12 = 250. A
            // total of 0 shows 0 and so never divides.
            progress.step(total > 0 ? done * 1000 / total : 0);
        });
    // The rows stored before an error stay: the grids show them either way.
    qsosWritten({context().filePath(db::files::kStationLog)});
    if (!result.error.isEmpty()) {
        context().dialogs.message(this, result.error, QString(), Dialogs::Buttons::Ok);
        return;
    }
    // Only a clean import updates the count box; after an error it keeps its previous value.
    txtkol->setText(QString::number(result.stored));
}
