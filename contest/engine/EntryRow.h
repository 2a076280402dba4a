#pragma once

#include <QString>
#include <array>

namespace korvan {

// The entry fields txtWwod 0..8 of the entry row, by what they hold.
enum class EntryField {
    Call = 0,
    ReceivedRst = 1,
    Exchange = 2,    // the received exchange
    SentFirst = 3,   // the first sent field: report, serial or fixed part by exchange type
    SentSecond = 4,  // the second sent field
    Mark = 5,        // the multiplier mark, stored in `mult`
    SecondMark = 6,  // the second-multiplier mark, stored in `ps`
    Points = 7,
    Extra = 8,  // the extra value, stored in `point2`
};

// The most characters an entry field or the own callsign takes, typed or pasted: a callsign's,
// more than any exchange of the presets.
inline constexpr int kFieldMaximum = 14;
// The most characters the fields stored as the reports (`rstr1`, `rsts1`) take, typed or
// pasted, while they hold an RST. Entry field 3 takes the serial whole where the exchange type
// sends it there (KorvanEngine::fieldMaximum).
inline constexpr int kReportFieldMaximum = 3;

// The entry row: the entry fields and the clock boxes. The window binds txtWwod to its boxes;
// the rules read and write the fields by their roles.
struct EntryRow {
    std::array<QString, 9> txtWwod{QString(),
                                   QStringLiteral("599"),
                                   QString(),
                                   QStringLiteral("599"),
                                   QStringLiteral("001"),
                                   QString(),
                                   QString(),
                                   QStringLiteral("0"),
                                   QStringLiteral("0")};
    QString txtTime;  // "hh:mm:ss" from the clock, or typed while it is stopped
    QString txtDate;  // "dd.mm.yy"

    QString& operator[](EntryField f) { return txtWwod[std::size_t(f)]; }
    const QString& operator[](EntryField f) const { return txtWwod[std::size_t(f)]; }

    QString& call() { return (*this)[EntryField::Call]; }
    const QString& call() const { return (*this)[EntryField::Call]; }
    QString& receivedRst() { return (*this)[EntryField::ReceivedRst]; }
    const QString& receivedRst() const { return (*this)[EntryField::ReceivedRst]; }
    QString& exchange() { return (*this)[EntryField::Exchange]; }
    const QString& exchange() const { return (*this)[EntryField::Exchange]; }
    QString& sentFirst() { return (*this)[EntryField::SentFirst]; }
    const QString& sentFirst() const { return (*this)[EntryField::SentFirst]; }
    QString& sentSecond() { return (*this)[EntryField::SentSecond]; }
    const QString& sentSecond() const { return (*this)[EntryField::SentSecond]; }
    QString& mark() { return (*this)[EntryField::Mark]; }
    const QString& mark() const { return (*this)[EntryField::Mark]; }
    QString& secondMark() { return (*this)[EntryField::SecondMark]; }
    const QString& secondMark() const { return (*this)[EntryField::SecondMark]; }
    QString& points() { return (*this)[EntryField::Points]; }
    const QString& points() const { return (*this)[EntryField::Points]; }
    QString& extra() { return (*this)[EntryField::Extra]; }
    const QString& extra() const { return (*this)[EntryField::Extra]; }

    // No marks and no points: what a repeat or an empty call leaves.
    void clearMarks() {
        mark().clear();
        secondMark().clear();
        points() = QStringLiteral("0");
    }
};

}  // namespace korvan
