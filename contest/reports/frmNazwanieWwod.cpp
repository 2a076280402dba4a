/*
 * Editor for the contest catalogue table. Two boxes show the code and name of one row, whose id is
 * held in m_id, and the list shows every name. A name click shows the first row with that name.
 * Command1 clears the boxes and sets m_id to 0 so that Command2 inserts; with any other m_id,
 * Command2 updates that row. After each store the name list is read again.
 */
#include "frmNazwanieWwod.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringListModel>

#include "db/Database.h"
#include "db/Schema.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Widgets.h"

namespace {

// The trailing space lets showRow append its WHERE/ORDER tail directly.
const QString kSelectRow = QStringLiteral("SELECT id, code, Nazwanie FROM tblNazwanie ");
// Names sort under the ru collation, and equal names keep id order.
const QString kNames =
    QStringLiteral("SELECT Nazwanie FROM tblNazwanie ORDER BY Nazwanie COLLATE ru, id");
const QString kInsert = QStringLiteral("INSERT INTO tblNazwanie (code, Nazwanie) VALUES (?, ?)");
const QString kUpdate =
    QStringLiteral("UPDATE tblNazwanie SET code = ?, Nazwanie = ? WHERE id = ?");

}  // namespace

frmNazwanieWwod::frmNazwanieWwod(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setObjectName(QStringLiteral("frmNazwanieWwod"));
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(420, 300);

    Text1 = widgets::makeBox(this, QStringLiteral("Text1"), 80);
    Text1->move(10, 10);
    Text2 = widgets::makeBox(this, QStringLiteral("Text2"), 310);
    Text2->move(100, 10);
    m_names = new QStringListModel(this);
    DBList1 = new QListView(this);
    DBList1->setObjectName(QStringLiteral("DBList1"));
    DBList1->setModel(m_names);
    DBList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBList1->setGeometry(10, 44, 300, 246);
    Command1 = widgets::makeButton(this, QStringLiteral("ввод"), QStringLiteral("Command1"));
    Command1->setGeometry(320, 44, 90, 28);
    Command2 = widgets::makeButton(this, QStringLiteral("Запись"), QStringLiteral("Command2"));
    Command2->setGeometry(320, 80, 90, 28);
    connect(Command1, &QPushButton::clicked, this, &frmNazwanieWwod::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmNazwanieWwod::Command2_Click);
    connect(DBList1, &QListView::clicked, this,
            [this](const QModelIndex& index) { DBList1_Click(index.data().toString()); });

    QString error;
    m_db = db::open(ctx.programDir, db::files::kResults, &error);
    // Without a database the window stays empty and no row or list is loaded.
    if (!m_db.isOpen()) {
        showError(error);
        return;
    }
    // On an empty table the boxes stay empty and m_id stays 0, so the first store inserts.
    showRow(QStringLiteral("ORDER BY id LIMIT 1"), {});
    refreshList();
}

void frmNazwanieWwod::showError(const QString& text) {
    context().dialogs.message(this, QStringLiteral("dbrezultat.mdb: ") + text,
                              QStringLiteral("Ошибка !!!"));
}

// Values bind by position to the tail's placeholders. When nothing matches, the boxes and m_id
// keep what they had.
void frmNazwanieWwod::showRow(const QString& tail, const QVariantList& values) {
    QSqlQuery q(m_db);
    q.prepare(kSelectRow + tail);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec()) {
        showError(db::errorText(q));
        return;
    }
    if (!q.next())
        return;
    m_id = q.value(0).toLongLong();
    Text1->setText(q.value(1).toString());
    Text2->setText(q.value(2).toString());
}

// On a query error the list keeps its previous names.
void frmNazwanieWwod::refreshList() {
    QSqlQuery q(m_db);
    QStringList names;
    if (!q.exec(kNames)) {
        showError(db::errorText(q));
        return;
    }
    while (q.next())
        names << q.value(0).toString();
    m_names->setStringList(names);
}

void frmNazwanieWwod::DBList1_Click(const QString& name) {
    // Names that compare equal under ru select the one with the lowest id.
    showRow(QStringLiteral("WHERE Nazwanie = ? COLLATE ru ORDER BY id LIMIT 1"), {name});
}

void frmNazwanieWwod::Command1_Click() {
    m_id = 0;
    Text1->clear();
    Text2->clear();
    Text1->setFocus();
}

void frmNazwanieWwod::Command2_Click() {
    // The code is a whole number in the table: anything else is refused before a row is
    // touched.
    bool whole = false;
    // Trimming accepts " 12 " as 12; "", "12a" and "1.5" are refused, while a sign such as "-5"
    // passes.
    const qint64 code = Text1->text().trimmed().toLongLong(&whole);
    if (!whole) {
        context().dialogs.message(this, QStringLiteral("Код соревнования - целое число."),
                                  QStringLiteral("Ошибка ввода"));
        Text1->setFocus();
        return;
    }
    QSqlQuery q(m_db);
    // The id is bound only for an update, the one statement with a third placeholder.
    q.prepare(m_id == 0 ? kInsert : kUpdate);
    q.bindValue(0, code);
    q.bindValue(1, Text2->text());
    if (m_id != 0)
        q.bindValue(2, m_id);
    if (!q.exec()) {
        showError(db::errorText(q));
        return;
    }
    // Taking the new id makes a second click update this row instead of inserting again. If the
    // driver reports no id, the invalid value reads as 0 and the next click inserts again.
    if (m_id == 0)
        m_id = q.lastInsertId().toLongLong();
    // The boxes keep the typed text; only the list is reloaded.
    refreshList();
}
