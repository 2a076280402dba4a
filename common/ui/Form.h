#pragma once

#include <QWidget>

struct AppContext;

// Base of every window: carries the program's services and the activation hook. A window does
// its loading in its constructor; closing it destroys it, so the next show loads it afresh.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(AppContext& ctx, QWidget* parent = nullptr);

    AppContext& context() const { return m_ctx; }

    // The parameter string other windows hand over before they show this one.
    QString Tag() const;
    void setTag(const QString& tag);

    // Runs when the window is first shown or becomes active coming from another window of the
    // same program; never when one of its own dialogs closes or the program regains focus.
    virtual void Form_Activate() {}

protected:
    void showEvent(QShowEvent* event) override;
    // For closeEvent: when an edit could not be stored (`error` not empty), says why and asks
    // whether to close without it. False: the window stays open and keeps the edit.
    bool mayCloseDropping(const QString& error);
    // For closeEvent of a window whose grid edits are stored when it closes: stores what is
    // pending; when that fails, asks as above and drops the edit on Yes. False: keep the window.
    bool mayCloseWithGrid(class GridView* grid);

private:
    AppContext& m_ctx;
    bool m_shownOnce = false;
};
