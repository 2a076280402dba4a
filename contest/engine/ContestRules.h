#pragma once

#include <QSet>
#include <span>

#include "RuleRun.h"

namespace korvan {

// A multiplier or point rule.
using Rule = void (*)(RuleRun&);

struct CodeRule {
    const char* code;  // the contest code as text
    Rule rule;
};

// The multiplier rule of a multiplier kind; nullptr for the kinds without one (4, 6, 7, 8, 12
// and any unknown value), which write no mark.
Rule multiplierKindRule(MultKind kind);

// The multiplier rule of single contests; nullptr when the contest code has none.
Rule contestMultiplierRule(const QString& code);

// The point rule of a contest code; nullptr when it has none and the default rule applies.
// Codes are texts: "006" is not "6".
Rule pointRule(const QString& code);

// The European countries of contest code 6: each is a multiplier of its own and scores 5.
const QSet<QString>& code6Countries();

// The default rule: the default points as a whole number.
void defaultPoints(RuleRun& run);

// The point rules of each family, by contest code.
std::span<const CodeRule> pointsByStation();     // continent, country, prefix, band, mode
std::span<const CodeRule> pointsWorkedBefore();  // worked-value queries and new-station bonuses
std::span<const CodeRule> pointsFromExchange();  // exchange tables and arithmetic
std::span<const CodeRule> pointsByDistance();    // distance from the locator

}  // namespace korvan
