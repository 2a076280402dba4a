#include "CallbookFrame.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/Widgets.h"

CallbookFrame::CallbookFrame(QWidget* parent) : QGroupBox(parent) {
    using widgets::makeBox;
    using widgets::makeLabel;
    setObjectName(QStringLiteral("frmbuk"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(4);
    // Widths chosen so that the frame holds them and its labels in its place of 440 pixels.
    txtbukcal = makeBox(this, QStringLiteral("txtbukcal"), 70);
    Text1 = makeBox(this, QStringLiteral("Text1"), 100);
    txtbukname = makeBox(this, QStringLiteral("txtbukname"), 75);
    Text2 = makeBox(this, QStringLiteral("Text2"), 90);
    Text3 = makeBox(this, QStringLiteral("Text3"), 70);
    Text4 = makeBox(this, QStringLiteral("Text4"), 80);
    txtbukqth = makeBox(this, QStringLiteral("txtbukqth"), 90);
    Text5 = makeBox(this, QStringLiteral("Text5"));
    Text6 = makeBox(this, QStringLiteral("Text6"), 100);
    txtbukvia = makeBox(this, QStringLiteral("txtbukvia"), 75);
    grid->addWidget(txtbukcal, 0, 1);
    grid->addWidget(Text1, 0, 2, 1, 2);
    grid->addWidget(txtbukname, 0, 4);
    grid->addWidget(Text2, 0, 5);
    grid->addWidget(makeLabel(this, QStringLiteral("Инд.")), 1, 0);
    grid->addWidget(Text3, 1, 1);
    grid->addWidget(makeLabel(this, QStringLiteral("Обл.")), 1, 2);
    grid->addWidget(Text4, 1, 3);
    grid->addWidget(makeLabel(this, QStringLiteral("Гор.")), 1, 4);
    grid->addWidget(txtbukqth, 1, 5);
    grid->addWidget(makeLabel(this, QStringLiteral("Адресс")), 2, 0);
    grid->addWidget(Text5, 2, 1, 1, 5);
    grid->addWidget(makeLabel(this, QStringLiteral("Тел.")), 3, 0);
    grid->addWidget(Text6, 3, 1, 1, 2);
    grid->addWidget(makeLabel(this, QStringLiteral("QSL via:")), 3, 3);
    grid->addWidget(txtbukvia, 3, 4);
}

void CallbookFrame::showRecord(const std::optional<station::CallbookRow>& record) {
    const station::CallbookRow r = record.value_or(station::CallbookRow{});
    m_id = r.id;
    const std::pair<QLineEdit*, QString> boxes[] = {
        {txtbukcal, r.ccall}, {Text1, r.fam},        {txtbukname, r.nname}, {Text2, r.otch},
        {Text3, r.indeks},    {Text4, r.obl},        {txtbukqth, r.qth},    {Text5, r.adres},
        {Text6, r.telefon},   {txtbukvia, r.qslvia},
    };
    for (const auto& [box, text] : boxes)
        widgets::showText(box, text);
}
