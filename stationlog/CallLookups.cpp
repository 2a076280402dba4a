#include "CallLookups.h"

#include "LogGridModel.h"
#include "QueryListModel.h"
#include "db/Database.h"
#include "db/LikePattern.h"
#include "frmlog.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/KeyEvents.h"
#include "ui/Widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSqlError>

namespace {

const QString kLogFile = QStringLiteral("dbiaru.mdb");
const QString kPrefixFile = QStringLiteral("dbdxcc1.mdb");
const QString kRegionFile = QStringLiteral("dbrusdx.mdb");
const QString kCallbookFile = QStringLiteral("dbcalbuk.mdb");

const QString kRussia = QStringLiteral("RUSSIAN");
const QString kDigits = QStringLiteral("0123456789");


// A text for a NOT NULL column: a null QString would bind as NULL.
QVariant text(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QLineEdit* hiddenBox(QWidget* parent, const char* name) {
    QLineEdit* box = widgets::makeBox(parent, QString::fromLatin1(name));
    box->hide();
    return box;
}

}  // namespace

CallLookups::CallLookups(frmlog& window, LocatorFrame& locator)
    : QObject(&window),
      w(window),
      m_locator(locator),
      m_log(db::open(window.context().programDir, kLogFile)),
      m_counts(m_log) {
    const QString dir = w.context().programDir;
    QString error;
    if (m_log.isOpen() && !LogCounts::ensure(m_log, &error))
        w.showError(error);

    const std::pair<QSqlQuery*, std::pair<QString, QString>> statements[] = {
        {&m_prefix,
         {kPrefixFile, QStringLiteral("SELECT strana, PREF, GradN, Dolg, GradE, Shir FROM tbldxcc "
                                      "WHERE prf = ? ORDER BY id LIMIT 1")}},
        {&m_region,
         {kRegionFile, QStringLiteral("SELECT pref, prf, gorod, gradN, dolg, gradE, Shir FROM tblrus "
                                      "WHERE pref = ? ORDER BY id LIMIT 1")}},
        {&m_callbook,
         {kCallbookFile,
          QStringLiteral("SELECT id, ccall, fam, nname, otch, indeks, obl, qth, adres, telefon, qslvia "
                         "FROM tblcalbuk WHERE ccall = ? ORDER BY id LIMIT 1")}},
    };
    for (const auto& [query, source] : statements) {
        QSqlDatabase database = db::open(dir, source.first, &error);
        *query = QSqlQuery(database);
        query->setForwardOnly(true);
        if (!database.isOpen())
            failed(error);
        else if (!query->prepare(source.second))
            failed(*query);
    }

    m_calls = new QueryListModel(
        m_log,
        QStringLiteral("SELECT DISTINCT ccall FROM TBLLOG1 WHERE ccall LIKE ? ESCAPE '\\' ORDER BY ccall"),
        this);
    w.DBList1->setModel(m_calls);
    for (auto signal : {&QListView::clicked, &QListView::doubleClicked})
        connect(w.DBList1, signal, this, &CallLookups::DBList1_Click);
    connect(w.cmbaddbuk, &QPushButton::clicked, this, &CallLookups::cmbaddbuk_Click);

    // The boxes bound to the prefix row and the region row.
    const std::pair<QLineEdit**, const char*> bound[] = {
        {&w.txtstran2, "txtstran2"},   {&w.txtpref2, "txtpref2"},   {&w.TXTgRADN1, "TXTgRADN1"},
        {&w.TXTDOLG1, "TXTDOLG1"},     {&w.TXTgRADe1, "TXTgRADe1"}, {&w.TXTSHIR1, "TXTSHIR1"},
        {&w.txtruspref, "txtruspref"}, {&w.txtrusprf, "txtrusprf"}, {&w.txtrusgor, "txtrusgor"},
        {&w.txtgradN2, "txtgradN2"},   {&w.txtDolg2, "txtDolg2"},   {&w.txtgradE2, "txtgradE2"},
        {&w.txtShir2, "txtShir2"},
    };
    for (const auto& [member, name] : bound)
        *member = hiddenBox(&w, name);
}

QString CallLookups::districtKey(const QString& call) {
    if (call.size() < 4)
        return {};
    if (kDigits.contains(call.at(2)))
        return call.mid(2, 2);
    if (kDigits.contains(call.at(1)))
        return call.mid(1, 2);
    return call.mid(1, 1);
}

void CallLookups::failed(const QString& error) {
    // Shown once, not on every key while the file stays unreadable.
    if (m_errorShown)
        return;
    m_errorShown = true;
    w.showError(error);
}

void CallLookups::failed(const QSqlQuery& query) {
    failed(db::errorText(query.lastError()));
}

bool CallLookups::run(QSqlQuery& query, const QString& value) {
    query.bindValue(0, text(value));
    if (!query.exec()) {
        failed(query);
        return false;
    }
    if (!query.next()) {
        query.finish();
        return false;
    }
    m_errorShown = false;
    return true;
}

void CallLookups::keyUp(int KeyCode) {
    m_typedCall = w.txtcall->text();
    if (!w.FRCW->isHidden())
        w.TXTF11->setText(w.txtcall->text());
    WWOD();
    STRAN();
    if (KeyCode != vk::F5 && KeyCode != vk::F6)
        bukcal();
    if (w.txtcall->text().isEmpty()) {
        for (QLineEdit* box : {w.txtstran, w.txtqth, w.txtname, w.txtqslvia, w.TXTQSL, w.txtQSO,
                               w.txtaz, w.txtdist})
            box->clear();
    }
}

void CallLookups::WWOD() {
    if (w.txtcall->text().isEmpty()) {
        w.showDateGrid();
        return;
    }
    if (w.listFlag() == QStringLiteral("1")) {
        m_calls->select({db::beginsWith(m_typedCall)});
        const int row = m_calls->rowOf(m_typedCall);
        if (row >= 0)
            w.DBList1->setCurrentIndex(m_calls->index(row));
        else
            w.DBList1->clearSelection();
    }
    w.gridModel()->setQuery(QStringLiteral("WHERE ccall = ? ORDER BY id"), {text(m_typedCall)});
}

void CallLookups::DBList1_Click(const QModelIndex& index) {
    m_typedCall = index.data().toString();
    w.gridModel()->setQuery(QStringLiteral("WHERE ccall = ? ORDER BY id"), {text(m_typedCall)});
}

void CallLookups::STRAN() {
    // Nothing of the previous station may carry over to this one: a call no prefix row knows
    // is stored with an empty country and gets no region and no distance.
    w.txtstran->clear();
    w.setEntityPrefix({});
    m_country.clear();
    m_found = {};
    const QString call = w.txtcall->text();
    if (call.isEmpty())
        return;

    bool matched = false;
    QStringList row(6);
    for (qsizetype i = 1; i <= call.size(); ++i) {
        if (run(m_prefix, call.left(i))) {
            for (int c = 0; c < 6; ++c)
                row[c] = m_prefix.value(c).toString();
            m_prefix.finish();
        } else {
            row = QStringList(6);
        }
        // A row without a country name counts as no row.
        if (!row[0].isEmpty()) {
            matched = true;
            m_country = row[0];
            w.txtstran->setText(row[0]);
            w.setEntityPrefix(row[1]);
            m_found = {row[2], row[3], row[4], row[5]};
        }
    }
    // The boxes bound to the prefix row show the last row asked for.
    QLineEdit* boxes[] = {w.txtstran2, w.txtpref2, w.TXTgRADN1, w.TXTDOLG1, w.TXTgRADe1, w.TXTSHIR1};
    for (int c = 0; c < 6; ++c)
        boxes[c]->setText(row[c]);

    // The counts of the country found, once: every shorter match would be overwritten.
    if (matched) {
        QSOQSL();
    } else {
        w.txtQSO->clear();
        w.TXTQSL->clear();
    }

    bool located = false;
    if (russian()) {
        RUSS();  // the region gives the position
        located = m_regionLocated;
    } else {
        w.framgor->hide();
        located = m_locator.showPosition(m_found);
    }
    if (located)
        m_locator.Distanc();
    else
        m_locator.clearResult();  // not the previous station's distance and bearing

    const QString entity = w.entityPrefix();
    if (entity == QStringLiteral("EU") || entity == QStringLiteral("UR")) {
        w.framgor->show();
        w.lblname->show();
    }
}

bool CallLookups::russian() const {
    // Asiatic Russia (UA9) and Kaliningrad (UA2) are Russian as much as UA is.
    return w.entityPrefix() == QStringLiteral("UA") || sameText(m_country, kRussia);
}

void CallLookups::QSOQSL() {
    const QString country = w.txtstran->text();
    if (country.isEmpty())
        return;
    const auto counts = m_counts.of(country);
    if (!counts) {
        failed(m_counts.lastError());
        return;
    }
    w.TXTQSL->setText(QString::number(counts->qslCalls));
    w.txtQSO->setText(QString::number(counts->calls));
}

void CallLookups::RUSS() {
    w.framgor->show();
    w.lblqth->show();
    w.lblname->show();
    m_districtKey = districtKey(w.txtcall->text());
    // An empty key asks for nothing: a row with an empty key is no region.
    QStringList row(7);
    if (!m_districtKey.isEmpty() && run(m_region, m_districtKey)) {
        for (int c = 0; c < 7; ++c)
            row[c] = m_region.value(c).toString();
        m_region.finish();
    }
    QLineEdit* boxes[] = {w.txtruspref, w.txtrusprf, w.txtrusgor, w.txtgradN2,
                          w.txtDolg2,   w.txtgradE2, w.txtShir2};
    for (int c = 0; c < 7; ++c)
        boxes[c]->setText(row[c]);
    w.showRegionTowns(row[1]);
    m_regionLocated = m_locator.showPosition({row[3], row[4], row[5], row[6]});
}

void CallLookups::bukcal() {
    const QString call = w.txtcall->text();
    const bool found = !call.isEmpty() && run(m_callbook, call);
    showCallbookRecord(found);
    if (found && !w.txtbukcal->text().isEmpty() && w.txtbukcal->text() == call) {
        w.txtqth->setText(w.txtbukqth->text());
        w.txtname->setText(w.txtbukname->text());
        w.txtqslvia->setText(w.txtbukvia->text());
        w.frmbuk->show();
    } else {
        w.txtqth->clear();
        w.txtname->clear();
        w.txtqslvia->clear();
        w.frmbuk->hide();
    }
}

void CallLookups::showCallbookRecord(bool found) {
    QLineEdit* boxes[] = {w.txtbukcal, w.Text1, w.txtbukname, w.Text2, w.Text3,
                          w.Text4,     w.txtbukqth, w.Text5,  w.Text6, w.txtbukvia};
    m_callbookId = found ? m_callbook.value(0).toLongLong() : 0;
    for (int c = 0; c < 10; ++c)
        boxes[c]->setText(found ? m_callbook.value(c + 1).toString() : QString());
    if (found)
        m_callbook.finish();
}

void CallLookups::cmbaddbuk_Click() {
    QSqlDatabase callbook = db::open(w.context().programDir, kCallbookFile);
    QSqlQuery q(callbook);
    Dialogs& dialogs = w.context().dialogs;
    bool ok = true;
    if (!w.txtbukcal->text().isEmpty()) {
        if (w.txtbukcal->text() == w.txtcall->text() && m_callbookId != 0 &&
            dialogs.message(&w, QStringLiteral("Такой позывной есть в calbuk.Изменить данные ?"),
                            QStringLiteral("ХА ХА"),
                            Dialogs::Buttons::OkCancel) == Dialogs::Answer::Ok) {
            // QTH and name only when given; the QSL route always.
            ok = q.prepare(QStringLiteral(
                "UPDATE tblcalbuk SET qth = CASE WHEN ? <> '' THEN ? ELSE qth END, "
                "nname = CASE WHEN ? <> '' THEN ? ELSE nname END, qslvia = ? WHERE id = ?"));
            if (ok) {
                const QVariantList values = {text(w.txtqth->text()),   text(w.txtqth->text()),
                                             text(w.txtname->text()),  text(w.txtname->text()),
                                             text(w.txtqslvia->text()), m_callbookId};
                for (int i = 0; i < values.size(); ++i)
                    q.bindValue(i, values.at(i));
                ok = q.exec();
            }
        }
        if (ok && (w.txtqth->text().isEmpty() || w.txtname->text().isEmpty()))
            dialogs.message(&w, QStringLiteral("Введите QTH или Имя "), QStringLiteral("ХИ ХИ"),
                            Dialogs::Buttons::Ok);
    } else if (!w.txtcall->text().isEmpty()) {
        ok = q.prepare(QStringLiteral(
            "INSERT INTO tblcalbuk (ccall, qth, nname, qslvia) VALUES (?, ?, ?, ?)"));
        if (ok) {
            q.bindValue(0, text(w.txtcall->text()));
            q.bindValue(1, text(w.txtqth->text()));
            q.bindValue(2, text(w.txtname->text()));
            q.bindValue(3, text(w.txtqslvia->text()));
            ok = q.exec();
        }
    }
    if (!ok) {
        w.showError(db::errorText(q.lastError()));
        return;
    }
    // The callbook frame shows the record as stored.
    const QString call = w.txtcall->text();
    showCallbookRecord(!call.isEmpty() && run(m_callbook, call));
}
