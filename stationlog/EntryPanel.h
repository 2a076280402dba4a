#pragma once

#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class Clock;

// The controls of the station log window's upper part; each widget's objectName is its name here.
struct EntryControls {
    // Store key and list labels, the parallel log's notice and the own callsign.
    QLabel* lblwwod = nullptr;
    QLabel* lblqth = nullptr;
    QLabel* lblname = nullptr;
    QLineEdit* txtlog = nullptr;
    QLineEdit* txtNcall = nullptr;

    // The entry line.
    QLineEdit* txtcall = nullptr;
    QLineEdit* txtrstr = nullptr;
    QLineEdit* txtrsts = nullptr;
    QLineEdit* txtqth = nullptr;
    QLineEdit* txtname = nullptr;
    QLineEdit* txtqslvia = nullptr;
    QLineEdit* txtdate = nullptr;
    QLineEdit* txttime = nullptr;
    QLabel* Label10 = nullptr;
    QPushButton* CMBMOD = nullptr;
    QPushButton* cmbadd = nullptr;
    QVector<QLineEdit*> CMBBAND1;  // read-only band buttons 0..11
    QLabel* Label1 = nullptr;

    // Information boxes.
    QLineEdit* txtstran = nullptr;
    QLineEdit* txtQSO = nullptr;
    QLineEdit* TXTQSL = nullptr;
    QLineEdit* txtdist = nullptr;
    QLineEdit* txtaz = nullptr;
};

// The upper part of the station log window: the labels line with the own callsign, the entry
// line, the band buttons and the information line. It lays them out and reports the clicks
// the window acts on; the window handles the keys.
class EntryPanel : public QWidget, public EntryControls {
    Q_OBJECT
public:
    explicit EntryPanel(QWidget* parent);

    // Paints the band buttons with `index` chosen and shows `band` in MHz.
    void showBand(int index, const QString& band);
    // The clock's tick: the date and time boxes show the clock's UTC or local time when
    // `automatic`, else what was typed, tidied; the counts go with an empty country.
    void Timer1_Timer(Clock& clock, bool automatic);
    // Switches the clock between UTC and local time.
    void Label10_Click();

signals:
    void bandClicked(int index);
    void qthDoubleClicked();
    void nameDoubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildLabelsLine();
    QWidget* buildEntryLine();
    QWidget* buildBands();
    QWidget* buildInfoLine();
};
