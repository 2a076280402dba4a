#pragma once

#include <QGroupBox>
#include <QSqlDatabase>
#include <QVector>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The selection panel of the award application: a list of calls or entity prefixes, each of
// which copies its first QSO of the station log (only confirmed ones, if asked) into the print
// blank. The window that holds it refreshes its blank grid on blankChanged.
class AwardSelection : public QGroupBox {
    Q_OBJECT
public:
    // `entityCountry` names the country of an entity prefix (empty when the prefix has none).
    explicit AwardSelection(std::function<QString(const QString&)> entityCountry,
                            QWidget* parent = nullptr);

    // The station log, which holds the print blank as well; the window opens it after building.
    void setLog(QSqlDatabase log) { m_log = std::move(log); }

    // A prefix chosen in the window's entity list joins the list while the panel shows and
    // selects by entity.
    void offerEntity(const QString& prefix);

    void chekQsl_Click();
    void txtWybor_KeyPress(int& KeyAscii);
    void cmbListclear_Click();
    void cmbWybor_Click();

    QVector<QRadioButton*> opWyb;
    QCheckBox* chekQsl = nullptr;
    QLabel* lblqsl = nullptr;
    QListWidget* List1 = nullptr;
    QLineEdit* txtWybor = nullptr;
    QPushButton* cmbWybor = nullptr;
    QPushButton* cmbListclear = nullptr;

signals:
    void blankChanged();
    void databaseError(const QString& text);

private:
    QSqlDatabase m_log;
    std::function<QString(const QString&)> m_entityCountry;
};
