/*
 * Builds a grid of read-only, centred boxes, seven columns by three rows (QSO, zone, Dxcc), each
 * column 66 pixels wide from x 60, with a head label at the left of each row. show() copies seven
 * strings per row into the boxes, and setHeads() renames the two multiplier heads. Both index the
 * vectors 0..6, which the constructor fills in that order.
 */
#include "TotalsFrame.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/Widgets.h"

TotalsFrame::TotalsFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("totals"));
    setFixedSize(520, 110);
    auto head = [this](const QString& text, const QString& name, int y) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(0, y, 60, 20);
        return l;
    };
    // The QSO head is not kept, since setHeads renames only the two multiplier rows.
    head(QStringLiteral("QSO"), QStringLiteral("LblWwod_8"), 22);
    LblWwod_7 = head(QStringLiteral("Zone"), QStringLiteral("LblWwod_7"), 52);
    LblWwod_6 = head(QStringLiteral("Dxcc"), QStringLiteral("LblWwod_6"), 82);
    auto* sum = new QLabel(QStringLiteral("Итого"), this);
    sum->setObjectName(QStringLiteral("Label1"));
    // 60 + 6 * 66 + 12 = 468, just right of the start of column 6 (x 456), so "Итого" sits over
    // the sums column.
    sum->move(60 + 6 * 66 + 12, 2);
    const struct {
        QVector<QLineEdit*>* boxes;
        const char* name;
        int y;
    } rows[] = {{&txtQSO, "txtQSO", 20},
                {&TxtZoneBand, "TxtZoneBand", 50},
                {&TxtDxccBand, "TxtDxccBand", 80}};
    for (const auto& row : rows) {
        for (int i = 0; i < 7; ++i) {
            // Names run from name_0 to name_6, such as txtQSO_6 for the QSO sum.
            QLineEdit* box = widgets::makeBox(
                this, QStringLiteral("%1_%2").arg(QLatin1String(row.name)).arg(i), 62);
            box->setReadOnly(true);
            box->setAlignment(Qt::AlignCenter);
            box->move(60 + i * 66, row.y);
            *row.boxes << box;
        }
    }
}

void TotalsFrame::show(const std::array<QString, 7>& qsos, const std::array<QString, 7>& dxcc,
                       const std::array<QString, 7>& zone) {
    for (int i = 0; i < 7; ++i) {
        // The argument order differs from the row order: dxcc feeds the row at y 80 and zone the
        // row at y 50.
        for (auto [box, text] :
             {std::pair{txtQSO[i], &qsos[i]}, std::pair{TxtDxccBand[i], &dxcc[i]},
              std::pair{TxtZoneBand[i], &zone[i]}}) {
            // An unchanged box is skipped, so its cursor and textChanged signal are left alone.
            if (box->text() != *text)
                box->setText(*text);
        }
    }
}

void TotalsFrame::setHeads(const QString& first, const QString& second) {
    // The first head goes to the Dxcc row and the second to the Zone row.
    LblWwod_6->setText(first);
    LblWwod_7->setText(second);
}
