#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVector>

#include "ui/Form.h"

class AwardSelection;
class CaptionedRows;
class GridView;
class LogCallList;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStringListModel;

// The award window "Diplom". Its upper half is the award catalogue of dbdiplom.mdb: awards by
// country, Russian awards by region, the rules text of each, new awards and deleting them. Its
// lower half prepares an award application: QSOs of the station log copied into the print blank
// one by one or from a list of calls or entity prefixes, then printed from frmdipin.
class frmDIPLOM : public Form {
    Q_OBJECT
public:
    explicit frmDIPLOM(AppContext& ctx, QWidget* parent = nullptr);

    // Catalogue.
    void DBList1_Click();
    void DBList1_DblClick();
    void DBList6_Click();
    void DBList2_Click();
    void Label1_Click();
    void cmbadd_Click();
    void cmbdel_Click();
    void txtstran1_KeyPress(int& KeyAscii);
    void TXTDIPL1_KeyPress(int& KeyAscii);
    void Command1_Click();

    // Application.
    void cmbdxcc_Click();
    void DBList3_Click();
    void DBList4_Click();
    void DBList5_Click();
    void DBGrid1_DblClick();
    void cmbUsl_Click();
    void Command3_Click();
    void cmbblanc_Click();

    CaptionedRows* logRows() const { return m_logRows; }
    CaptionedRows* blankRows() const { return m_blankRows; }
    LogCallList* callList() const { return m_calls; }

    QLabel* Label1 = nullptr;
    QListView* DBList1 = nullptr;
    QListView* DBList6 = nullptr;
    QLabel* Label2 = nullptr;
    QListView* DBList2 = nullptr;
    QPlainTextEdit* TXTDIPTEXT = nullptr;
    QLineEdit* txtstran1 = nullptr;
    QLineEdit* TXTDIPL1 = nullptr;
    QPlainTextEdit* txtpol1 = nullptr;
    QLineEdit* TXT16 = nullptr;  // hidden: the name of the region chosen last
    QPushButton* Command1 = nullptr;
    QPushButton* cmbadd = nullptr;
    QPushButton* cmbdel = nullptr;

    QPushButton* cmbdxcc = nullptr;
    QListView* DBList3 = nullptr;
    QListView* DBList4 = nullptr;
    QLineEdit* TGOR = nullptr;
    QListView* DBList5 = nullptr;
    GridView* DBGrid1 = nullptr;
    QLineEdit* txtqth = nullptr;
    GridView* DBGrid2 = nullptr;
    QCheckBox* chkstrany = nullptr;
    QPushButton* cmbblanc = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* cmbUsl = nullptr;
    // The selection panel; the pointers below name its widgets.
    AwardSelection* selection = nullptr;
    QGroupBox* frWyb = nullptr;
    QVector<QRadioButton*> opWyb;
    QCheckBox* chekQsl = nullptr;
    QLabel* lblqsl = nullptr;
    QListWidget* List1 = nullptr;
    QLineEdit* txtWybor = nullptr;
    QPushButton* cmbWybor = nullptr;
    QPushButton* cmbListclear = nullptr;

protected:
    PendingEdits pendingEdits() override;

private:
    void buildCatalogue(class QBoxLayout* outer);
    void buildApplication(class QBoxLayout* outer);
    void connectHandlers();
    void showError(const QString& text);
    QStringList strings(QSqlDatabase database, const QString& sql, const QVariantList& values = {});
    static QString selected(const QListView* list);
    static void select(QListView* list, const QString& text);

    bool isRussia(const QString& country) const;
    void loadCountries();
    // Points the award list at the awards that `condition` selects (fixed SQL over tbldiplom).
    void showAwards(const QString& condition, const QVariantList& values);
    void refreshAwards();
    qint64 chosenAward() const;
    // Shows the rules of one award (none: 0). The edit of the rules shown before is stored or
    // dropped by then (rulesEdit()).
    void showRules(qint64 award);
    bool storeRules(QString* error);
    // The rules box and the town box, each on its own: a choice replaces one of them.
    PendingEdits rulesEdit();
    PendingEdits townEdit();
    void hideNewAward();

    QString entityCountry(const QString& prefix);
    bool storeTown(QString* error);

    QSqlDatabase m_awards;    // dbdiplom.mdb
    QSqlDatabase m_regions;   // dbrusdx.mdb
    QSqlDatabase m_prefixes;  // dbdxcc1.mdb
    QSqlDatabase m_log;       // dbiaru.mdb: the station log and the print blank
    QSqlDatabase m_callbook;  // dbcalbuk.mdb

    QStringListModel* m_countries = nullptr;
    QStringListModel* m_regionPrefixes = nullptr;
    QStringListModel* m_awardNames = nullptr;
    QVector<qint64> m_awardIds;
    QString m_awardCondition;
    QVariantList m_awardValues;
    qint64 m_rulesId = 0;
    QString m_rulesStored;
    QString m_country;  // the country and region whose awards the list shows
    QString m_region;

    QStringListModel* m_entities = nullptr;
    QStringListModel* m_districts = nullptr;
    LogCallList* m_calls = nullptr;
    CaptionedRows* m_logRows = nullptr;
    CaptionedRows* m_blankRows = nullptr;
    qint64 m_townId = 0;  // the callbook record whose town txtqth shows
    QString m_townCall;   // the call it belongs to
    QString m_townStored;
};
