#pragma once

#include <QString>
#include <QVector>

#include "ui/Form.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

// The window "Ревизия" that merges two station logs picked by the operator: the QSOs of the
// source that the destination lacks are appended to it, and the QSL marks and routes of the
// QSOs both hold are completed both ways. Its frame can be dragged anywhere on the window.
// It also holds the hidden repair of foreign date and time forms in the program's own log.
class Fdob : public Form {
    Q_OBJECT
public:
    explicit Fdob(AppContext& ctx, QWidget* parent = nullptr);

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    // The whole program log as ADIF files of 500 QSOs: LOG_ADIF0, LOG_ADIF1, ...
    void cmbAdif_Click();
    // The frame dropped at (x, y) of the window: its centre moves there.
    void Form_DragDrop(int x, int y);

    QGroupBox* Frame2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QPushButton* cmbAdif = nullptr;
    QPushButton* Command5 = nullptr;

    // The hidden frame with the fields of the last source QSO checked and its destination match,
    // and of the QSO the repair reached.
    QGroupBox* Frame1 = nullptr;
    QVector<QLineEdit*> txtbas1;
    QVector<QLineEdit*> txtbas2;
    QLineEdit* txtdate = nullptr;
    QLineEdit* txttime = nullptr;
    QLineEdit* txtqslp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks for a log file; true with its path when one was picked and opens as a station log.
    bool pickLog(QString* path);
    void showError(const QString& text);

    QString m_source;       // the log `Data1` reads
    QString m_destination;  // the log `Data2` writes
    bool m_dragging = false;
};
