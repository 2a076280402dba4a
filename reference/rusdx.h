#pragma once

#include <QSqlDatabase>

#include "ui/Form.h"

class GridView;
class QLineEdit;
class QPushButton;

namespace db {
class RowTableModel;
}

// The region table window "Россия": shows, searches and edits the rows of `tblrus`.
class rusdx : public Form {
    Q_OBJECT
public:
    explicit rusdx(AppContext& ctx, QWidget* parent = nullptr);

    void txtserch_KeyUp();
    void Command1_Click();

    db::RowTableModel* gridModel() const { return m_grid; }

    GridView* DBGrid1 = nullptr;
    QLineEdit* txtserch = nullptr;
    QPushButton* Command1 = nullptr;

private:
    void showError(const QString& text);

    QSqlDatabase m_db;
    db::RowTableModel* m_grid = nullptr;  // `Data1`
};
