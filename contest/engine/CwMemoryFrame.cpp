/*
 * Builds the fixed-size CW group box with eight rows, each pairing a label F2 to F9 with a macro
 * line edit seeded with a start text. The boxes are kept in txtCWtext in key order, so index 0
 * belongs to F2. setMemory lets the window update one box by that index.
 */
#include "CwMemoryFrame.h"

#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>

CwMemoryFrame::CwMemoryFrame(QWidget* parent) : QGroupBox(QStringLiteral("CW"), parent) {
    setObjectName(QStringLiteral("frCW"));
    setFixedSize(146, 220);
    const QString start[] = {QStringLiteral("TEST"),      QString(),
                             QStringLiteral("TU"),        QStringLiteral("Контр. нр"),
                             QStringLiteral("Корреспондент"), QStringLiteral("NR ?"),
                             QStringLiteral("QSO B4"),    QStringLiteral("?")};
    // Rows are 24 pixels apart, with each box 2 pixels above its label. For example, row 7 puts
    // the label "F9" at y 194 and its box at y 192.
    for (int i = 0; i < 8; ++i) {
        auto* key = new QLabel(QStringLiteral("F%1").arg(i + 2), this);
        key->setObjectName(QStringLiteral("Label25_%1").arg(i));
        key->setGeometry(8, 20 + i * 24, 24, 20);
        QLineEdit* box = widgets::makeBox(this, QStringLiteral("txtCWtext_%1").arg(i), 100);
        box->setText(start[i]);
        box->move(36, 18 + i * 24);
        txtCWtext << box;
    }
}

// The index is used without a range check, so it must be 0 to 7. Skipping an equal text avoids
// setText, which would reset the box's cursor and undo history.
void CwMemoryFrame::setMemory(int index, const QString& text) {
    if (txtCWtext[index]->text() != text)
        txtCWtext[index]->setText(text);
}
