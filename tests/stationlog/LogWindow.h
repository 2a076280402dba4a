#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "CalculatorFrame.h"
#include "CallbookFrame.h"
#include "Frexpo.h"
#include "ModeFrame.h"
#include "TownNameFrame.h"
#include "frmlog.h"
#include "stationlog/CwFrame.h"
#include "ui/Forms.h"

// The log window shown and active, with its clock stopped: tests tick it themselves.
inline frmlog* openLogWindow(Forms& forms) {
    frmlog* w = forms.show<frmlog>();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    w->Timer1->stop();
    return w;
}
