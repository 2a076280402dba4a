/*
 * Creates the widgets of the entry row as children of the window at fixed places and hands back
 * pointers to them; build runs buildRow and then buildBands. The widgets belong to the window
 * through their Qt parent, so the returned struct only points at them and can be copied freely.
 */
#include "KorvanEntryControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/KeyFilter.h"
#include "ui/Widgets.h"

namespace {

// A width of 0 keeps the label at its own size.
QLabel* makeLabel(QWidget* parent, const QString& text, const QString& name, int x, int y,
                  int width = 0) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->move(x, y);
    if (width > 0)
        l->setFixedWidth(width);
    return l;
}

}  // namespace

KorvanEntryControls KorvanEntryControls::build(QWidget* window) {
    KorvanEntryControls c;
    c.buildRow(window);
    c.buildBands(window);
    return c;
}

void KorvanEntryControls::buildRow(QWidget* window) {
    // Holds twenty slots so that index 17 exists; only 0..5 and 17 are filled here, and the rest
    // stay null.
    LblWwod.resize(20);
    LblWwod[17] = makeLabel(window, QStringLiteral("Соренование ?"), QStringLiteral("LblWwod_17"),
                            10, 30, 560);
    QFont bold = LblWwod[17]->font();
    bold.setBold(true);
    LblWwod[17]->setFont(bold);

    makeLabel(window, QStringLiteral("Свой позывной"), QStringLiteral("lblNcall"), 756, 32);
    txtNcall = widgets::makeBox(window, QStringLiteral("txtNcall"), 120);
    txtNcall->move(876, 28);

    // Left edge and width of each entry field on the row at y 78, with a gap of 5 between fields:
    // field 0 spans 10..140 and field 1 starts at 145.
    const struct {
        int x;
        int width;
    } boxes[] = {{10, 130}, {145, 50}, {200, 110}, {315, 50}, {370, 110},
                 {485, 70}, {560, 70}, {635, 60},  {700, 70}};
    // Fields 1 and 3 start as 599, field 4 as 001 and fields 7 and 8 as 0; the others start empty.
    const QString startTexts[] = {QString(),
                                  QStringLiteral("599"),
                                  QString(),
                                  QStringLiteral("599"),
                                  QStringLiteral("001"),
                                  QString(),
                                  QString(),
                                  QStringLiteral("0"),
                                  QStringLiteral("0")};
    for (int i = 0; i < 9; ++i) {
        QLineEdit* box =
            widgets::makeBox(window, QStringLiteral("txtWwod_%1").arg(i), boxes[i].width);
        box->move(boxes[i].x, 78);
        box->setText(startTexts[i]);
        txtWwod << box;
    }
    // Heads sit at y 58, each at the left edge of a field: head 0 over field 0, head 1 over field
    // 1, head 2 over field 3 and heads 3..5 over fields 5..7.
    const struct {
        int index;
        const char16_t* text;
        int x;
    } heads[] = {{0, u"Позывной", 10}, {1, u"Принятый", 145}, {2, u"Переданный", 315},
                 {3, u"Dxcc", 485},    {4, u"Zone", 560},     {5, u"очи", 635}};
    for (const auto& h : heads)
        LblWwod[h.index] = makeLabel(window, QString::fromUtf16(h.text),
                                     QStringLiteral("LblWwod_%1").arg(h.index), h.x, 58, 0);

    // Read-only, never focused and hidden; the window shows it while the engine reports a repeat.
    txtPowtor = widgets::makeBox(window, QStringLiteral("txtPowtor"), 80);
    txtPowtor->setText(QStringLiteral("ПОВТОР"));
    txtPowtor->setReadOnly(true);
    txtPowtor->setFocusPolicy(Qt::NoFocus);
    txtPowtor->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;"));
    txtPowtor->move(780, 78);
    txtPowtor->hide();

    makeLabel(window, QStringLiteral("UTC"), QStringLiteral("lblUtc"), 864, 58);
    txtTime = widgets::makeBox(window, QStringLiteral("txtTime"), 68);
    txtTime->move(864, 78);
    makeLabel(window, QStringLiteral("Дата"), QStringLiteral("lblDate"), 938, 58);
    txtDate = widgets::makeBox(window, QStringLiteral("txtDate"), 70);
    txtDate->move(938, 78);

    // Hidden boxes that only hold values for the window.
    txtWwod1_32 = widgets::makeBox(window, QStringLiteral("txtWwod1_32"));
    txtWwod1_32->hide();
    txtWwod1_36 = widgets::makeBox(window, QStringLiteral("txtWwod1_36"));
    txtWwod1_36->hide();
}

void KorvanEntryControls::buildBands(QWidget* window) {
    // Six read-only boxes, 52 wide at a pitch of 56, serve as band buttons: button 5 starts at x
    // 290.
    for (int i = 0; i < 6; ++i) {
        QLineEdit* band = widgets::makeBox(window, QStringLiteral("cmbBand_%1").arg(i), 52);
        band->setReadOnly(true);
        band->setAlignment(Qt::AlignCenter);
        band->move(10 + i * 56, 112);
        cmbBand << band;
    }
    cmbMod = widgets::makeButton(window, QStringLiteral("CW"), QStringLiteral("cmbMod"));
    cmbMod->setGeometry(350, 111, 60, 26);
    keyfilter::enterClicks(cmbMod);
    // The caption is replaced by the engine's band whenever the window shows its state.
    LblBand = makeLabel(window, QStringLiteral("14 MHz"), QStringLiteral("LblBand"), 420, 116, 120);
}
