#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <vector>

#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"
#include "ui/KeyPreview.h"

namespace {

// cp1251 codes of the Cyrillic letters used below.
constexpr int kZhe = 230, kZheUpper = 198, kYo = 184, kYoUpper = 168, kShortI = 233;

// Types one character as a keyboard with the matching layout would (QTest::keyClicks only
// knows Latin-1).
void type(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        const auto key = static_cast<Qt::Key>(ch.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(ch), Qt::NoModifier);
    }
}

}  // namespace

TEST(KeyFilter, ApplyUpperCasesAndDropsWhatTheBoxDoesNotTake) {
    using keyfilter::kCallsign;
    struct Case {
        int typed;
        QString allowed;
        int maximum;
        int length;
        bool upper;
        int want;
        const char* what;
    };
    const std::vector<Case> cases = {
        {'a', kCallsign, 0, 0, true, 'A', "Latin upper-cased"},
        {'/', kCallsign, 0, 0, true, '/', "in the set"},
        {'/', keyfilter::kCallsignNoSlash, 0, 0, true, 0, "outside the set"},
        {'*', kCallsign, 0, 0, true, 0, "outside the set"},
        {kZhe, {}, 0, 0, true, kZheUpper, "Cyrillic upper-cased"},
        {kYo, {}, 0, 0, true, kYoUpper, "Cyrillic yo upper-cased"},
        {kZhe, kCallsign, 0, 0, true, 0, "Cyrillic in a Latin box"},
        {'a', kCallsign, 0, 0, false, 0, "no upper-casing: a is not in the set"},
        {'a', {}, 0, 0, false, 'a', "no upper-casing, any character"},
        {'x', {}, 0, 0, true, 'X', "empty set takes everything"},
        {'1', keyfilter::kDigits, 4, 3, true, '1', "below the maximum"},
        {'1', keyfilter::kDigits, 4, 4, true, 0, "maximum reached"},
        {'1', keyfilter::kDigits, 0, 500, true, '1', "no maximum"},
        {8, keyfilter::kDigits, 4, 4, true, 8, "Backspace at the maximum"},
        {13, keyfilter::kDigits, 4, 4, true, 13, "Enter at the maximum"},
        {22, keyfilter::kDigits, 4, 4, true, 22, "Ctrl+V at the maximum"},
        {26, keyfilter::kLetters, 1, 9, true, 26, "code 26 passes"},
        {27, keyfilter::kLetters, 0, 0, true, 0, "Escape is above 26"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyfilter::apply(c.typed, c.allowed, c.maximum, c.length, c.upper), c.want)
            << c.what << " (typed " << c.typed << ")";
    }
}

class KeyFilterBox : public ::testing::Test {
protected:
    void install(const QString& allowed, int maximum) {
        keyfilter::install(&box, {allowed, maximum, true, [this] { ++enters; }});
    }
    QLineEdit box;
    int enters = 0;
};

TEST_F(KeyFilterBox, TypedTextIsUpperCasedFilteredAndCutAtTheMaximum) {
    install(keyfilter::kCallsign, 6);
    QTest::keyClicks(&box, "ua1*x-yz/p");
    EXPECT_EQ(box.text(), "UA1XYZ");

    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "UA1XY");
    QTest::keyClicks(&box, "/pq");
    EXPECT_EQ(box.text(), "UA1XY/");
    EXPECT_EQ(enters, 0);
}

// At the maximum, a key typed over a selection replaces it; only the selection makes room.
TEST_F(KeyFilterBox, AKeyTypedOverASelectionOfAFullBoxReplacesIt) {
    install(keyfilter::kCallsign, 6);
    QTest::keyClicks(&box, "ua1xyz");
    box.selectAll();
    QTest::keyClicks(&box, "ok1tst");
    EXPECT_EQ(box.text(), "OK1TST");
    box.setSelection(0, 1);
    QTest::keyClicks(&box, "rq");
    EXPECT_EQ(box.text(), "RK1TST");
    box.selectAll();
    QTest::keyClicks(&box, "*");
    EXPECT_EQ(box.text(), "RK1TST") << "a key the box does not take leaves the selection";
}

TEST_F(KeyFilterBox, CyrillicIsUpperCased) {
    install({}, 0);
    type(&box, QStringLiteral("жук ёж"));
    EXPECT_EQ(box.text(), QStringLiteral("ЖУК ЁЖ"));
}

TEST_F(KeyFilterBox, EnterRunsTheHandlerAndGoesNoFurther) {
    install(keyfilter::kDigits, 3);
    QSignalSpy returned(&box, &QLineEdit::returnPressed);
    QTest::keyClicks(&box, "599");
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Enter);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(returned.count(), 0);
    EXPECT_EQ(box.text(), "599");
}

TEST_F(KeyFilterBox, PastedTextIsNotFilteredButTypingAfterItIs) {
    install(keyfilter::kCallsign, 6);
    box.setText("ua1*abcdefgh");
    EXPECT_EQ(box.text(), "ua1*abcdefgh");
    box.insert(QStringLiteral("ж"));
    EXPECT_EQ(box.text(), QStringLiteral("ua1*abcdefghж"));
    QTest::keyClicks(&box, "z");
    EXPECT_EQ(box.text(), QStringLiteral("ua1*abcdefghж"));
}

TEST(KeyFilter, AsTypedKeepsWhatTypingTheTextWouldPutInTheBox) {
    using keyfilter::kCallsign;
    using keyfilter::kDigits;
    struct Case {
        QString text;
        QString allowed;
        int maximum;
        int kept;
        bool upper;
        QString want;
        const char* what;
    };
    const QString withNul = QStringLiteral("1") + QChar(0) + QStringLiteral("2");
    const std::vector<Case> cases = {
        {"ua3 abc/p,x", kCallsign, 0, 0, true, "UA3ABC/PX", "upper-cased, outside the set dropped"},
        {"ua3abc", kCallsign, 4, 0, true, "UA3A", "cut at the maximum"},
        {"ua3abc", kCallsign, 4, 3, true, "U", "the box's own characters count"},
        {"ua3abc", kCallsign, 4, 4, true, "", "a full box takes nothing"},
        {withNul, kDigits, 0, 0, true, "12", "NUL dropped"},
        {withNul, {}, 0, 0, true, "12", "NUL dropped where any character goes"},
        {"a\tb\r\nc", {}, 0, 0, true, "ABC", "Tab and line ends dropped"},
        {"a\tb", {}, 0, 0, false, "ab", "not upper-cased"},
        {QStringLiteral("жук ёж"), {}, 0, 0, true, QStringLiteral("ЖУК ЁЖ"), "Cyrillic"},
        {QStringLiteral("ä中"),
         {},
         0,
         0,
         true,
         QStringLiteral("ä中"),
         "characters cp1251 lacks go in as typed"},
        {QStringLiteral("ä中"), kCallsign, 0, 0, true, "", "and are in no set"},
        {QString(10000, u'9'), kDigits, 8, 0, true, "99999999", "a long text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyfilter::asTyped(c.text, c.allowed, c.maximum, c.kept, c.upper), c.want)
            << c.what;
}

// A paste into a box that keeps typed text: only what the paste put in goes through the rule,
// at the place it went; the box's own text and the typed keys stay as they are.
TEST_F(KeyFilterBox, KeptTypedBoxMendsAPasteWhereItGoes) {
    install(keyfilter::kCallsign, 8);
    keyfilter::keepTyped(&box, [](const QString& inserted, int kept) {
        return keyfilter::asTyped(inserted, keyfilter::kCallsign, 8, kept);
    });
    box.setText("ua*1");  // set by the program: not the rule's business
    EXPECT_EQ(box.text(), "ua*1");
    box.setCursorPosition(2);
    QApplication::clipboard()->setText(QStringLiteral("x'") + QChar(0) + QStringLiteral("y-zzzz"));
    box.paste();
    EXPECT_EQ(box.text(), "uaXYZZ*1");
    EXPECT_EQ(box.cursorPosition(), 6);
    QTest::keyClicks(&box, "q");
    EXPECT_EQ(box.text(), "uaXYZZ*1");

    box.selectAll();
    QApplication::clipboard()->setText("r3/a b");
    box.paste();
    EXPECT_EQ(box.text(), "R3/AB");
    QTest::keyClicks(&box, "c*d");
    EXPECT_EQ(box.text(), "R3/ABCD");
    QTest::keyClick(&box, Qt::Key_Backspace);
    box.insert("\te");  // as a drop inserts
    EXPECT_EQ(box.text(), "R3/ABCE");
    EXPECT_EQ(enters, 0);

    // A paste over a selection that shares its first and last characters with the text
    // replaced: the whole paste goes through the rule.
    box.setText("UA3ABC");
    box.setSelection(2, 4);
    QApplication::clipboard()->setText("3abcdefgh");
    box.paste();
    EXPECT_EQ(box.text(), "UA3ABCDE");
    box.selectAll();
    QApplication::clipboard()->setText("u1A3ABCDE");
    box.paste();
    EXPECT_EQ(box.text(), "U1A3ABCD");
}

// A box that takes no paste giving nothing, or blanks only (a grid's cell editor), refuses such
// a paste whole: its text, cursor and selection stay as they were, and the refusal is told once.
// A blank typed is no paste and goes in; a paste that gives something goes in as typing gives
// it. A box that only keeps typed text (an entry box) takes the same paste as before.
TEST_F(KeyFilterBox, APasteThatGivesNothingIsRefusedWholeWhereTheBoxSaysSo) {
    QStringList refused;
    const keyfilter::Refused tell = [&refused](const QString& pasted, const QString& typed) {
        refused << pasted + u'|' + typed;
    };
    QLineEdit report;
    keyfilter::keepTyped(&report, keyfilter::kDigits, 0, true, tell);
    report.setText("599");
    report.setSelection(1, 1);
    QApplication::clipboard()->setText("'x");
    report.paste();
    EXPECT_EQ(report.text(), "599");
    EXPECT_EQ(report.selectedText(), "9");
    report.setCursorPosition(1);
    report.insert(QStringLiteral("\t-"));  // as a drop inserts
    EXPECT_EQ(report.text(), "599");
    EXPECT_EQ(report.cursorPosition(), 1);
    EXPECT_FALSE(report.hasSelectedText());
    EXPECT_EQ(refused, (QStringList{"'x|", "\t-|"}));

    refused.clear();
    QLineEdit town;
    keyfilter::keepTyped(&town, {}, 0, true, tell);
    town.setText("ST");
    town.setCursorPosition(2);
    QApplication::clipboard()->setText("   ");
    town.paste();
    EXPECT_EQ(town.text(), "ST");
    QTest::keyClicks(&town, " ");
    QApplication::clipboard()->setText("pete'rsburg");
    town.paste();
    EXPECT_EQ(town.text(), "ST PETE'RSBURG");
    EXPECT_EQ(refused, QStringList{"   |   "});

    install(keyfilter::kDigits, 0);
    keyfilter::keepTyped(&box, keyfilter::kDigits, 0);
    box.setText("599");
    box.selectAll();
    QApplication::clipboard()->setText("'");
    box.paste();
    EXPECT_EQ(box.text(), "");
}

// ---------------------------------------------------------------- the old key events

TEST(KeyEvents, KeyDownAndKeyUpGetTheOldVirtualCodes) {
    struct Case {
        Qt::Key key;
        int code;
    };
    const std::vector<Case> cases = {
        {Qt::Key_F1, 112},    {Qt::Key_F12, 123},   {Qt::Key_Up, 38},     {Qt::Key_Down, 40},
        {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},  {Qt::Key_Escape, 27}, {Qt::Key_A, 65},
        {Qt::Key_5, 53},      {Qt::Key_Delete, 46},
    };
    QLineEdit box;
    std::vector<int> downs;
    std::vector<int> ups;
    KeyEvents::of(&box)->onKeyDown([&](int& code, int) { downs.push_back(code); });
    KeyEvents::of(&box)->onKeyUp([&](int& code, int) { ups.push_back(code); });
    for (const Case& c : cases) {
        downs.clear();
        ups.clear();
        QTest::keyClick(&box, c.key);
        EXPECT_EQ(downs, std::vector<int>{c.code}) << "key " << c.key;
        EXPECT_EQ(ups, std::vector<int>{c.code}) << "key " << c.key;
    }
}

TEST(KeyEvents, ShiftStateAndAutoRepeatedReleases) {
    QLineEdit box;
    std::vector<std::pair<int, int>> ups;
    KeyEvents::of(&box)->onKeyUp([&](int& code, int shift) { ups.emplace_back(code, shift); });

    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&box, &repeated);
    EXPECT_TRUE(ups.empty());

    QKeyEvent shiftCtrlF5(QEvent::KeyRelease, Qt::Key_F5, Qt::ShiftModifier | Qt::ControlModifier);
    QCoreApplication::sendEvent(&box, &shiftCtrlF5);
    QKeyEvent altF2(QEvent::KeyRelease, Qt::Key_F2, Qt::AltModifier);
    QCoreApplication::sendEvent(&box, &altF2);
    const std::vector<std::pair<int, int>> want{{116, 3}, {113, 4}};
    EXPECT_EQ(ups, want);
}

TEST(KeyEvents, KeyPressHandlerChangesOrDropsTheTypedCharacter) {
    struct Case {
        const char* typed;
        int from;
        int to;
        QString want;
    };
    const std::vector<Case> cases = {
        {"aba", 'a', 'c', "cbc"},
        {"qw", 'q', kShortI, QStringLiteral("йw")},  // a Latin key giving a Cyrillic letter
        {"151", '5', 0, "11"},
        {"ab=", '=', 8, "a"},  // turned into Backspace
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit box;
        std::vector<int> seen;
        KeyEvents::of(&box)->onKeyPress([&](int& ascii) {
            seen.push_back(ascii);
            if (ascii == c.from)
                ascii = c.to;
        });
        QTest::keyClicks(&box, c.typed);
        EXPECT_EQ(box.text(), c.want);
        EXPECT_EQ(seen.size(), std::strlen(c.typed));
    }
}

TEST(KeyEvents, KeysWithoutTextNeverReachKeyPress) {
    QLineEdit box;
    std::vector<int> seen;
    KeyEvents::of(&box)->onKeyPress([&](int& ascii) { seen.push_back(ascii); });
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Delete, Qt::Key_F1, Qt::Key_Shift})
        QTest::keyClick(&box, key);
    EXPECT_TRUE(seen.empty());
    type(&box, QStringLiteral("Жa"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(seen, (std::vector<int>{kZheUpper, 'a', 8}));
}

// X11 sends Delete with the text "\x7f": no character, and the box deletes as any box does,
// also where a filter would drop what it does not take. Escape and the control codes 1..26 go to
// the handlers as ever; the other control characters type nothing.
TEST(KeyEvents, DeleteWithItsTextNeverReachesKeyPress) {
    QWidget window;
    auto* box = new QLineEdit(QStringLiteral("UA1ABC"), &window);
    std::vector<int> seen;
    std::vector<int> previewed;
    KeyEvents::of(box)->onKeyPress([&](int& ascii) { seen.push_back(ascii); });
    keyfilter::install(box, {.allowed = keyfilter::kCallsign, .maximum = 6, .onEnter = {}});
    keypreview::enable(&window, [&](int& ascii) { previewed.push_back(ascii); }, {});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    const QString del(QChar(0x7f));
    const auto send = [box](Qt::Key key, const QString& text, Qt::KeyboardModifiers mods = {}) {
        QTest::sendKeyEvent(QTest::Click, box, key, text, mods);
    };

    box->setCursorPosition(0);
    send(Qt::Key_Delete, del);
    EXPECT_EQ(box->text(), "A1ABC");
    box->setSelection(1, 2);
    send(Qt::Key_Delete, del);
    EXPECT_EQ(box->text(), "ABC");
    QApplication::clipboard()->clear();
    box->setSelection(0, 2);
    send(Qt::Key_Delete, del, Qt::ShiftModifier);
    EXPECT_EQ(box->text(), "C");
    EXPECT_EQ(QApplication::clipboard()->text(), "AB");
    for (const int code : {0, 28, 31, 0x85})
        send(Qt::Key_unknown, QString(QChar(code)));
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(previewed.empty());

    send(Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
    send(Qt::Key_Escape, QString(QChar(27)));
    send(Qt::Key_Backspace, QString(QChar(8)));
    send(Qt::Key_Period, QStringLiteral("."));
    const std::vector<int> want{1, 27, 8, '.'};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(previewed, want);
}

TEST(KeyEvents, AltWithALetterTypesNothing) {
    QLineEdit box;
    std::vector<int> seen;
    KeyEvents::of(&box)->onKeyPress([&](int& ascii) {
        seen.push_back(ascii);
        ascii = keyfilter::upperCase(ascii);
    });
    QTest::keyClick(&box, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(box.text(), "");
    QTest::keyClick(&box, Qt::Key_S);
    EXPECT_EQ(box.text(), "S");
}

TEST(KeyEvents, EnterClicksAButton) {
    QPushButton button("OK");
    keyfilter::enterClicks(&button);
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QTest::keyClick(&button, Qt::Key_Return);
    QTest::keyClick(&button, Qt::Key_Enter);
    EXPECT_EQ(clicked.count(), 2);
    QTest::keyClick(&button, Qt::Key_A);
    EXPECT_EQ(clicked.count(), 2);
}

// The window sees keys before its focused box: characters, key downs (F-keys too) and releases.
TEST(KeyPreview, WindowSeesKeysBeforeTheFocusedBox) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    std::vector<int> downs;
    std::vector<int> ups;
    keypreview::enable(
        &window, [](int& ascii) { ascii = ascii == 'x' ? 0 : ascii; },
        [&ups](int& code, int) { ups.push_back(code); },
        [&downs](int code, int shift) {
            downs.push_back(code * 10 + shift);
            return code == 113;  // F2 is the window's own
        });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTest::keyClicks(box, "axb");
    QTest::keyClick(box, Qt::Key_F2, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_F3);
    EXPECT_EQ(box->text(), "ab");  // 'x' dropped by the window
    // Shift goes down (16) before F2 and comes up after it, as in the old key model.
    EXPECT_EQ(downs, (std::vector<int>{650, 880, 660, 161, 1131, 1140}));
    EXPECT_EQ(ups, (std::vector<int>{65, 88, 66, 113, 16, 114}));
}

// A cell editor's typed keys are the cell's: Enter commits the cell, and the window's preview of
// typed characters sees neither it nor the text; its keys going down and up it still sees.
TEST(KeyPreview, KeysTypedIntoACellEditorAreTheCells) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* grid = new QTableWidget(1, 1, &window);
    grid->move(0, 40);
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("A")));
    std::vector<int> typed;
    std::vector<int> ups;
    keypreview::enable(
        &window, [&](int& ascii) { typed.push_back(ascii); },
        [&](int& code, int) { ups.push_back(code); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setCurrentCell(0, 0);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, box);
    editor->end(false);
    QTest::keyClicks(editor, "b");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->item(0, 0)->text(), "Ab");
    EXPECT_TRUE(typed.empty());
    EXPECT_EQ(ups, (std::vector<int>{66, 13}));
    // Enter on the grid itself, and in a box, is the window's.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(typed, (std::vector<int>{13, 13}));
}

// A handler that shows a modal box leaves the window without the application's focus until the
// window is activated again, while the key still travels up from the box to the window: the
// window must not take it for a second key.
TEST(KeyPreview, AKeyWhoseHandlerShowsABoxIsSeenOnce) {
    QWidget window;
    auto* frame = new QWidget(&window);
    auto* box = new QLineEdit(frame);
    int downs = 0;
    int ups = 0;
    auto modalBox = [&window] {
        QMessageBox message(QMessageBox::Critical, "Ошибка !!!", "2 busy", QMessageBox::Ok,
                            &window);
        QTimer::singleShot(0, &message, &QMessageBox::accept);
        message.exec();
    };
    keypreview::enable(
        &window, {},
        [&](int& code, int) {
            if (code == 114) {
                ++ups;
                modalBox();
            }
        },
        [&](int code, int) {
            if (code == 113) {
                ++downs;
                modalBox();
            }
            return false;
        });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F2);
    EXPECT_EQ(downs, 1);
    // The next key goes where the window's focus still is.
    ASSERT_EQ(window.focusWidget(), box);
    QTest::keyClick(box, Qt::Key_F2);
    QTest::keyClick(box, Qt::Key_F3);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 1);
    // A window without a focused control gets its keys itself, and sees each once.
    box->clearFocus();
    ASSERT_EQ(window.focusWidget(), nullptr);
    QTest::keyClick(&window, Qt::Key_F2);
    EXPECT_EQ(downs, 3);
}
