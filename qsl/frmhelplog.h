#pragma once

#include <QSqlDatabase>
#include <QString>

#include "ui/Form.h"

class QPlainTextEdit;
class QPushButton;

// The help window "Подсказки": the logbook's hints, kept in the help entry "heLp" of dbhelp.mdb
// and edited in place.
class frmhelplog : public Form {
    Q_OBJECT
public:
    explicit frmhelplog(AppContext& ctx, QWidget* parent = nullptr);

    // Stores an edit made before and reads the help text again.
    void Form_Activate() override;
    void Command1_Click();

    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    PendingEdits pendingEdits() override;

private:
    bool store(QString* error);
    void showError(const QString& text);

    QSqlDatabase m_help;
    qint64 m_id = 0;  // the help entry shown, 0 before it is read
    QString m_stored;
};
