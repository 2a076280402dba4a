#pragma once

#include <QGroupBox>
#include <optional>

#include "StationTables.h"

class QLineEdit;

// The callbook frame `frmbuk` of the station log window: the whole callbook record of the call.
class CallbookFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit CallbookFrame(QWidget* parent);

    // The record's fields, or empty boxes.
    void showRecord(const std::optional<station::CallbookRow>& record);
    // The id of the record shown, 0 when none.
    qint64 recordId() const { return m_id; }

    QLineEdit* txtbukcal = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* txtbukname = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* txtbukqth = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* txtbukvia = nullptr;

private:
    qint64 m_id = 0;
};
