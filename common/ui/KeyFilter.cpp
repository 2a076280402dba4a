#include "ui/KeyFilter.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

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

int keptLength(const QLineEdit* box) {
    return int(box->text().size() - box->selectedText().size());
}

void install(QLineEdit* box, Rule rule) {
    KeyEvents::of(box)->onKeyPress([box, rule = std::move(rule)](int& keyAscii) {
        keyAscii = apply(keyAscii, rule.allowed, rule.maximum, keptLength(box), rule.upper);
        if (keyAscii == 13 && rule.onEnter) {
            rule.onEnter();
            keyAscii = 0;
        }
    });
}

QString asTyped(const QString& text, const QString& allowed, int maximum, int kept, bool upper) {
    QString out;
    for (const QChar ch : text) {
        if (!ch.isPrint())
            continue;
        const int typed = KeyEvents::asciiOf(ch);
        const int code = apply(typed, allowed, maximum, kept + int(out.size()), upper);
        // A key left as it was typed goes in as it was (also a character cp1251 lacks).
        if (code == typed)
            out += ch;
        else if (code > 26)
            out += KeyEvents::charOf(code);
    }
    return out;
}

namespace {

// Compares each edit with the text and the selection before it: what the edit put in place of
// the selection (or at the cursor) goes through the box's rule. An edit that is no such insert
// (an undo, say) is read as what it put between the unchanged beginning and end.
class TypedOnly : public QObject {
public:
    TypedOnly(QLineEdit* box, TypedText typed, Refused refused = {})
        : QObject(box), m_box(box), m_typed(std::move(typed)), m_refused(std::move(refused)) {
        noteBefore();
        // A key typed is told from a paste by the key that is down as the text comes.
        if (m_refused)
            box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, &TypedOnly::edited);
        // The box's own text, not the signal's: an edit mended below is announced after it.
        // The selection and the cursor are announced after the edit that changes them.
        connect(box, &QLineEdit::textChanged, this, &TypedOnly::noteBefore);
        connect(box, &QLineEdit::selectionChanged, this, &TypedOnly::noteBefore);
        connect(box, &QLineEdit::cursorPositionChanged, this, &TypedOnly::noteBefore);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_box && event->type() == QEvent::KeyPress)
            m_key = static_cast<QKeyEvent*>(event)->text();
        else if (watched == m_box && event->type() == QEvent::KeyRelease)
            m_key.clear();
        return false;
    }

private:
    void noteBefore() {
        m_before = m_box->text();
        m_start = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
        m_length = m_box->hasSelectedText() ? m_box->selectedText().size() : 0;
    }

    void edited() {
        const QString now = m_box->text();
        qsizetype head = m_start;
        qsizetype tail = m_before.size() - m_start - m_length;
        const bool inPlace = tail >= 0 && now.size() >= head + tail &&
                             QStringView(now).left(head) == QStringView(m_before).left(head) &&
                             QStringView(now).right(tail) == QStringView(m_before).right(tail);
        if (!inPlace) {
            const qsizetype shorter = std::min(now.size(), m_before.size());
            head = 0;
            while (head < shorter && now[head] == m_before[head])
                ++head;
            tail = 0;
            while (tail < shorter - head &&
                   now[now.size() - 1 - tail] == m_before[m_before.size() - 1 - tail])
                ++tail;
        }
        const QString inserted = now.mid(head, now.size() - head - tail);
        if (inserted.isEmpty())
            return;
        const QString typed = m_typed(inserted, int(head + tail));
        // A key puts in its own text (a key handler that types another character sends that
        // key in its place); anything else is a paste or a drop.
        const bool keyTyped = !m_key.isEmpty() && inserted == m_key;
        m_key.clear();
        if (m_refused && !keyTyped && typed.trimmed().isEmpty()) {
            refuse(inserted, typed);
            return;
        }
        if (typed == inserted)
            return;
        m_box->setText(now.left(head) + typed + now.right(tail));
        m_box->setCursorPosition(int(head + typed.size()));
    }

    // Puts back the text, and the cursor or the selection, that the paste changed.
    void refuse(const QString& pasted, const QString& typed) {
        const QString before = m_before;
        const qsizetype start = m_start;
        const qsizetype length = m_length;
        m_box->setText(before);
        if (length > 0)
            m_box->setSelection(int(start), int(length));
        else
            m_box->setCursorPosition(int(start));
        m_refused(pasted, typed);
    }

    QLineEdit* m_box;
    TypedText m_typed;
    Refused m_refused;
    QString m_key;  // the text of the key that is down
    QString m_before;
    qsizetype m_start = 0;   // where the selection, or the cursor, stood before the edit
    qsizetype m_length = 0;  // how long the selection was
};

}  // namespace

void keepTyped(QLineEdit* box, TypedText typed) {
    new TypedOnly(box, std::move(typed));
}

void keepTyped(QLineEdit* box, const QString& allowed, int maximum, bool upper) {
    keepTyped(box, [allowed, maximum, upper](const QString& inserted, int kept) {
        return asTyped(inserted, allowed, maximum, kept, upper);
    });
}

void keepTyped(QLineEdit* box, const QString& allowed, int maximum, bool upper, Refused refused) {
    new TypedOnly(
        box,
        [allowed, maximum, upper](const QString& inserted, int kept) {
            return asTyped(inserted, allowed, maximum, kept, upper);
        },
        std::move(refused));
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
