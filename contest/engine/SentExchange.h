#pragma once

#include <QString>

namespace korvan {

// The entry fields that the sent exchange numbering writes: 1 (RST received) and the two sent
// fields 3 and 4.
struct SentFields {
    QString received;  // entry field 1
    QString first;     // entry field 3
    QString second;    // entry field 4
};

struct NumberingInput {
    int exchangeType = 0;
    int count = 0;             // logged QSOs with a call
    QString previousExchange;  // received exchange of the QSO stored last
    QString fixedPart;
    QString defaultReport;
    QString contestCode;
};

// Whether the exchange type needs the received exchange of the QSO stored last.
bool usesPreviousExchange(int exchangeType);
// Whether the exchange type sends the own serial in entry field 3 (stored as `rsts1`): from QSO
// 1000 on it has more than an RST's three digits.
bool sendsSerialFirst(int exchangeType);

// The sent side of the entry row for the next QSO by exchange type; fields that the type leaves
// alone keep the values of `current`. Any other type changes nothing.
SentFields sentExchange(const NumberingInput& in, const SentFields& current);

}  // namespace korvan
