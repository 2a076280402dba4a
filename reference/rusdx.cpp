#include "rusdx.h"

#include "db/Database.h"
#include "db/LikePattern.h"
#include "db/RowTableModel.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/GridView.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kFile = QStringLiteral("dbrusdx.mdb");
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
    if (m_db.isOpen())
        m_grid->setQuery(kTableOrder);
    else
        showError(error);
    txtserch->setFocus();
}

void rusdx::showError(const QString& text) {
    context().dialogs.message(this, text, QStringLiteral("Ошибка"), Dialogs::Buttons::Ok);
}

void rusdx::txtserch_KeyUp() {
    m_grid->setQuery(kByKey, {db::beginsWith(txtserch->text())});
}

void rusdx::Command1_Click() { close(); }
