// The grid of the call being typed follows the engine's QSOs row by row: whatever the counts of
// the QSOs shown before and after, the grid holds exactly the new ones, in their order.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "ContestGridModel.h"

namespace {

std::vector<korvan::ContestQso> qsos(const QStringList& calls) {
    std::vector<korvan::ContestQso> list;
    qint64 id = 0;
    for (const QString& call : calls) {
        korvan::ContestQso q;
        q.id = ++id;
        q.ccall = call;
        q.bband = QStringLiteral("14");
        list.push_back(q);
    }
    return list;
}

QStringList shownCalls(const ContestGridModel& model) {
    QStringList calls;
    for (int r = 0; r < model.rowCount(); ++r)
        calls << model.index(r, 0).data().toString();
    return calls;
}

TEST(ContestGridModelTest, HoldsExactlyTheQsosOfEachCall) {
    const QList<QStringList> steps{
        {"DL1AA", "DL1AA", "DL1AA"},           // from empty
        {"UA3BB"},                             // fewer
        {"K1CC", "K1CC", "K1CC", "K1CC"},      // more
        {"JA1DD", "JA1DD", "JA1DD", "JA1DD"},  // as many
        {},                                    // none
        {"VK2EE", "VK2EE"},
    };
    ContestGridModel model;
    for (const QStringList& calls : steps) {
        model.setQsos(qsos(calls));
        EXPECT_EQ(shownCalls(model), calls);
        if (!calls.isEmpty()) {
            EXPECT_EQ(model.index(0, 5).data().toString(), "14");  // the "MHz" column
        }
    }
}

TEST(ContestGridModelTest, AViewHearsOfEveryChangedRow) {
    ContestGridModel model;
    model.setQsos(qsos({"DL1AA", "DL1AA"}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    model.setQsos(qsos({"UA3BB", "UA3BB", "UA3BB"}));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 1);
    EXPECT_EQ(changed[0][1].toModelIndex().column(), model.columnCount() - 1);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 2);
    EXPECT_EQ(inserted[0][2].toInt(), 2);

    model.setQsos(qsos({"K1CC"}));
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_EQ(removed[0][2].toInt(), 2);
    EXPECT_EQ(shownCalls(model), QStringList{"K1CC"});
}

}  // namespace
