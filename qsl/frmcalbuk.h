#pragma once

#include <QSqlDatabase>
#include <QString>

#include "ui/Form.h"

class CallbookRecord;
class LogCallList;
class QGroupBox;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;

// The callbook window "База ": picks a callsign of the station log, shows what the log knows
// of it (the LOG row) beside its callbook record, creates the record from the log's data and
// lets the operator complete it in place.
class frmcalbuk : public Form {
    Q_OBJECT
public:
    explicit frmcalbuk(AppContext& ctx, QWidget* parent = nullptr);

    void txtserch_KeyPress(int& KeyAscii);
    void txtserch_KeyUp(int KeyCode, int Shift);
    void DBList1_Click();
    void cmbadd_Click();
    void txtbukname_KeyPress(int& KeyAscii);
    void txtbukqth_KeyPress(int& KeyAscii);
    void txtbukadr_KeyPress(int& KeyAscii);
    void txtbukvia_KeyPress(int& KeyAscii);
    void txtqslvia_KeyPress(int& KeyAscii);
    void Command1_Click();
    // Shows the chosen call: its LOG row and its callbook record.
    void calbukwyb();

    QString chosenCall() const { return m_chosen; }
    LogCallList* callList() const { return m_calls; }

    QListView* DBList1 = nullptr;
    QLineEdit* txtserch = nullptr;

    // The LOG row: what the station log knows of the chosen call.
    QLineEdit* txtcall = nullptr;
    QLineEdit* txtqth = nullptr;
    QLineEdit* txtname = nullptr;
    QLineEdit* txtqslvia = nullptr;

    // The frame "База": the callbook record.
    QGroupBox* recordFrame = nullptr;
    QLineEdit* txtbukcal = nullptr;
    QLineEdit* txtbukfam = nullptr;
    QLineEdit* txtbukname = nullptr;
    QLineEdit* txtbukotch = nullptr;
    QLineEdit* txtbukind = nullptr;
    QLineEdit* txtbukobl = nullptr;
    QLineEdit* txtbukqth = nullptr;
    QLineEdit* txtbukadr = nullptr;
    QLineEdit* txtbuktel = nullptr;
    QLineEdit* txtbukvia = nullptr;
    QPlainTextEdit* hint = nullptr;
    QPushButton* cmbadd = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    PendingEdits pendingEdits() override;

private:
    void buildWindow();
    void showError(const QString& text);

    QSqlDatabase m_log;  // dbiaru.mdb: `Data1` and `Data3`
    LogCallList* m_calls = nullptr;
    CallbookRecord* m_record = nullptr;  // dbcalbuk.mdb: `Data2`
    QString m_chosen;                    // the call last taken from the search box or the call list
};
