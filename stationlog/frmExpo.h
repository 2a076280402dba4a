#pragma once

#include <QSqlDatabase>

#include "ui/Form.h"

class QLineEdit;
class QPushButton;

// "Импорт из Adif файлов": appends the QSOs of an ADIF file to the station log. Closed by its
// close box.
class frmExpo : public Form {
    Q_OBJECT
public:
    explicit frmExpo(AppContext& ctx, QWidget* parent = nullptr);

    void cmbExpo_Click();
    // Picks a file and imports it; the count box then shows the rows added.
    void AADIF();

    QLineEdit* txtput = nullptr;
    QLineEdit* txtkol = nullptr;
    QPushButton* cmbExpo = nullptr;

private:
    QSqlDatabase m_log;
    QString m_logError;
};
