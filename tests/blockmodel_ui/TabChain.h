#pragma once
// The widgets Tab visits from `first`, in order: the focus chain without the
// widgets that take no keyboard focus (labels, frames, group boxes).
#include <QWidget>
#include <vector>

inline std::vector<QWidget*> TabChain(QWidget* first, size_t count) {
    std::vector<QWidget*> out{first};
    for (QWidget* w = first->nextInFocusChain(); w != first && out.size() < count; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) out.push_back(w);
    return out;
}
