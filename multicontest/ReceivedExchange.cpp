/*
 * Turns the keys and texts of the received report and exchange boxes into focus moves, filtered
 * key codes and ordered step lists for the engine. The key-press functions pass a typed code
 * through keyfilter::apply against a character set chosen from the contest's exchange classes, and
 * txtrstrKeyPress returns that set so the caller hands it back as `allowed` for the next key.
 * wwodrstr builds second-multiplier steps from the multiplier switches and a table of per-key
 * rules, and txtrstrGotFocus puts the Sac step before them in "sac". txtrstrEnter normalises the
 * exchange by class and contest key, then always ends with points, repeat zeroing and store.
 */
#include "ReceivedExchange.h"

#include <QStringView>

#include "SingleContestScoring.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"

namespace quenta {

namespace {

// Empty text counts as not starting with a digit, so callers can index without a separate check.
bool startsWithDigit(const QString& text) {
    return !text.isEmpty() && keyfilter::kDigits.contains(text[0]);
}

// Zeros in front of a text of `from` up to `to` - 1 characters, so it has `to` characters.
QString padded(const QString& text, qsizetype from, qsizetype to) {
    // Example: padded("7", 1, 3) gives "007", "1234" stays, and with from 1 an empty text stays
    // empty.
    if (text.size() >= from && text.size() < to)
        return text.rightJustified(to, u'0');
    return text;
}

// The engine sets the candidate to this text and then runs multnew2.
void multnew2(ExchangeSteps& steps, const QString& candidate) {
    steps.push_back({ExchangeAction::Multnew2, candidate});
}

// The padding of step 8 for the contests whose exchange is a number of fixed length, some only
// for stations of one entity.
enum class PrefixTest { Any, Is, IsNot };
// `key` is compared with settings.key, `test` and `entityPrefix` gate on the station's entity
// prefix, and `from` and `to` go to padded.
struct KeyPadding {
    QStringView key;
    PrefixTest test;
    QStringView entityPrefix;
    qsizetype from;
    qsizetype to;
};
// Read only in txtrstrEnter's last branch, which "yo", "iaru", "raem", "sac" and "iota" never
// reach. Example: "HA" pads a one- or two-character exchange of a non-HA station, "5" to "005";
// "hel" pads only for entity "HB".
constexpr KeyPadding kKeyPaddings[] = {
    {u"lzo", PrefixTest::Any, u"", 4, 6},    {u"rsgb", PrefixTest::Any, u"", 3, 5},
    {u"hel", PrefixTest::Is, u"HB", 3, 5},   {u"uba", PrefixTest::Is, u"ON", 3, 5},
    {u"HA", PrefixTest::IsNot, u"HA", 1, 3},
};

// The return after the switch covers only a value outside the three enumerators.
bool prefixPasses(const KeyPadding& padding, const QString& entityPrefix) {
    switch (padding.test) {
        case PrefixTest::Any:
            return true;
        case PrefixTest::Is:
            return entityPrefix == padding.entityPrefix;
        case PrefixTest::IsNot:
            return entityPrefix != padding.entityPrefix;
    }
    return false;
}

// "iota": the island reference runs from the exchange's first letter ("EU12"); it is cut to
// five characters and its number padded to three digits, and the serial before it to three
// digits. An exchange without a letter is a serial alone and stays as typed.
void islandReference(QString& exchange, ExchangeSteps& steps) {
    // With no letter, `first` ends at the text's size.
    qsizetype first = 0;
    while (first < exchange.size() && !keyfilter::kLetters.contains(exchange[first]))
        ++first;
    const bool hasReference = first < exchange.size();
    if (hasReference) {
        // The characters before the reference are the serial, whatever the cut leaves of the
        // reference: taking them by length would repeat or drop typed characters.
        QString reference = exchange.mid(first, 5);
        // Example: "12EU5" has first 2 and reference "EU5", which becomes "EU005", while the
        // serial "12" becomes "012", giving "012EU005"; "EU12" becomes "EU012".
        if (reference.size() == 3)
            reference = reference.left(2) + QStringLiteral("00") + reference.right(1);
        else if (reference.size() == 4)
            reference = reference.left(2) + u'0' + reference.right(2);
        // A reference at the very start leaves an empty serial, which padded keeps empty.
        exchange = padded(exchange.left(first), 1, 3) + reference;
        multnew2(steps, reference);
    }
    // Fifteen points with a reference, three without; the empty SetCandidate then clears the
    // candidate that the Multnew2 step set, without running multnew2.
    steps.push_back(
        {ExchangeAction::SetPoints, hasReference ? QStringLiteral("15") : QStringLiteral("3")});
    steps.push_back({ExchangeAction::SetCandidate, QString()});
}

// `wwodrstr`'s rules by contest key.
using ExchangeRule = void (*)(const ContestSettings&, const ExchangeInput&, ExchangeSteps&);
// Every row whose key equals settings.key runs, in table order.
struct KeyRule {
    QStringView key;
    ExchangeRule rule;
};

// Only an exact entity-prefix match offers the whole exchange.
void wholeExchangeFor(QStringView entityPrefix, const ExchangeInput& in, ExchangeSteps& steps) {
    if (in.analysis.entityPrefix == entityPrefix)
        multnew2(steps, in.txtrstr);
}

// Entity "VE" or "K", or a call ending in "/MM", clears the first mark before offering the whole
// exchange.
void northAmerican(const ContestSettings&, const ExchangeInput& in, ExchangeSteps& steps) {
    const QString& prefix = in.analysis.entityPrefix;
    if (prefix == u"VE" || prefix == u"K" || in.txtcall.endsWith(u"/MM")) {
        steps.push_back({ExchangeAction::ClearFirstMark});
        multnew2(steps, in.txtrstr);
    }
}

// The last two characters of a number-and-letters exchange of one entity's stations.
void lastTwoFor(QStringView entityPrefix, const ExchangeInput& in, ExchangeSteps& steps) {
    // Example: entity "ON" with "12BR" offers "BR"; exchanges shorter than three characters offer
    // nothing.
    if (in.txtrstr.size() >= 3 && in.analysis.entityPrefix == entityPrefix)
        multnew2(steps, in.txtrstr.right(2));
}

// Example: with count 2, "E" offers nothing and "EUR" offers "EU".
void firstCharacters(qsizetype count, const ExchangeInput& in, ExchangeSteps& steps) {
    if (in.txtrstr.size() >= count)
        multnew2(steps, in.txtrstr.left(count));
}

// These rules run after wwodrstr's switch-driven Multnew2, so a contest with a switch on and a
// rule can get two Multnew2 steps; the later one sets the candidate last.
const KeyRule kWwodrstrRules[] = {
    {u"HA", [](const ContestSettings&, const ExchangeInput& in,
               ExchangeSteps& steps) { wholeExchangeFor(u"HA", in, steps); }},
    {u"ukr", [](const ContestSettings&, const ExchangeInput& in,
                ExchangeSteps& steps) { wholeExchangeFor(u"UR", in, steps); }},
    {u"agcw", [](const ContestSettings&, const ExchangeInput& in,
                 ExchangeSteps& steps) { wholeExchangeFor(u"DL", in, steps); }},
    {u"toec", [](const ContestSettings&, const ExchangeInput& in,
                 ExchangeSteps& steps) { firstCharacters(2, in, steps); }},
    {u"cq160", northAmerican},
    {u"arrl10", northAmerican},
    {u"rudx",
     [](const ContestSettings&, const ExchangeInput& in, ExchangeSteps& steps) {
         // A Russian station sends its region code; a number is a serial, no multiplier.
         if (in.txtrstr.isEmpty() || startsWithDigit(in.txtrstr))
             steps.push_back({ExchangeAction::ClearSecondMark});
         else if (in.analysis.country == u"RUSSIAN")
             multnew2(steps, in.txtrstr);
     }},
    {u"uba", [](const ContestSettings&, const ExchangeInput& in,
                ExchangeSteps& steps) { lastTwoFor(u"ON", in, steps); }},
    {u"hel", [](const ContestSettings&, const ExchangeInput& in,
                ExchangeSteps& steps) { lastTwoFor(u"HB", in, steps); }},
    {u"rsgb",
     [](const ContestSettings&, const ExchangeInput& in, ExchangeSteps& steps) {
         // The test is on the call's first letter, not on the entity prefix.
         if (in.txtcall.startsWith(u'G') && in.txtrstr.size() >= 3)
             multnew2(steps, in.txtrstr.right(2));
     }},
    {u"wag", [](const ContestSettings&, const ExchangeInput& in,
                ExchangeSteps& steps) { firstCharacters(1, in, steps); }},
    {u"raem",
     [](const ContestSettings&, const ExchangeInput& in, ExchangeSteps& steps) {
         // The step waits for at least five characters; raempoints itself acts only on nine or
         // ten.
         if (in.txtrstr.size() >= 5)
             steps.push_back({ExchangeAction::RaemPoints});
     }},
    {u"ari",
     [](const ContestSettings&, const ExchangeInput& in, ExchangeSteps& steps) {
         const QString& prefix = in.analysis.entityPrefix;
         // Here Multnew2 comes before ClearFirstMark, the reverse of northAmerican's order.
         if (prefix == u"I" || prefix == u"IS") {
             multnew2(steps, in.txtrstr);
             steps.push_back({ExchangeAction::ClearFirstMark});
         }
     }},
    {u"wwg", [](const ContestSettings&, const ExchangeInput& in,
                ExchangeSteps& steps) { firstCharacters(2, in, steps); }},
    {u"yu",
     [](const ContestSettings& settings, const ExchangeInput& in, ExchangeSteps& steps) {
         // Only an exact match with fixedExchangePart sets one point; otherwise the points are
         // left as they are.
         if (in.txtrstr == settings.fixedExchangePart)
             steps.push_back({ExchangeAction::SetPoints, QStringLiteral("1")});
     }},
};

}  // namespace

// Date goes to Time, Time and Report to Exchange; None means the focus stays.
EntryBox focusOnEnter(EntryBox from) {
    switch (from) {
        case EntryBox::Date:
            return EntryBox::Time;
        case EntryBox::Time:
        case EntryBox::Report:
            return EntryBox::Exchange;
        default:
            return EntryBox::None;
    }
}

// Down from the exchange box and every other key give None.
EntryBox focusOnKeyUp(EntryBox from, int keyCode) {
    if (from == EntryBox::Report && keyCode == vk::Up)
        return EntryBox::Call;
    if (from == EntryBox::Report && keyCode == vk::Down)
        return EntryBox::Exchange;
    if (from == EntryBox::Exchange && keyCode == vk::Up)
        return EntryBox::Report;
    return EntryBox::None;
}

bool txtrstrKeyUpRunsWwodrstr(int keyCode) {
    // The range test excludes every code from vk::F2 to vk::F9 inclusive.
    return keyCode != vk::Enter && (keyCode < vk::F2 || keyCode > vk::F9);
}

QString allowedExchangeCharacters(const ContestSettings& settings, const CallAnalysis& analysis,
                                  const QString& previous) {
    QString allowed = previous;
    const ExchangeClasses& classes = settings.classes;
    // Later tests overwrite earlier ones: callsign beats letter, letter beats serial or zone, and
    // the "ari" rule beats all.
    if (classes.serial || classes.zone)
        allowed = keyfilter::kDigits;
    if (classes.letter)
        allowed = keyfilter::kLetters;
    if (classes.callsign)
        allowed = keyfilter::kCallsign;
    // An Italian station sends its province.
    if (settings.key == u"ari" && (analysis.entityPrefix == u"I" || analysis.entityPrefix == u"IS"))
        allowed = keyfilter::kLetters;
    return allowed;
}

int reportMaximum(EntryBox box, const QString& key) {
    // The received report box always takes kReportMaximum; only the sent report of "raem" and
    // "lzo" takes kExchangeMaximum.
    const bool serial = box == EntryBox::SentReport && (key == u"raem" || key == u"lzo");
    return serial ? kExchangeMaximum : kReportMaximum;
}

ReportKey lblrstrKeyPress(int keyAscii, const QString& lblrstr, const QString& key, int replaced) {
    ReportKey out;
    out.keyAscii =
        keyfilter::apply(keyAscii, keyfilter::kDigits, reportMaximum(EntryBox::Report, key),
                         int(lblrstr.size()) - replaced);
    // Codes above 26 are printable, so in "chemp" every accepted character moves the focus; a
    // dropped key is 0 and does not.
    out.focusExchange = out.keyAscii == vk::Enter || (key == u"chemp" && out.keyAscii > 26);
    return out;
}

ExchangeKey txtrstrKeyPress(int keyAscii, const QString& txtrstr, const ContestSettings& settings,
                            const CallAnalysis& analysis, const QString& allowed, int replaced) {
    ExchangeKey out;
    out.allowed = allowed;
    // Codes up to 26, such as Backspace (8) and Enter, skip the character filter and pass
    // unchanged.
    int key = keyfilter::upperCase(keyAscii);
    out.clearSecondMark = key == 8 && settings.secondMultiplierReset;
    if (key > 26) {
        // Control keys return the caller's set untouched; only printable keys recompute it.
        out.allowed = allowedExchangeCharacters(settings, analysis, allowed);
        key = exchangeKey(key, out.allowed, txtrstr.size() - replaced);
    }
    out.keyAscii = key;
    // Enter on an empty box still comes back as the code, but `enter` stays false, so txtrstrEnter
    // is not run.
    out.enter = key == vk::Enter && !txtrstr.isEmpty();
    return out;
}

int exchangeKey(int keyAscii, const QString& allowed, qsizetype length) {
    // An empty set accepts nothing here (the shared rule would take it as "any").
    if (allowed.isEmpty())
        return 0;
    return keyfilter::apply(keyAscii, allowed, kExchangeMaximum, int(length), false);
}

ExchangeSteps wwodrstr(const ContestSettings& settings, const ExchangeInput& in) {
    ExchangeSteps steps;
    const MultiplierSwitches& m = settings.multipliers;
    // Any of the three switches offers the whole exchange before the key rules run.
    if (m.ituZone || m.cqZone || m.exchange)
        multnew2(steps, in.txtrstr);
    for (const KeyRule& r : kWwodrstrRules) {
        if (settings.key == r.key)
            r.rule(settings, in, steps);
    }
    // Last, so repeat zeroing overrides any points that a rule's SetPoints or RaemPoints set.
    steps.push_back({ExchangeAction::ZeroPointsAndBonusIfRepeat});
    return steps;
}

ExchangeSteps txtrstrGotFocus(const ContestSettings& settings, const ExchangeInput& in) {
    ExchangeSteps steps;
    // Sac runs before every wwodrstr step.
    if (settings.key == u"sac")
        steps.push_back({ExchangeAction::Sac});
    ExchangeSteps rest = wwodrstr(settings, in);
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

ExchangeEnter txtrstrEnter(const ContestSettings& settings, const ExchangeInput& in) {
    ExchangeEnter out{in.txtrstr, {}};
    QString& text = out.txtrstr;
    // An empty box returns its empty text with no steps at all.
    if (text.isEmpty())
        return out;
    ExchangeSteps& steps = out.steps;
    const ExchangeClasses& classes = settings.classes;
    const QString& key = settings.key;
    const bool zoneContest = key == u"yo" || key == u"iaru";

    if (classes.serial)
        text = padded(text, 1, 3);
    // Only a one-digit zone is offered here, "5" as "05"; longer zones get no step from this test.
    if (classes.zone && text.size() == 1) {
        text.prepend(u'0');
        multnew2(steps, text);
    }
    // A zone of "yo" and "iaru" keeps two digits, so it is stored and compared in one form.
    if (classes.callsign && startsWithDigit(text) && key != u"cq160" && !zoneContest)
        text = padded(text, 1, 3);

    // Example: "5" becomes "05" and is offered; with the zone class also on, this pushes a second
    // Multnew2 with the same text.
    if (zoneContest) {
        text = padded(text, 1, 2);
        multnew2(steps, text);
    } else if (key == u"raem") {
        // Only a seven- or eight-character exchange is padded, "1234567" to "001234567"; a size
        // change shows that padding happened, and nine or ten characters get no RaemPoints here.
        const QString nine = padded(text, 7, 9);
        // Coordinates that are not all digits make the exchange invalid: it stays as typed.
        if (nine.size() != text.size() &&
            raemCoordinatesAreDigits(settings.fixedExchangePart, nine)) {
            text = nine;
            steps.push_back({ExchangeAction::RaemPoints});
        }
    } else if (key == u"sac") {
        steps.push_back({ExchangeAction::Sac1});
    } else if (key == u"iota") {
        islandReference(text, steps);
    } else {
        // If several rows match, all of them apply in order.
        for (const KeyPadding& p : kKeyPaddings) {
            if (key == p.key && prefixPasses(p, in.analysis.entityPrefix))
                text = padded(text, p.from, p.to);
        }
    }

    // Every non-empty exchange ends with these three steps in this order: points, then repeat
    // zeroing, then store.
    steps.push_back({ExchangeAction::Points});
    steps.push_back({ExchangeAction::ZeroPointsIfRepeat});
    steps.push_back({ExchangeAction::Store});
    return out;
}

}  // namespace quenta
