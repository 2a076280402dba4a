#pragma once

#include <QSqlDatabase>

#include "ui/Form.h"

class QLineEdit;
class QPushButton;

// Korvan's import of a fixed-column contest log into the contest log.
class frmimp : public Form {
    Q_OBJECT
public:
    explicit frmimp(AppContext& ctx, QWidget* parent = nullptr);

    void cmbExpo_Click();
    // Asks for the file and adds its QSOs to the contest log.
    void AADIF();

    QPushButton* cmbExpo = nullptr;
    QLineEdit* txtput = nullptr;
    QLineEdit* txtkol = nullptr;

private:
    QSqlDatabase m_db;  // dbcontest.mdb
};
