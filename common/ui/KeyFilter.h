#pragma once

#include <QString>
#include <functional>

class QAbstractButton;
class QLineEdit;

// The filter rule that the entry boxes share: the typed character is upper-cased; a key whose
// code is 26 or less (Backspace, Enter, Ctrl+letter editing keys) passes; any other key is
// dropped when its character is not in the box's set or the box already holds its maximum.
// Pasted text is not filtered (the rule sees typed keys only), unless a box asks for it with
// keepTyped.
namespace keyfilter {

inline const QString kCallsign = QStringLiteral("0123456789ASDFGHJKLQWERTYUIOPZXCVBNM/");
inline const QString kCallsignNoSlash = QStringLiteral("0123456789ASDFGHJKLQWERTYUIOPZXCVBNM");
inline const QString kDigits = QStringLiteral("0123456789");
inline const QString kLetters = QStringLiteral("ASDFGHJKLQWERTYUIOPZXCVBNM");
// The characters of a date ("dd.mm.yy", "dd/mm/yyyy") and of a time ("hh:mm:ss").
inline const QString kDateCharacters = QStringLiteral("0123456789./-");
inline const QString kTimeCharacters = QStringLiteral("0123456789:");

// The cp1251 code of the upper-case form of a typed character.
int upperCase(int keyAscii);

// One typed key through the rule. `maximum` <= 0 means no maximum; an empty `allowed` set lets
// every character through. Returns the code to type, or 0 when the key is dropped.
int apply(int keyAscii, const QString& allowed, int maximum, int currentLength, bool upper = true);

// The length a key typed into `box` counts with: the selection it is typed over is replaced, so
// a full box still takes a key that replaces some of it.
int keptLength(const QLineEdit* box);

struct Rule {
    QString allowed;  // empty: any character
    int maximum = 0;  // 0: no maximum
    bool upper = true;
    std::function<void()> onEnter;  // runs on Enter; the Enter key itself is then consumed
};

// Puts the rule on a box's typed keys.
void install(QLineEdit* box, Rule rule);

// The characters of `text` that typing them one by one into a box holding `kept` characters
// would put there, through `apply`: a character that typing never inserts (a control character
// such as NUL, Tab or a line end) is dropped as well.
QString asTyped(const QString& text, const QString& allowed, int maximum, int kept,
                bool upper = true);

// What `inserted` becomes in a box whose own `kept` characters stay beside it.
using TypedText = std::function<QString(const QString& inserted, int kept)>;

// Text that reaches the box other than by its typed keys (a paste, a drop) is made what
// `typed` says typing it would give; the box's own text beside it stays as it is.
void keepTyped(QLineEdit* box, TypedText typed);
// The same for a box whose typed keys follow `apply` with these values: a paste becomes
// asTyped of it.
void keepTyped(QLineEdit* box, const QString& allowed, int maximum, bool upper = true);

// Told when a box refuses a paste or a drop: the text as it came, and what typing it gives.
using Refused = std::function<void(const QString& pasted, const QString& typed)>;
// The same for a box whose value a paste must never empty silently (a cell of a grid): a paste
// or drop that typing would reduce to nothing, or to blanks only, is refused whole. The box
// keeps its text, and its cursor or selection, as they were before it, and `refused` is told.
// Keys typed into the box are no paste: a blank typed goes in.
void keepTyped(QLineEdit* box, const QString& allowed, int maximum, bool upper, Refused refused);

// Enter on a focused button presses it, as the old forms did outside dialogs too.
void enterClicks(QAbstractButton* button);

}  // namespace keyfilter
