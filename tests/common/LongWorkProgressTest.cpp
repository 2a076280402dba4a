#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QSqlQuery>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "db/StatementTicks.h"
#include "ui/LongWorkProgress.h"

namespace {

QProgressDialog* dialogOf(QWidget* parent) {
    return parent->findChild<QProgressDialog*>();
}

// Short work shows nothing; work past the delay shows a dialog from its next step on, with the
// share done when the total is known and the count when it is not, and closes it at the end.
TEST(LongWorkProgressTest, AppearsOnlyPastItsDelayAndShowsTheSteps) {
    QWidget window;
    {
        LongWorkProgress progress(&window, QStringLiteral("Записано QSO:"));
        for (qint64 done = 0; done < 1000; done += 100)
            progress.step(done);
        EXPECT_FALSE(progress.shown());  // far from a second
    }

    ProgressShownAtOnce atOnce;
    ShownProgressDialogs shown;
    {
        LongWorkProgress progress(&window, QStringLiteral("Записано QSO:"));
        progress.step(1500);
        ASSERT_TRUE(progress.shown());
        EXPECT_TRUE(dialogOf(&window)->isVisible());
        EXPECT_EQ(dialogOf(&window)->labelText(), QStringLiteral("Записано QSO: 1500"));
    }
    EXPECT_EQ(dialogOf(&window), nullptr);
    {
        LongWorkProgress progress(&window, QStringLiteral("Импорт ADIF"));
        progress.setTitle(QStringLiteral("Журнал"));
        const WorkProgress steps = progress.steps();
        steps(250, 1000);
        EXPECT_EQ(dialogOf(&window)->value(), 250);
        steps(4000, 4000);
        EXPECT_EQ(dialogOf(&window)->value(), 1000);
        EXPECT_EQ(dialogOf(&window)->labelText(), QStringLiteral("Импорт ADIF"));
    }
    EXPECT_EQ(shown.shown(), (QStringList{": Записано QSO: 1500", "Журнал: Импорт ADIF"}));
    EXPECT_FALSE(progressDialogVisible());
}

}  // namespace

namespace {

// Work known to be long shows its dialog sooner than the usual second, never later than the
// delay in force (tests show every dialog at once).
TEST(LongWorkProgressTest, KnownLongWorkShowsSooner) {
    QWidget window;
    {
        LongWorkProgress progress(&window, QStringLiteral("Подсчет"));
        progress.showAfterAtMost(0);
        progress.step(1);
        EXPECT_TRUE(progress.shown());
    }
    ProgressShownAtOnce atOnce;
    LongWorkProgress progress(&window, QStringLiteral("Подсчет"));
    progress.showAfterAtMost(400);
    progress.step(1);
    EXPECT_TRUE(progress.shown());
}

}  // namespace

namespace {

class LongWorkInStatementTest : public ProgramFolderTest {};

// A step from inside a statement of the work (the beat of a long index build) shows and moves the
// dialog but runs no timer, whose handler could use the statement's connection; the next step
// between statements handles every pending event.
TEST_F(LongWorkInStatementTest, StepsInsideAStatementRunNoTimer) {
    ProgressShownAtOnce atOnce;
    QWidget window;
    LongWorkProgress progress(&window, QStringLiteral("Подсчет"), 1000);
    QSqlDatabase d = database("dbcontest.mdb");
    int fired = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });
    timer.start(0);
    int firedInside = 0;
    {
        db::StatementTicks ticks(
            d,
            [&](qint64 steps) {
                progress.step(std::min<qint64>(steps / 1000, 999));
                firedInside = std::max(firedInside, fired);
            },
            1000);
        QSqlQuery q(d);
        ASSERT_TRUE(q.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 20000) SELECT count(*) FROM n") &&
                    q.next());
    }
    ASSERT_TRUE(progress.shown());
    EXPECT_TRUE(dialogOf(&window)->isVisible());
    EXPECT_GT(dialogOf(&window)->value(), 0);
    EXPECT_EQ(firedInside, 0);

    progress.step(1000);
    EXPECT_GT(fired, 0);
    EXPECT_EQ(dialogOf(&window)->value(), 1000);
}

}  // namespace
