#pragma once

#include <QDate>
#include <QGroupBox>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

struct AppContext;
class QLineEdit;
class QPushButton;

// The frame "Вывод QSO за период" of the station log window: the QSOs of a date range of the
// station log shown in the log grid, printed as the log journal, or exported as ADIF files of
// at most 500 QSOs each. The export never changes the log.
class Frexpo : public QGroupBox {
    Q_OBJECT
public:
    // `ownCall` gives the text of the window's own callsign box when asked.
    Frexpo(AppContext& ctx, std::function<QString()> ownCall, QWidget* parent = nullptr);

    // Shows the frame with both dates set to the entry line's date, the first one focused.
    void open(const QString& entryDate);
    // The path box gets the program folder and the own callsign ("/" and "\" made "_").
    void setDefaultPath();

    void cmbwtabl_Click();
    void cmbpecat_Click();
    void Pechat();
    void cbmotchet_Click();
    void cmbzakr_Click();
    void cmbput_Click();

    // The QSOs of a period: SQL after "FROM TBLLOG1" selecting the rows whose date, read as a
    // date, lies from `first` to `last`, with its values. Short periods go through the index on
    // `ddate`, by every text the log may hold for each day.
    struct Filter {
        QString where;
        QVariantList values;
    };
    static Filter periodFilter(const QDate& first, const QDate& last);

    QLineEdit* txtdatmin = nullptr;
    QLineEdit* txtdatmax = nullptr;
    QPushButton* cmbwtabl = nullptr;
    QPushButton* cbmotchet = nullptr;
    QPushButton* cmbpecat = nullptr;
    QPushButton* cmbzakr = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtput = nullptr;
    QPushButton* cmbput = nullptr;

signals:
    // "в Таблицу": the grid is to show the rows of `TBLLOG1` selected by this SQL tail.
    void showInGrid(const QString& tail, const QVariantList& values);
    // "Закрыть": the frame is hidden.
    void closed();

private:
    // The period of the date boxes; nothing, after the message, when one is not a date.
    std::optional<Filter> period();
    void error(const QString& text);

    AppContext& m_ctx;
    std::function<QString()> m_ownCall;
};
