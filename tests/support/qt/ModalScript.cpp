#include "support/qt/ModalScript.h"

#include <QApplication>

namespace zt::test {

ModalScript::ModalScript() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
}

ModalScript::~ModalScript() {
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " scripted dialog(s) never shown";
}

ModalScript& ModalScript::Then(std::function<void(QDialog*)> step) {
    steps_.push_back(std::move(step));
    return *this;
}

void ModalScript::Tick() {
    auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!w || !w->isVisible()) return;
    if (steps_.empty()) {
        ADD_FAILURE() << "unscripted dialog " << w->metaObject()->className();
        w->reject();
        return;
    }
    auto step = steps_.front();
    steps_.pop_front();
    step(w);
}

}  // namespace zt::test
