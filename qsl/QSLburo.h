#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <memory>

#include "ui/Form.h"

class CaptionedRows;
class GridView;
class LogCallList;
class OwnStation;
class QslBandTable;
class QslBlankPanel;
class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QMenuBar;
class QPushButton;
class QStringListModel;

// The QSL bureau window "QSL Бюро": the station log in a grid that a search narrows to a call,
// the own callsign, QSOs entered by hand, and the QSL blank with its cards, labels and
// QSL-sent marks.
class QSLburo : public Form {
    Q_OBJECT
public:
    explicit QSLburo(AppContext& ctx, QWidget* parent = nullptr);
    ~QSLburo() override;

    // Computes the own-call tag from the own callsign box.
    void Form_GotFocus();
    void txtnewcall_KeyPress(int& KeyAscii);
    void txtnewcall_KeyUp(int KeyCode, int Shift);
    void txtserch_GotFocus();
    void txtserch_KeyPress(int& KeyAscii);
    void txtserch_KeyUp(int KeyCode, int Shift);
    void txtstrana_Click();
    void txtcall1_KeyPress(int Index, int& KeyAscii);
    void cmbadd_Click();
    void DBGrid1_Click();
    void DBGrid1_DblClick();
    void DBGrid1_KeyDown(int& KeyCode, int Shift);
    void cmbdel_Click();
    void CMBQSL_Click();
    void Command2_Click();
    void cmbqslotpr_Click();
    void mnulog_Click();
    void mnudxcc_Click();
    void mnuexit_Click();

    // QSL statistics: per-band counts of the shown country, of a Russian district, of countries.
    void info();
    void infoclear();
    void cmbinfo_Click();
    void Command1_Click();
    void Command3_Click();
    void lblband_Click(int Index);
    void lbldxcc_Click();
    void DBList1_Click();
    void DBList2_Click();
    void DBList3_Click();

    QString ownTag() const { return m_tag; }
    QString shownCountry() const;
    QString lastCopiedCall() const { return m_lastCopied; }
    QString reportFile() const;
    CaptionedRows* logRows() const { return m_logRows; }
    CaptionedRows* blankRows() const;
    LogCallList* callList() const { return m_calls; }
    // 0 at opening (shown as ALL), 1 DXCC, 2 Россия, 3 ALL.
    int listMode() const { return m_listMode; }
    QString pickedCall() const { return m_pickedCall; }

    QMenuBar* menuBar = nullptr;
    QAction* mnulog = nullptr;
    QAction* mnudxcc = nullptr;
    QAction* mnuexit = nullptr;

    QLineEdit* txtserch = nullptr;
    QLineEdit* txtnewcall = nullptr;
    QLabel* txtstrana = nullptr;
    QLabel* LBLGOR = nullptr;
    QLabel* lbldxcc = nullptr;
    QListView* DBList1 = nullptr;
    QListView* DBList2 = nullptr;
    QListView* DBList3 = nullptr;
    QslBandTable* statistics = nullptr;

    QVector<QLabel*> lblwwod;
    QVector<QLineEdit*> txtcall1;
    QPushButton* cmbadd = nullptr;

    QLabel* lblLog = nullptr;
    GridView* DBGrid1 = nullptr;
    // The blank's own widgets, reached through the window.
    QLabel* lblBlank = nullptr;
    GridView* DBGrid2 = nullptr;
    QPushButton* cmbdel = nullptr;
    QPushButton* CMBQSL = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* cmbqslotpr = nullptr;
    QLineEdit* txtps1 = nullptr;
    QLineEdit* txtps2 = nullptr;
    QLineEdit* txtps3 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    PendingEdits pendingEdits() override;

private:
    void buildWindow(const QSqlDatabase& help);
    void connectHandlers();
    void showError(const QString& text);
    // Points the log grid at its rows; `absent` are the columns that query does not carry.
    void showLog(const QString& tail, const QVariantList& values, QSet<int> absent);
    void lookUpCountry(const QString& typed);
    // The own callsign as typed; false with the reason.
    bool storeOwnCall(QString* error);
    void emptyBlank();
    QString callbookRoute(const QString& call);
    void loadKeyList(QStringListModel* model, QSqlDatabase database, const QString& sql);
    QString selected(const QListView* list) const;
    // Points the call list at the calls of the QSOs logged under the own-call tag that
    // `condition` selects; with no tag computed yet it lists none.
    void listTaggedCalls(const QString& condition, QVariantList values);
    QString loggedMode(qint64 rowId);

    QSqlDatabase m_log;       // dbiaru.mdb: the station log and the print blank
    QSqlDatabase m_prefixes;  // dbdxcc1.mdb
    QSqlDatabase m_callbook;  // dbcalbuk.mdb
    QSqlDatabase m_contest;   // dbcontest.mdb: the own-station row
    QSqlDatabase m_regions;   // dbrusdx.mdb
    CaptionedRows* m_logRows = nullptr;
    LogCallList* m_calls = nullptr;
    QslBlankPanel* m_blank = nullptr;
    QStringListModel* m_entities = nullptr;
    QStringListModel* m_districts = nullptr;

    QString m_tag;
    QString m_lastCopied;
    std::unique_ptr<OwnStation> m_own;  // `Data13`: the own-station row
    int m_listMode = 0;
    QString m_pickedCall;
};
