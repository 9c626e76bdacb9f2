#include "platform/qt/FitToTexts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>

namespace zt {

namespace {

constexpr int kMargin = 4;  // kept between a grown child and its container's edge

// Width the widget's text needs (0: no text to fit).
int NeededWidth(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull()) return 0;
        return l->sizeHint().width();
    }
    if (const auto* p = qobject_cast<const QPushButton*>(w)) {
        if (p->text().isEmpty()) return 0;
        return p->fontMetrics().horizontalAdvance(QString(p->text()).remove('&')) + 8;
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const auto* b = static_cast<const QAbstractButton*>(w);
        return b->text().isEmpty() ? 0 : b->sizeHint().width();
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty()) return 0;
        return g->fontMetrics().horizontalAdvance(QString(g->title()).remove('&')) + 16;
    }
    return 0;
}

QList<QWidget*> ChildWidgets(QWidget* parent) {
    return parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

// Widens w by grow and moves the siblings to its right that share its rows along.
void Widen(QWidget* w, int grow) {
    const QRect old = w->geometry();
    for (QWidget* s : ChildWidgets(w->parentWidget())) {
        if (s == w || s->isWindow()) continue;
        const QRect g = s->geometry();
        const bool sameRows = g.top() <= old.bottom() && g.bottom() >= old.top();
        if (sameRows && g.left() >= old.right() - 1) s->move(g.left() + grow, g.top());
    }
    w->resize(old.width() + grow, old.height());
}

// Grows parent so that every child lies inside it with a margin.
bool HoldChildren(QWidget* parent) {
    int right = 0;
    for (QWidget* c : ChildWidgets(parent))
        if (!c->isWindow() && !c->isHidden()) right = std::max(right, c->geometry().right() + 1 + kMargin);
    if (right <= parent->width()) return false;
    if (parent->isWindow()) {
        const QSize grown(right, parent->height());
        if (parent->minimumSize() == parent->maximumSize())
            parent->setFixedSize(grown);  // a form whose size was fixed before its texts changed
        else
            parent->resize(grown);
    }
    else
        Widen(parent, right - parent->width());
    return true;
}

bool FitOnce(QWidget* container) {
    bool changed = false;
    for (QWidget* c : ChildWidgets(container)) {
        if (c->isWindow()) continue;
        changed = FitOnce(c) || changed;
        const int need = NeededWidth(c);
        if (need > c->width()) {
            Widen(c, need - c->width());
            changed = true;
        }
    }
    // Only what was widened or moved can stand out: a container whose children fit
    // as drawn keeps its size.
    if (changed) HoldChildren(container);
    return changed;
}

// Grows a form too narrow for its title, keeping its controls centred in it.
void FitTitle(QWidget* form) {
    if (!form->isWindow() || form->windowTitle().isEmpty()) return;
    const int grow = TitleBarWidth(form->windowTitle()) - form->width();
    if (grow <= 0) return;
    for (QWidget* c : ChildWidgets(form))
        if (!c->isWindow()) c->move(c->x() + grow / 2, c->y());
    const QSize grown(form->width() + grow, form->height());
    if (form->minimumSize() == form->maximumSize())
        form->setFixedSize(grown);
    else
        form->resize(grown);
}

// Grows its form again whenever the form's title changes after it was fitted.
class TitleWatch : public QObject {
public:
    static constexpr const char* kName = "TitleWatch";
    explicit TitleWatch(QWidget* form) : QObject(form) {
        setObjectName(kName);
        form->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange) FitTitle(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

int TitleBarWidth(const QString& title) {
    return QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont)).horizontalAdvance(title) +
           kTitleBarAllowance;
}

void FitToTexts(QWidget* form) {
    if (!form) return;
    form->ensurePolished();
    for (QWidget* w : form->findChildren<QWidget*>()) w->ensurePolished();
    // Each pass settles one level of growth; a form is a few levels deep.
    for (int pass = 0; pass < 8 && FitOnce(form); ++pass) {
    }
    FitTitle(form);
    if (form->isWindow() && !form->findChild<QObject*>(TitleWatch::kName, Qt::FindDirectChildrenOnly))
        new TitleWatch(form);
}

}  // namespace zt
