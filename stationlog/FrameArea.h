#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class AppContext;
class CalculatorFrame;
class CallbookFrame;
class CwFrame;
class Frexpo;
class ModeFrame;
class TownNameFrame;

// The frames of the station log window; each frame's objectName is its name here.
struct LogFrames {
    ModeFrame* FMod = nullptr;
    CwFrame* FRCW = nullptr;
    TownNameFrame* framgor = nullptr;
    CallbookFrame* frmbuk = nullptr;
    CalculatorFrame* frkalc = nullptr;
    Frexpo* periodFrame = nullptr;
};

// The area between the information line and the grid of the station log window in which the
// frames show, each in a fixed place: a frame that shows moves nothing else, and the frames
// that show together while a call is typed do not overlap. All frames start hidden; the town
// and name lists start with every town and name, the towns filed under the first region.
class FrameArea : public QWidget, public LogFrames {
    Q_OBJECT
public:
    // `error` gets why the names file or the region table could not be read.
    FrameArea(AppContext& ctx, std::function<QString()> ownCall, QWidget* parent, QString* error);
};
