#pragma once

#include <QString>

#include "ui/Form.h"

class CaptionedRows;
class GridView;
class PrintHeaderRow;
class QLineEdit;
class QPushButton;

// The application print window "Diplom": the applicant and the award in the print header row,
// the application blank in a grid, and the print of the application.
class frmdipin : public Form {
    Q_OBJECT
public:
    explicit frmdipin(AppContext& ctx, QWidget* parent = nullptr);

    void cmbrep_Click();
    void cmbend_Click();

    QString reportFile() const { return m_reportFile; }
    CaptionedRows* blankRows() const { return m_blankRows; }

    // Boxes of the print header row, each named after its field.
    QLineEdit* txtaward = nullptr;
    QLineEdit* txtDDATE = nullptr;
    QLineEdit* txtwybor = nullptr;
    QLineEdit* txtccall = nullptr;
    QLineEdit* txtnname = nullptr;
    QLineEdit* txtADRESSTR1 = nullptr;
    QLineEdit* txtadresgor = nullptr;
    QLineEdit* txtadresstran = nullptr;
    QLineEdit* txtmod = nullptr;
    QLineEdit* txtbband = nullptr;
    GridView* DBGrid1 = nullptr;
    QPushButton* cmbrep = nullptr;
    QPushButton* cmbend = nullptr;

protected:
    PendingEdits pendingEdits() override;

private:
    void buildWindow();
    void showError(const QString& text);

    PrintHeaderRow* m_header = nullptr;
    CaptionedRows* m_blankRows = nullptr;
    QString m_reportFile;
};
