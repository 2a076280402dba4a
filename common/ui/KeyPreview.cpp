#include "ui/KeyPreview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "ui/KeyEvents.h"

namespace keypreview {
namespace {

// A grid's or a list's cell editor, or anything else inside an item view: what is typed there is
// the cell's.
bool inCellEditor(const QWidget* widget) {
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

struct Handlers {
    Press press;
    Release release;
    Down down;
};

class Filter : public QObject {
public:
    static Filter& instance() {
        // Made again for an application made again (tests make one per run, but need not).
        static QPointer<Filter> filter;
        if (!filter) {
            filter = new Filter;
            filter->setParent(qApp);
            qApp->installEventFilter(filter);
        }
        return *filter;
    }

    void add(QWidget* window, Handlers handlers) {
        m_windows.insert(window, std::move(handlers));
        connect(window, &QObject::destroyed, this, [this, window] { m_windows.remove(window); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType())
            return false;
        auto* receiver = static_cast<QWidget*>(watched);
        const auto it = m_windows.constFind(receiver->window());
        if (it == m_windows.constEnd())
            return false;
        // A key reaches the window's focus widget first and may then travel up to its parents;
        // the window looks at it once, where it arrives. The window's own focus widget, not the
        // application's: after a handler's modal box the application has none until the window
        // is active again, and the key travelling up would look like one arriving at the window.
        QWidget* window = receiver->window();
        QWidget* focus = window->focusWidget();
        if (receiver != (focus ? focus : window))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // A copy: a handler may close the window, which takes its entry away.
        const Handlers handlers = *it;
        if (type == QEvent::KeyPress) {
            if (handlers.down &&
                handlers.down(KeyEvents::virtualKeyCode(*key), KeyEvents::shiftState(*key)))
                return true;
            int ascii = KeyEvents::typedCode(*key);
            if (ascii == 0 || !handlers.press || !m_windows.contains(window) ||
                inCellEditor(receiver))
                return false;
            handlers.press(ascii);
            return ascii == 0;
        }
        if (!key->isAutoRepeat() && handlers.release) {
            int code = KeyEvents::virtualKeyCode(*key);
            handlers.release(code, KeyEvents::shiftState(*key));
        }
        return false;
    }

private:
    QHash<QObject*, Handlers> m_windows;
};

}  // namespace

void enable(QWidget* window, Press press, Release release, Down down) {
    Filter::instance().add(window, {std::move(press), std::move(release), std::move(down)});
}

}  // namespace keypreview
