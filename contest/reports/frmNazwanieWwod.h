#pragma once

#include <QSqlDatabase>

#include "ui/Form.h"

class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;

// The contest catalogue editor (caption "Form1"): the code and name of one entry of
// `tblNazwanie`, the list of all names, "ввод" for a new entry and "Запись" to store.
class frmNazwanieWwod : public Form {
    Q_OBJECT
public:
    explicit frmNazwanieWwod(AppContext& ctx, QWidget* parent = nullptr);

    void DBList1_Click(const QString& name);
    void Command1_Click();
    void Command2_Click();

    QLineEdit* Text1 = nullptr;  // code
    QLineEdit* Text2 = nullptr;  // Nazwanie
    QListView* DBList1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    // The row the boxes show; 0 while a new entry is typed.
    qint64 currentId() const { return m_id; }

private:
    // Shows the first row that `where` selects ("" for the table's first row).
    void showRow(const QString& where, const QVariantList& values);
    void refreshList();
    void showError(const QString& text);

    QSqlDatabase m_db;
    QStringListModel* m_names = nullptr;
    qint64 m_id = 0;
};
