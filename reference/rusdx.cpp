#include "rusdx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QVBoxLayout>

#include "db/Database.h"
#include "db/LikePattern.h"
#include "db/RowTableModel.h"
#include "db/Schema.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/GridView.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"

namespace {

const QString kFile = db::files::kRegions;
const QStringList kColumns{"pref", "gorod", "kodcrk", "kodsrr", "prf", "itu",
                           "cq",   "gradN", "gradE",  "dolg",   "Shir"};
const QString kTableOrder = QStringLiteral("ORDER BY id");
const QString kByKey = QStringLiteral("WHERE pref LIKE ? ESCAPE '\\' ORDER BY pref");

}  // namespace

rusdx::rusdx(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setObjectName(QStringLiteral("rusdx"));
    setWindowTitle(QStringLiteral("Россия"));

    auto* layout = new QVBoxLayout(this);
    DBGrid1 = new GridView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setRowDeletion(GridView::RowDeletion::AskFirst,
                            GridView::askRows(context().dialogs, this));
    layout->addWidget(DBGrid1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Поиск"), this));
    txtserch = new QLineEdit(this);
    txtserch->setObjectName(QStringLiteral("txtserch"));
    bottom->addWidget(txtserch);
    bottom->addStretch();
    Command1 = new QPushButton(QStringLiteral("Выход"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    bottom->addWidget(Command1);
    layout->addLayout(bottom);

    keyfilter::install(txtserch, {keyfilter::kCallsignNoSlash, 5, true, {}});
    KeyEvents::of(txtserch)->onKeyUp([this](int&, int) { txtserch_KeyUp(); });
    connect(Command1, &QPushButton::clicked, this, &rusdx::Command1_Click);
    keyfilter::enterClicks(Command1);
    resize(820, 520);

    QString error;
    m_db = db::open(ctx.programDir, kFile, &error);
    m_grid = new db::RowTableModel(m_db, QStringLiteral("tblrus"), kColumns, this);
    connect(m_grid, &db::RowTableModel::databaseError, this, &rusdx::showError);
    DBGrid1->setRowModel(m_grid);
    m_grid->setAddRowEnabled(true);
    const int widths[] = {50, 200, 60, 60, 50, 45, 45, 60, 60, 45, 45};
    for (int c = 0; c < kColumns.size(); ++c)
        DBGrid1->setColumnWidth(c, widths[c]);
    if (m_db.isOpen())
        m_grid->setQuery(kTableOrder);
    else
        showError(error);
    txtserch->setFocus();
}

void rusdx::showError(const QString& text) {
    // A query on a file that never opened brings no text of its own: show why it did not open.
    const QString shown = text.isEmpty() ? db::errorText(m_db) : text;
    context().dialogs.message(this, shown, QStringLiteral("Ошибка"), Dialogs::Buttons::Ok);
}

void rusdx::txtserch_KeyUp() {
    m_grid->setQuery(kByKey, {db::beginsWith(txtserch->text())});
}

void rusdx::Command1_Click() {
    close();
}
