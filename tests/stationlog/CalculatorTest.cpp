#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "LogWindow.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "frmlog.h"

namespace {

class CalculatorTest : public ProgramFolderTest {
protected:
    // The window with the calculator opened from its menu item.
    frmlog* open() {
        frmlog* w = openLogWindow(forms);
        EXPECT_TRUE(w->menus().mnucalk->isEnabled());
        w->menus().mnucalk->trigger();
        EXPECT_TRUE(w->frames().frkalc->isVisible());
        return w;
    }

    // Presses the keys of a sequence such as "1 2 + 3 =" by their captions; "t:12" types 12
    // into the display, "m:12" into the memory box.
    void keys(frmlog* w, const QString& sequence) {
        for (const QString& key : sequence.split(u' ', Qt::SkipEmptyParts)) {
            if (key.startsWith(QLatin1String("t:")) || key.startsWith(QLatin1String("m:"))) {
                QLineEdit* box =
                    key.startsWith(u't') ? w->frames().frkalc->txtrzK : w->frames().frkalc->txtMr;
                box->setFocus();
                box->end(false);
                QTest::keyClicks(box, key.mid(2));
                continue;
            }
            QPushButton* button = nullptr;
            for (QPushButton* b : w->frames().frkalc->findChildren<QPushButton*>())
                if (b->text() == key)
                    button = b;
            ASSERT_NE(button, nullptr) << key.toStdString();
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
};

TEST_F(CalculatorTest, KeySequencesShowTheirResults) {
    struct Case {
        const char* keys;
        const char* display;
        const char* memory;
    };
    const Case cases[] = {
        {"1 2 + 3 =", "15", ""},
        {"2 + 3 *", "5", ""},  // left to right: the running result shows
        {"2 + 3 * 4 =", "20", ""},
        {"7 - 1 0 =", "-3", ""},
        {"1 / 4 =", "0,25", ""},
        {"1 / 3 =", "0,333333333333333", ""},
        {"- 5 =", "-5", ""},
        {"2 + 3 = + 4 =", "9", ""},  // a result goes on as the first operand
        {"5 / 0 =", "0", ""},
        {"5 / 0 = 2 + 3 =", "5", ""},  // and the calculator starts afresh
        {"=", "0", ""},
        {"4 =", "0", ""},  // no operator: nothing computed
        {"2 + 3 C", "", ""},
        {"2 + 3 C 4 + 1 =", "5", ""},
        {"2 , 5 , 1", "2,51", ""},  // one comma to a number
        {", 5", "0,5", ""},
        {"2 , 5 +/- , 1", "-2,51", ""},  // also after the sign changed
        {"9 кор", "3", ""},
        {"2 кор", "1,4142135623731", ""},
        {"4 +/- кор", "-4", ""},  // no root of a negative number
        {"1 2 00>0", "1", ""},
        {"0 00>0", "", ""},
        {"00>0", "", ""},
        {"+/-", "", ""},
        {"0 +/-", "0", ""},
        {"0 кор", "0", ""},
        // What the display shows after the function keys or typing is the operand.
        {"3 + 5 +/-", "-5", ""},
        {"3 + 5 +/- =", "-2", ""},
        {"3 + 1 6 кор =", "7", ""},
        {"3 + 1 2 00>0 =", "4", ""},
        {"3 + t:5 =", "8", ""},
        {"1 t:2 + 1 =", "13", ""},
        // A result of 0 is a number to go on with.
        {"5 * 0 + 3 =", "3", ""},
        {"5 - 5 - 3 -", "-3", ""},
        // A second operator only replaces the first.
        {"2 + 3 * - 1 =", "4", ""},
        // Memory.
        {"5 M+", "5", "5"},
        {"0 , 5 0 M+", "0,50", "0,50"},  // an empty memory takes the display as it is
        {"0 , 5 0 M+ M+", "0,50", "1"},
        {"5 M+ C 3 M+", "3", "8"},
        {"5 M-", "5", "-5"},  // an empty memory counts as 0
        {"5 M+ C 7 M-", "7", "-2"},
        {"M+ 0 M+ M-", "0", ""},  // nothing while the display is empty or 0
        {"5 M+ MC", "5", ""},
        {"m:12 3 M+", "3", "15"},
        {"2 M+ + 3 =", "5", "2"},  // the memory keys leave the sum alone
    };
    frmlog* w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        keys(w, "MC");
        w->menus().mnucalk->trigger();  // closed and opened afresh
        w->menus().mnucalk->trigger();
        ASSERT_TRUE(w->frames().frkalc->txtrzK->text().isEmpty());
        keys(w, QString::fromUtf8(c.keys));
        EXPECT_EQ(w->frames().frkalc->txtrzK->text(), QString::fromUtf8(c.display));
        EXPECT_EQ(w->frames().frkalc->txtMr->text(), QString::fromUtf8(c.memory));
    }
}

TEST_F(CalculatorTest, MenuItemHidesAndStartsAfreshKeepingTheMemory) {
    frmlog* w = open();
    keys(w, "7 M+ C 2 + 3");
    w->menus().mnucalk->trigger();
    EXPECT_TRUE(w->frames().frkalc->isHidden());
    EXPECT_EQ(w->frames().frkalc->txtrzK->text(), "3");
    w->menus().mnucalk->trigger();
    EXPECT_TRUE(w->frames().frkalc->isVisible());
    EXPECT_EQ(w->frames().frkalc->txtrzK->text(), "");
    EXPECT_EQ(w->frames().frkalc->txtMr->text(), "7");
    keys(w, "3 =");
    EXPECT_EQ(w->frames().frkalc->txtrzK->text(), "0");  // nothing pending any more

    keys(w, "4");
    w->menus().mnucalk->trigger();
    w->menus().mnucalk->trigger();
    EXPECT_EQ(w->frames().frkalc->txtrzK->text(), "");
}

TEST_F(CalculatorTest, BoxesTakeOnlyTypedDigits) {
    frmlog* w = open();
    w->frames().frkalc->txtrzK->setFocus();
    QTest::keyClicks(w->frames().frkalc->txtrzK, "1a,2.");
    QTest::keyClick(w->frames().frkalc->txtrzK, Qt::Key_Backspace);
    EXPECT_EQ(w->frames().frkalc->txtrzK->text(), "12");
    QTest::keyClicks(w->frames().frkalc->txtrzK, "345678901234567");
    EXPECT_EQ(w->frames().frkalc->txtrzK->text(),
              "12345678901234");  // keys stop once it holds more than 13

    w->frames().frkalc->txtMr->setFocus();
    QTest::keyClicks(w->frames().frkalc->txtMr, "x9-");
    QTest::keyClick(w->frames().frkalc->txtMr, Qt::Key_Backspace);
    EXPECT_EQ(w->frames().frkalc->txtMr->text(), "9");
}

}  // namespace
