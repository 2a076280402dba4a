#pragma once

#include <QString>

#include "CallAnalysis.h"

namespace quenta {

// The entry-line boxes and window state that the own rules of "uba", "raem" and "sac" read
// and write. The caller fills it from the window, runs a rule and shows what it left.
struct ScoringBoxes {
    QString txtcall{};         // the call box (read)
    QString txtrstr{};         // the received exchange (read)
    QString txtpoint{};        // points
    QString txtpoint2{};       // bonus points
    bool repeatShown = false;  // whether the repeat marker `txtrepit` is visible (read)
    QString firstCandidate{};  // the first-multiplier candidate `multnew` tests
};

// "cqm": a Russian call of an R-150-S region (its third and fourth characters) gets that
// region's entity prefix ("UA4W"); any other call keeps the one it has.
void CQM(const QString& call, CallAnalysis& analysis);

// "uba": an entity prefix on the EU list scores "3" and becomes the first-multiplier candidate;
// any other scores "1" (the points box holds "0" on entry). Returns true when the candidate
// was set: the caller then runs `multnew` to decide the first-multiplier mark.
[[nodiscard]] bool EUstran(const CallAnalysis& analysis, ScoringBoxes& boxes);

// "raem": points from the distance in whole degrees between the coordinates of a nine- or
// ten-character exchange (latitude at 4-5, longitude at 7-8 or 7-9) and the own coordinates of
// `fixedExchangePart` ("??N??O"); bonus "100" from latitude 69, "300" for the call "RAEM"; a
// repeat scores "0" with no bonus. An exchange of another length, a coordinate out of range or
// a coordinate that is not all digits (received or own) leaves the boxes unchanged.
void raempoints(const QString& fixedExchangePart, ScoringBoxes& boxes);

// "raem": whether the latitude and longitude of a nine- or ten-character exchange and the own
// coordinates of `fixedExchangePart` are all digits (the fields `raempoints` reads).
bool raemCoordinatesAreDigits(const QString& fixedExchangePart, const QString& exchange);

// "sac", when the exchange box gets the focus: a QSO that is not a repeat scores "1", and its
// first-multiplier candidate is the entity prefix with the call area (the call's third
// character when it is a digit, else "0"). Returns true when the candidate was set: the caller
// then runs `multnew`. A repeat scores "0" and leaves the candidate.
[[nodiscard]] bool SAC(const CallAnalysis& analysis, ScoringBoxes& boxes);

// "sac", at Enter: the points and the multiplier were settled by `SAC`; nothing changes.
void SAC1(const ScoringBoxes& boxes);

}  // namespace quenta
