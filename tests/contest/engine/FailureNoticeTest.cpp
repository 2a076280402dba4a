// When a failure to read the contest log is told: once per break for the checks the operator did
// not ask for, every time for what the operator asked for.
#include <gtest/gtest.h>

#include "FailureNotice.h"

namespace {

using korvan::FailureNotice;
using korvan::ReadsDone;

// A read key is "file|statement". A worked step adds a bare "file|" key for the file itself.
const QString kLog = QStringLiteral("dbcontest.mdb|SELECT rstr2 FROM tbllog WHERE ccall = ?");
const QString kTotals = QStringLiteral("dbcontest.mdb|SELECT * FROM tbllog_band_totals");
// One error text for every failing step, so only the reads decide whether a box is shown.
const QString kBroken = QStringLiteral("dbcontest.mdb: no such column: rstr2");

// One call on FailureNotice: asked picks asked() over unasked(), and told is whether that call
// must return non-empty text.
struct Step {
    bool asked;
    QString error;
    ReadsDone reads;
    bool told;  // the step shows a box
};

// A failing check whose failed reads hold the log query. told is given per step, because the same
// failure is shown or kept quiet depending on the earlier steps.
Step broken(bool told) {
    return {false, kBroken, {{kLog}, {}, {}, {}}, told};
}
// A check with no error whose working reads hold the given read and its file.
Step worked(const QString& read) {
    return {false, {}, {{}, {read, QStringLiteral("dbcontest.mdb|")}, {}, {}}, false};
}
// The reads of a check, with the schema versions of the files read.
Step atSchema(Step step, const QHash<QString, qint64>& schemas) {
    step.reads.schemas = schemas;
    return step;
}
// The reads of a check at a changed schema, where the remembered statements `prepared` prepare.
Step preparing(Step step, const QSet<QString>& prepared) {
    step.reads.prepared = prepared;
    return step;
}
// Schema versions of the contest file: 7 at the failure, 8 changed, 9 where the remembered
// statement prepares. The last hash changes only another file.
const QHash<QString, qint64> kBefore{{QStringLiteral("dbcontest.mdb"), 7}};
const QHash<QString, qint64> kChanged{{QStringLiteral("dbcontest.mdb"), 8}};
const QHash<QString, qint64> kRepaired{{QStringLiteral("dbcontest.mdb"), 9}};
const QHash<QString, qint64> kOtherFileChanged{{QStringLiteral("dbcontest.mdb"), 7},
                                               {QStringLiteral("dbiaru.mdb"), 3}};

// In the repaired case, version 8 alone does not clear the failure. Only the step whose prepared
// set holds the log query does, so the next failure is shown again.
TEST(FailureNoticeTest, AFailureIsToldAgainOnlyOnceItsOwnReadsWorked) {
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"a read of another table says nothing of it",
         {broken(true), worked(kTotals), broken(false), worked(kTotals), broken(false)}},
        {"the same read worked again forgets it", {broken(true), worked(kLog), broken(true)}},
        {"a changed schema of its file forgets it only once its statements prepare, with nothing "
         "read again",
         {atSchema(broken(true), kBefore), atSchema(worked(kTotals), kBefore),
          atSchema(broken(false), kBefore), atSchema(worked(kTotals), kChanged),
          atSchema(broken(false), kChanged),
          preparing(atSchema(worked(kTotals), kRepaired), {kLog}),
          atSchema(broken(true), kRepaired), atSchema(broken(false), kRepaired)}},
        {"still failing after its schema changed is not told",
         {atSchema(broken(true), kBefore), atSchema(broken(false), kChanged),
          atSchema(broken(false), kChanged)}},
        {"another file's schema says nothing of it",
         {atSchema(broken(true), kBefore), atSchema(worked(kTotals), kOtherFileChanged),
          atSchema(broken(false), kOtherFileChanged), worked(kTotals), broken(false)}},
        {"failing again beside the same read that worked",
         {broken(true), {false, kBroken, {{kLog}, {kLog}, {}, {}}, false}, broken(false)}},
        {"the operator's own action always tells, and counts as told",
         {{true, kBroken, {{kLog}, {}, {}, {}}, true},
          broken(false),
          {true, kBroken, {{kLog}, {}, {}, {}}, true}}},
        {"a failure outside any read is forgotten by any read that works",
         {{false, kBroken, {}, true},
          {false, kBroken, {}, false},
          worked(kTotals),
          {false, kBroken, {}, true}}},
    };
    // Each case gets a new FailureNotice, because what it remembers from one step decides the
    // next.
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
