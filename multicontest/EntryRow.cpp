/*
 * Builds the fixed-size entry row of the main window. Boxes lie at y = 18 under header labels at y
 * = 0, at fixed x positions. Some widgets share a place: txtmult2 and txtpoint2 both sit at x =
 * 442, with txtpoint2 starting hidden. Several widgets are hidden from the start: txtpoint2,
 * txtrepit, TXTRSTS2, tcont and cmbAdd. The window reaches every widget through the public
 * pointers.
 */
#include "multicontest/EntryRow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/KeyFilter.h"
#include "ui/Widgets.h"

namespace quenta {

namespace {

constexpr int kHeadY = 0;
constexpr int kBoxY = 18;
// Boxes end at 18 + 24 = 42, inside the row height of 46.
constexpr int kBoxHeight = 24;

QLineEdit* box(QWidget* parent, const char* name, int x, int width, const QString& text = {}) {
    QLineEdit* b = widgets::makeBox(parent, QString::fromLatin1(name));
    b->setGeometry(x, kBoxY, width, kBoxHeight);
    b->setText(text);
    return b;
}

QLabel* head(QWidget* parent, const QString& text, const char* name, int x, int width) {
    QLabel* l = widgets::makeLabel(parent, text, QString::fromLatin1(name));
    l->setGeometry(x, kHeadY, width, 16);
    return l;
}

}  // namespace

EntryRow::EntryRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("entryRow"));
    setFixedSize(1012, 46);

    txtcall = box(this, "txtcall", 10, 110);
    lblrstr = box(this, "lblrstr", 126, 40, QStringLiteral("599"));
    txtrstr = box(this, "txtrstr", 172, 70);
    lblrsts = box(this, "lblrsts", 248, 40, QStringLiteral("599"));
    txtrsts = box(this, "txtrsts", 294, 76);
    txtmult = box(this, "txtmult", 376, 60);
    lbldxcc = head(this, QStringLiteral("DXCC"), "lbldxcc", 376, 60);
    txtmult2 = box(this, "txtmult2", 442, 60);
    // It takes exactly txtmult2's place and starts hidden.
    txtpoint2 = box(this, "txtpoint2", 442, 60);
    txtpoint2->hide();
    lblzone = head(this, QStringLiteral("Zone"), "lblzone", 442, 60);
    txtpoint = box(this, "txtpoint", 508, 50);
    lblpoint = head(this, QStringLiteral("Pt"), "lblpoint", 508, 50);
    txtrepit = box(this, "txtrepit", 564, 70);
    // Read-only with no focus, so it shows text but Tab never lands on it.
    txtrepit->setReadOnly(true);
    txtrepit->setFocusPolicy(Qt::NoFocus);
    txtrepit->hide();

    Label4 = head(this, QStringLiteral("UTC"), "Label4", 650, 76);
    txttime = box(this, "txttime", 650, 76);
    Label3 = head(this, QStringLiteral("Дата"), "Label3", 732, 76);
    txtdate = box(this, "txtdate", 732, 76);
    cmbmod = widgets::makeButton(this, QStringLiteral("CW"), QStringLiteral("cmbmod"));
    // The button is one pixel higher and two taller than the boxes, so it frames them evenly.
    cmbmod->setGeometry(814, kBoxY - 1, 56, kBoxHeight + 2);
    keyfilter::enterClicks(cmbmod);
    // It spans 880..1002, inside the row width of 1012.
    TXTNCALL = box(this, "TXTNCALL", 880, 122, QStringLiteral("Ваш CL ?"));
    TXTNCALL->setToolTip(QStringLiteral("Введите свой позывной"));

    // At zero size and hidden, it holds a value without showing it. qsonr's SentExchange puts the
    // QSO count in a field of this name.
    TXTRSTS2 = box(this, "TXTRSTS2", 0, 0, QStringLiteral("Text1"));
    TXTRSTS2->hide();
    tcont = box(this, "tcont", 0, 0);
    tcont->hide();
    // The button stays hidden while still existing as a widget the window can use.
    cmbAdd = widgets::makeButton(this, QStringLiteral("Ввод"), QStringLiteral("cmbAdd"));
    cmbAdd->hide();
}

}  // namespace quenta
