#include <gtest/gtest.h>

#include <QApplication>

#include "ui/ChildMode.h"

// Windows under test need a QApplication; the offscreen platform keeps them off any screen.
int main(int argc, char** argv) {
    // Code under test may start this program again in a mode of its own (as the programs do).
    if (const auto code = childmode::run(argc, argv))
        return *code;
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
