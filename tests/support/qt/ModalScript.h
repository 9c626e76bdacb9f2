#pragma once
// Answers the modal dialogs a command shows, in order, while it lives: each
// step gets the dialog that is up. A dialog shown after the last step is
// cancelled and fails the test, and so does a step never reached.
#include <QDialog>
#include <QTimer>
#include <deque>
#include <functional>

#include <gtest/gtest.h>

namespace zt::test {

class ModalScript {
public:
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    ModalScript& Then(std::function<void(QDialog*)> step);
    // A step for a dialog of the class Dialog; one of another class is
    // cancelled and fails the test.
    template <typename Dialog>
    ModalScript& Then(std::function<void(Dialog&)> answer) {
        return Then([answer](QDialog* w) {
            auto* d = qobject_cast<Dialog*>(w);
            if (!d) {
                ADD_FAILURE() << "unexpected dialog " << w->metaObject()->className();
                w->reject();
                return;
            }
            answer(*d);
        });
    }

private:
    void Tick();

    QTimer timer_;
    std::deque<std::function<void(QDialog*)>> steps_;
};

}  // namespace zt::test
