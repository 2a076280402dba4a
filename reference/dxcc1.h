#pragma once

#include <QSqlDatabase>

#include "ui/Form.h"

class GridView;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace db {
class RowTableModel;
}

// The prefix table window "DXCC": shows, searches, adds and edits the rows of `tbldxcc`.
class dxcc1 : public Form {
    Q_OBJECT
public:
    explicit dxcc1(AppContext& ctx, QWidget* parent = nullptr);

    void cmbadd_Click();
    void cmbexit_Click();
    void Command1_Click();
    void txtserch_KeyUp();
    void txtserch1_KeyUp();

    db::RowTableModel* gridModel() const { return m_grid; }

    GridView* DBGrid1 = nullptr;
    QGroupBox* frdxcc = nullptr;
    QLineEdit* txtprf = nullptr;
    QLineEdit* txtstran = nullptr;
    QLineEdit* txtkont = nullptr;
    QLineEdit* txtitu = nullptr;
    QLineEdit* txtcq = nullptr;
    QLineEdit* txtpref = nullptr;
    QLineEdit* txtserch = nullptr;
    QLineEdit* txtserch1 = nullptr;
    // Hidden boxes bound to the new record of `Data1`.
    QLineEdit* txtprf1 = nullptr;
    QLineEdit* txtstran1 = nullptr;
    QLineEdit* txtkont1 = nullptr;
    QLineEdit* txtcq1 = nullptr;
    QLineEdit* txtitu1 = nullptr;
    QLineEdit* txtpref1 = nullptr;
    QPushButton* cmbadd = nullptr;
    QPushButton* cmbexit = nullptr;
    QPushButton* Command1 = nullptr;

private:
    void buildWindow();
    void installKeyFilters();
    void showError(const QString& text);
    void moveOnEnter(QWidget* next);

    QSqlDatabase m_db;
    db::RowTableModel* m_grid = nullptr;  // `Data2`
};
