#include "SentExchange.h"

#include <array>
#include <functional>

#include "ContestCodes.h"
#include "ContestTime.h"
#include "text/VbText.h"

namespace korvan {
namespace {

using Rule = std::function<void(const NumberingInput&, const QString& serial, SentFields&)>;

// One rule per exchange type; a rule writes only the fields its type sets.
const std::array<Rule, 9>& rules() {
    static const std::array<Rule, 9> table{
        // 0 "RST + 001"
        [](const NumberingInput& in, const QString& n, SentFields& f) {
            f.received = in.defaultReport;
            f.first = in.defaultReport;
            f.second = n;
        },
        // 1 "RST + " fixed part
        [](const NumberingInput& in, const QString&, SentFields& f) {
            f.received = in.defaultReport;
            f.first = in.defaultReport;
            f.second = in.fixedPart;
        },
        // 2 " 001+Прин.": own serial, then the start of what the last station sent
        [](const NumberingInput& in, const QString& n, SentFields& f) {
            f.received.clear();
            f.first = n;
            f.second = in.count == 0 ? QStringLiteral("000") : vb::Left(in.previousExchange, 3);
        },
        // 3 "001 + " fixed part
        [](const NumberingInput& in, const QString& n, SentFields& f) {
            f.received.clear();
            f.first = n;
            f.second = in.fixedPart;
        },
        // 4 "зона" + 001
        [](const NumberingInput& in, const QString& n, SentFields& f) {
            f.received.clear();
            f.first = in.fixedPart;
            f.second = n;
        },
        // 5: the last three characters received are passed on
        [](const NumberingInput& in, const QString& n, SentFields& f) {
            f.received.clear();
            if (in.count == 0) {
                f.first = in.contestCode == contest::kFixedPartFirst ? in.fixedPart
                                                                     : QStringLiteral("000");
                f.second = QStringLiteral("001");
            } else if (in.previousExchange.size() > 3) {
                f.first = vb::Right(in.previousExchange, 3);
                f.second = n;
            }
        },
        // 6: sent like type 0
        [](const NumberingInput& in, const QString& n, SentFields& f) {
            f.received = in.defaultReport;
            f.first = in.defaultReport;
            f.second = n;
        },
        // 7: serial, a blank and the fixed part
        [](const NumberingInput& in, const QString& n, SentFields& f) {
            f.second = n + u' ' + in.fixedPart;
        },
        // 8: built from the last exchange received and the fixed part
        [](const NumberingInput& in, const QString&, SentFields& f) {
            if (in.count == 0)
                f.second = in.fixedPart;
            else if (in.previousExchange.size() > 3)
                f.second = vb::Right(in.previousExchange, 2) + vb::Right(in.fixedPart, 2);
        },
    };
    return table;
}

}  // namespace

bool usesPreviousExchange(int exchangeType) {
    return exchangeType == 2 || exchangeType == 5 || exchangeType == 8;
}

bool sendsSerialFirst(int exchangeType) {
    return exchangeType == 2 || exchangeType == 3;
}

SentFields sentExchange(const NumberingInput& in, const SentFields& current) {
    SentFields fields = current;
    if (in.exchangeType >= 0 && in.exchangeType < int(rules().size()))
        rules()[in.exchangeType](in, serialNumber(in.count), fields);
    return fields;
}

}  // namespace korvan
