/*
 * Creates the station log window's hidden buttons and its "Минутку !!!" label as children of the
 * window, each with its object name. All of them start hidden.
 */
#include "HiddenControls.h"

#include <QLabel>
#include <QPushButton>

#include "ui/Widgets.h"

HiddenControls HiddenControls::build(QWidget* window) {
    using widgets::makeButton;
    HiddenControls c;
    c.cmbaddbuk = makeButton(window, QStringLiteral("Add calbuk"), QStringLiteral("cmbaddbuk"));
    c.cmbruskey = makeButton(window, QStringLiteral("Command1"), QStringLiteral("cmbruskey"));
    c.cmbcalbuk = makeButton(window, QStringLiteral("cmbcalbuk"), QStringLiteral("cmbcalbuk"));
    c.cmbxls = makeButton(window, QStringLiteral("Xls"), QStringLiteral("cmbxls"));
    // None of these buttons ever becomes visible here; only code presses them.
    for (QPushButton* b : {c.cmbaddbuk, c.cmbruskey, c.cmbcalbuk, c.cmbxls})
        b->hide();
    c.lblmin = widgets::makeLabel(window, QStringLiteral("Минутку !!!"), QStringLiteral("lblmin"));
    QFont big = c.lblmin->font();
    // Twice the inherited size, in bold, red on white.
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    c.lblmin->setFont(big);
    c.lblmin->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); background: white;"));
    // A fixed place in the window's coordinates; layouts do not move it.
    c.lblmin->setGeometry(420, 320, 300, 50);
    c.lblmin->hide();
    return c;
}
