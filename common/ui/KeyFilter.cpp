#include "ui/KeyFilter.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "ui/KeyEvents.h"

namespace keyfilter {

int upperCase(int keyAscii) {
    if (keyAscii <= 26)
        return keyAscii;
    return KeyEvents::asciiOf(KeyEvents::charOf(keyAscii).toUpper());
}

int apply(int keyAscii, const QString& allowed, int maximum, int currentLength, bool upper) {
    if (upper)
        keyAscii = upperCase(keyAscii);
    if (keyAscii <= 26)
        return keyAscii;
    if (!allowed.isEmpty() && !allowed.contains(KeyEvents::charOf(keyAscii)))
        return 0;
    if (maximum > 0 && currentLength >= maximum)
        return 0;
    return keyAscii;
}

void install(QLineEdit* box, Rule rule) {
    KeyEvents::of(box)->onKeyPress([box, rule = std::move(rule)](int& keyAscii) {
        keyAscii = apply(keyAscii, rule.allowed, rule.maximum, box->text().size(), rule.upper);
        if (keyAscii == 13 && rule.onEnter) {
            rule.onEnter();
            keyAscii = 0;
        }
    });
}

void enterClicks(QAbstractButton* button) {
    KeyEvents::of(button)->onKeyDown([button](int& keyCode, int) {
        if (keyCode == vk::Enter) {
            keyCode = 0;
            button->click();
        }
    });
}

}  // namespace keyfilter
