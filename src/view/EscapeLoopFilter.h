#pragma once
// Input filter of the view's animation loops (the grow animation, the
// fly-over): while a loop runs, keys, clicks and the wheel go nowhere; Esc
// ends the loop.
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

namespace zt {

class TEscapeLoopFilter : public QObject {
public:
    bool Done = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) Done = true;
                return true;
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
                return true;
            default:
                return false;
        }
    }
};

}  // namespace zt
