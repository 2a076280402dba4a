#pragma once

#include <QSqlDatabase>
#include <QString>
#include <memory>

#include "ui/Form.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

#include "BoundRow.h"

namespace reports {
class ResultsArchive;
}  // namespace reports

// Korvan's results archive "Результаты": the conditions and the result of a contest, year and
// mode, and a panel that adds a result. Its Tag carries the contest code of the main window.
class frRez : public Form {
    Q_OBJECT
public:
    explicit frRez(AppContext& ctx, QWidget* parent = nullptr);
    ~frRez() override;

    void Form_Activate() override;
    // Conditions, year list, mode list and result of the current contest.
    void rezWyb1();
    // Conditions and result of the current contest, year and mode.
    void rezWyb();
    void DBList1_Click();
    void Text1_Click();
    void DBCombo1_Click();
    void DBCombo2_Click();
    void DBList4_Click();
    void DBList5_Click();
    void mnuadd_Click();
    void mnuexi_Click();
    void cmbRezNew_Click();
    void Command1_Click();

    QString currentCode() const { return m_code; }
    QString currentYear() const { return m_year; }
    QString currentMode() const { return m_mode; }

    QListWidget* DBList1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox* DBCombo1 = nullptr;  // mode
    QComboBox* DBCombo2 = nullptr;  // year
    QLabel* conditionsLabel = nullptr;
    QPlainTextEdit* Text2 = nullptr;  // conditions
    QPlainTextEdit* Text3 = nullptr;  // result
    QAction* mnuadd = nullptr;
    QAction* mnuexi = nullptr;

    QGroupBox* frRezDob = nullptr;
    QLineEdit* txtWmmod = nullptr;
    QListWidget* DBList4 = nullptr;
    QLineEdit* txtWgod = nullptr;
    QListWidget* DBList5 = nullptr;
    QPlainTextEdit* Text6 = nullptr;  // conditions to store
    QPlainTextEdit* Text5 = nullptr;  // result to store
    QPushButton* cmbRezNew = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The conditions and result boxes.
    PendingEdits pendingEdits() override;

private:
    void buildWindow();
    // Years and modes of the current contest into the two boxes; the current year and mode
    // follow the boxes' texts.
    void loadYearsAndModes();
    void reloadPanelLists();
    void showRows(reports::BoundRow* row, const reports::BoundRow::Selection& selection);
    void showError(const QString& text);

    QSqlDatabase m_db;  // dbrezultat.mdb
    std::unique_ptr<reports::ResultsArchive> m_archive;
    reports::BoundRow* m_conditions = nullptr;  // `Data5`
    reports::BoundRow* m_result = nullptr;      // `Data6`
    QString m_code = QStringLiteral("6");
    QString m_year = QStringLiteral("1998");
    QString m_mode = QStringLiteral("CW");
    bool m_busy = false;
    int m_pickedRow = -1;  // the contest last picked in the list
};
