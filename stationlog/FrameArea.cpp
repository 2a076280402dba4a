#include "FrameArea.h"

#include <QSqlQuery>

#include "CalculatorFrame.h"
#include "CallbookFrame.h"
#include "Frexpo.h"
#include "ModeFrame.h"
#include "NameTownLists.h"
#include "TownNameFrame.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "stationlog/CwFrame.h"
#include "ui/AppContext.h"

namespace {

// Places of the frames (x, y, width, height).
constexpr int kAreaWidth = 1000;
constexpr int kAreaHeight = 282;
const QRect kListsPlace(0, 0, 330, 215);
const QRect kCallbookPlace(335, 0, 440, 132);
const QRect kModePlace(335, 136, 440, 56);
const QRect kPeriodPlace(335, 136, 440, 126);
const QRect kCalculatorPlace(280, 0, 496, 262);
// The keyer's frame holds eight boxes, the speed bar and the ports: it takes the full height.
const QRect kCwPlace(780, 0, 220, kAreaHeight);

}  // namespace

FrameArea::FrameArea(AppContext& ctx, std::function<QString()> ownCall, QWidget* parent,
                     QString* error)
    : QWidget(parent) {
    setObjectName(QStringLiteral("frameArea"));
    setFixedHeight(kAreaHeight);
    setMinimumWidth(kAreaWidth);

    FMod = new ModeFrame(this);
    FRCW = new CwFrame(ctx, this);
    QSqlDatabase names = db::open(ctx.programDir, db::files::kNames, error);
    framgor = new TownNameFrame(names, this);
    frmbuk = new CallbookFrame(this);
    frkalc = new CalculatorFrame(ctx, this);
    periodFrame = new Frexpo(ctx, std::move(ownCall), this);
    const std::pair<QWidget*, QRect> places[] = {
        {FMod, kModePlace},       {FRCW, kCwPlace},           {framgor, kListsPlace},
        {frmbuk, kCallbookPlace}, {frkalc, kCalculatorPlace}, {periodFrame, kPeriodPlace},
    };
    for (const auto& [frame, place] : places) {
        frame->setGeometry(place);
        frame->hide();
    }

    framgor->lists().showAllTowns();
    framgor->lists().showAllNames();
    // Towns added before any Russian call are filed under the first region.
    QSqlQuery first(db::open(ctx.programDir, db::files::kRegions));
    if (first.exec(QStringLiteral("SELECT prf FROM tblrus ORDER BY id LIMIT 1")) && first.next())
        framgor->lists().setRegionPrefix(first.value(0).toString());
}
