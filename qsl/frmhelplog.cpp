/*
 * Runs the help window: a grey text box with the logbook's hints. The text is read from the
 * TBLHELP entry whose CONTEST is heLp in the help database and is written back there when edited.
 * Each activation first stores the previous edit, then rereads the entry and creates it when
 * missing. Closing stores the edit through pendingEdits.
 */
#include "frmhelplog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "db/Database.h"
#include "db/Schema.h"
#include "db/Text.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/KeyFilter.h"
#include "ui/Widgets.h"

namespace {

// The key of the logbook's entry, spelled exactly so: the other entries are contest keys.
const QString kHelpKey = QStringLiteral("heLp");

}  // namespace

frmhelplog::frmhelplog(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setObjectName(QStringLiteral("frmhelplog"));
    setWindowTitle(QStringLiteral("Подсказки"));

    auto* layout = new QVBoxLayout(this);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette grey = Text1->palette();
    grey.setColor(QPalette::Base, QColor(192, 192, 192));
    Text1->setPalette(grey);
    // This text is shown until Form_Activate replaces it with the stored entry.
    Text1->setPlainText(QStringLiteral("F5 - Ввести название города\nF4 - Ввод QSO"));
    layout->addWidget(Text1, 1);
    auto* buttons = new QHBoxLayout;
    Command1 = widgets::makeButton(this, QStringLiteral("Выход"), QStringLiteral("Command1"));
    keyfilter::enterClicks(Command1);
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    resize(640, 520);

    QString error;
    m_help = db::open(ctx.programDir, db::files::kHelp, &error);
    if (!m_help.isOpen())
        showError(error);
    connect(Command1, &QPushButton::clicked, this, &frmhelplog::Command1_Click);
}

void frmhelplog::showError(const QString& text) {
    context().dialogs.message(this, text, QStringLiteral("Ошибка !!!"), Dialogs::Buttons::Ok);
}

bool frmhelplog::store(QString* error) {
    const QString text = Text1->toPlainText();
    // Nothing is written before an entry has been read (m_id 0) or while the text equals what was
    // last read or stored, so an untouched box costs no query.
    if (m_id == 0 || text == m_stored)
        return true;
    QSqlQuery q(m_help);
    q.prepare(QStringLiteral("UPDATE TBLHELP SET TXTHELP = ? WHERE id = ?"));
    q.bindValue(0, db::text(text));
    q.bindValue(1, m_id);
    if (!q.exec()) {
        *error = db::errorText(q);
        return false;
    }
    // m_stored changes only after a successful write, so a failed store is tried again next time.
    m_stored = text;
    return true;
}

void frmhelplog::Form_Activate() {
    QString error;
    if (!store(&error)) {
        // The edit stays in the box rather than being read over.
        showError(error);
        return;
    }
    if (!m_help.isOpen())
        return;
    QSqlQuery q(m_help);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT id, TXTHELP FROM TBLHELP WHERE CONTEST = ? COLLATE BINARY ORDER BY id LIMIT 1"));
    q.bindValue(0, kHelpKey);
    bool found = q.exec() && q.next();
    // Only a query that ran cleanly and found no row leads to an insert. A failed query falls
    // through to the error report below.
    if (!found && q.lastError().type() == QSqlError::NoError) {
        // A file whose entry went missing gets it back, so the hints can be written again.
        q.finish();
        QSqlQuery insert(m_help);
        insert.prepare(QStringLiteral("INSERT INTO TBLHELP (CONTEST) VALUES (?)"));
        insert.bindValue(0, kHelpKey);
        if (!insert.exec()) {
            showError(db::errorText(insert));
            return;
        }
        // The same prepared query runs again to read back the new entry and its id.
        found = q.exec() && q.next();
    }
    if (!found) {
        if (q.lastError().type() != QSqlError::NoError)
            showError(db::errorText(q));
        return;
    }
    // From here on m_id and m_stored track this entry, and store() compares later edits against
    // this text.
    m_id = q.value(0).toLongLong();
    m_stored = db::text(q.value(1));
    Text1->setPlainText(m_stored);
}

PendingEdits frmhelplog::pendingEdits() {
    return PendingEdits().add([this](QString* error) { return store(error); });
}

void frmhelplog::Command1_Click() {
    close();
}
