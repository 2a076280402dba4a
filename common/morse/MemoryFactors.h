#pragma once

#include <QString>

// What the CW memories of both contest loggers share: the speed factors of the memory keys and
// the substitute sent for the digit zero.
namespace cwmemory {

// Ctrl with the key: a quarter more, without an upper limit ("0,5" gives "0,75").
QString raisedFactor(const QString& factor);
// Shift with the key: a quarter less; a factor that would become 0 is 1 instead, and a factor
// of "0" stays.
QString loweredFactor(const QString& factor);
// The number a factor box holds ("0,5" or "0.5").
double factorValue(const QString& factor);

// The caption of the zero-substitute label and the text it stands for.
struct ZeroSubstitute {
    QString caption;
    QString zero;
};
ZeroSubstitute firstZeroSubstitute();
// The state after a click on the label showing `caption`.
ZeroSubstitute nextZeroSubstitute(const QString& caption);

}  // namespace cwmemory
