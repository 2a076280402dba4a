/*
 * Builds the mode frame's row of fixed-width buttons, one per stationlog mode. Each button's click
 * and its Enter key become signals that carry the button's index.
 */
#include "ModeFrame.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "BandsModes.h"
#include "ui/KeyEvents.h"
#include "ui/Widgets.h"

ModeFrame::ModeFrame(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("FMod"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    for (int i = 0; i < stationlog::kModeCount; ++i) {
        QPushButton* button = widgets::makeButton(this, stationlog::modeCaption(i),
                                                  QStringLiteral("CmbMod1_%1").arg(i));
        button->setFixedWidth(54);
        CmbMod1.push_back(button);
        layout->addWidget(button);
        // The index is captured by value, so each lambda reports its own button.
        connect(button, &QPushButton::clicked, this, [this, i] { emit CmbMod1_Click(i); });
        KeyEvents::of(button)->onKeyPress([this, i](int& k) {
            if (k != vk::Enter)
                return;
            // Zeroing the key code stops Enter here; every other key passes on untouched.
            k = 0;
            emit CmbMod1_KeyPress(i);
        });
    }
}
