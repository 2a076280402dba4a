// When a failure to read the contest log is told: once per break for the checks the operator did
// not ask for, every time for what the operator asked for.
#include <gtest/gtest.h>

#include "FailureNotice.h"

namespace {

using korvan::FailureNotice;
using korvan::ReadsDone;

const QString kLog = QStringLiteral("dbcontest.mdb|tbllog");
const QString kTotals = QStringLiteral("dbcontest.mdb|tbllog_totals");
const QString kBroken = QStringLiteral("dbcontest.mdb: no such table: tbllog");

struct Step {
    bool asked;
    QString error;
    ReadsDone reads;
    bool told;  // the step shows a box
};

Step broken(bool told) {
    return {false, kBroken, {{kLog}, {}}, told};
}
Step worked(const QString& read) {
    return {false, {}, {{}, {read, QStringLiteral("dbcontest.mdb|")}}, false};
}

TEST(FailureNoticeTest, AFailureIsToldAgainOnlyOnceItsOwnReadsWorked) {
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"a read of another table says nothing of it",
         {broken(true), worked(kTotals), broken(false), worked(kTotals), broken(false)}},
        {"a read of the same table forgets it", {broken(true), worked(kLog), broken(true)}},
        {"failing again beside a read of its table that worked",
         {broken(true), {false, kBroken, {{kLog}, {kLog}}, false}, broken(false)}},
        {"the operator's own action always tells, and counts as told",
         {{true, kBroken, {{kLog}, {}}, true}, broken(false), {true, kBroken, {{kLog}, {}}, true}}},
        {"a failure outside any read is forgotten by any read that works",
         {{false, kBroken, {}, true},
          {false, kBroken, {}, false},
          worked(kTotals),
          {false, kBroken, {}, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FailureNotice notice;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            const QString shown =
                s.asked ? notice.asked(s.error, s.reads) : notice.unasked(s.error, s.reads);
            EXPECT_EQ(!shown.isEmpty(), s.told) << "step " << i;
        }
    }
}

}  // namespace
