// The frame's menus, tool bars and status bar, built from their tables.
#include <QAction>
#include <QActionGroup>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <vector>

#include "app/FrameCommands.h"
#include "app/FrameTables.h"
#include "app/MainForm.h"

namespace zt {

namespace {

constexpr const char* kAllowedProperty = "zt_allowed";
// Whether the item's handler has something to run: fixed for the run, so read
// once here rather than at every idle pass.
constexpr const char* kBuiltProperty = "zt_built";

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The button images: a short text on a light face (the pictures are ours to choose).
QIcon GlyphIcon(const char* glyph) {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x50, 0x50, 0x50));
    p.setBrush(QColor(0xF4, 0xF4, 0xF0));
    p.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 3, 3);
    QFont f = p.font();
    f.setPixelSize(std::string_view(glyph).size() > 1 ? 9 : 12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x10, 0x30, 0x70));
    p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, QString::fromLatin1(glyph));
    return QIcon(pm);
}

}  // namespace

QAction* TMainForm::MakeAction(const char* name, const char* handler, const char* hint) {
    auto* a = new QAction(this);
    a->setObjectName(name);
    if (hint) {
        THintParts h = SplitHint(hint);
        a->setToolTip(Text(h.Short));
        a->setStatusTip(Text(h.Long));
    }
    if (handler) {
        connect(a, &QAction::triggered, this, [this, a, handler] {
            // A menu item's check mark is set by its command, never by the click itself.
            if (a->isCheckable() && !a->actionGroup()) a->setChecked(!a->isChecked());
            RunHandler(handler, a);
        });
    }
    a->setProperty(kAllowedProperty, true);
    a->setProperty(kBuiltProperty, handler == nullptr || HandlerBuilt(handler));
    return a;
}

void TMainForm::BuildMenus() {
    QMenu* top = nullptr;
    std::vector<QMenu*> stack;  // open submenus
    auto current = [&]() { return stack.empty() ? top : stack.back(); };
    for (const TMenuEntry& e : MainMenuTable()) {
        switch (e.Kind) {
            case MenuEntryKind::Menu:
                stack.clear();
                top = menuBar()->addMenu(QString::fromLatin1(e.Caption));
                top->setObjectName(e.Name);
                top->menuAction()->setObjectName(e.Name);
                subMenus_[e.Name] = top;
                // Right before a menu opens its state is brought up to date.
                connect(top, &QMenu::aboutToShow, this, &TMainForm::UpdateMenus);
                // A closed menu leaves no hint of its items behind.
                connect(top, &QMenu::aboutToHide, this, [this] { ShowHint(QString()); });
                break;
            case MenuEntryKind::SubMenu: {
                QMenu* sub = current()->addMenu(QString::fromLatin1(e.Caption));
                sub->setObjectName(e.Name);
                sub->menuAction()->setObjectName(e.Name);
                sub->menuAction()->setProperty(kAllowedProperty, true);
                subMenus_[e.Name] = sub;
                connect(sub, &QMenu::aboutToHide, this, [this] { ShowHint(QString()); });
                items_[e.Name] = sub->menuAction();
                stack.push_back(sub);
                break;
            }
            case MenuEntryKind::SubMenuEnd:
                if (!stack.empty()) stack.pop_back();
                break;
            case MenuEntryKind::Separator:
                current()->addSeparator();
                break;
            case MenuEntryKind::Item: {
                QAction* a = MakeAction(e.Name, e.Handler, e.Hint);
                a->setText(QString::fromLatin1(e.Caption));
                a->setCheckable(e.Flags & kCheckable);
                a->setChecked(e.Flags & kChecked);
                if (e.Shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(e.Shortcut)));
                current()->addAction(a);
                items_[e.Name] = a;
                SetItemEnabled(a, !(e.Flags & kDisabled));
                break;
            }
        }
    }
}

void TMainForm::BuildToolBars() {
    auto build = [this](QToolBar* bar, std::span<const TToolButtonDef> table) {
        std::map<int, QActionGroup*> groups;
        for (const TToolButtonDef& b : table) {
            if (!b.Name) {
                bar->addSeparator();
                continue;
            }
            QAction* a = MakeAction(b.Name, b.Handler, b.Hint);
            a->setText(Text(SplitHint(b.Hint).Short));  // no hint, no tool tip
            a->setIcon(GlyphIcon(b.Glyph ? b.Glyph : "?"));
            a->setData(b.Tag);
            if (b.Group > 0) {
                QActionGroup*& g = groups[b.Group];
                if (!g) {
                    g = new QActionGroup(bar);
                    g->setExclusive(true);
                }
                a->setCheckable(true);
                g->addAction(a);
                a->setChecked(b.Down);
            }
            bar->addAction(a);
            if (QWidget* w = bar->widgetForAction(a)) w->setObjectName(b.Name);
            buttons_[b.Name] = a;
            SetItemEnabled(a, true);
        }
    };

    // The frame's icon, drawn like the button images; child windows take it over.
    setWindowIcon(GlyphIcon("Z"));

    toolBar1_ = new QToolBar(this);
    toolBar1_->setObjectName("ToolBar1");
    toolBar1_->setWindowTitle("ToolBar1");
    toolBar1_->setMovable(false);
    toolBar1_->setIconSize(QSize(20, 20));
    build(toolBar1_, ToolBar1Table());
    addToolBar(Qt::TopToolBarArea, toolBar1_);

    toolBar2_ = new QToolBar(this);
    toolBar2_->setObjectName("ToolBar2");
    toolBar2_->setWindowTitle("ToolBar2");
    toolBar2_->setMovable(false);
    toolBar2_->setOrientation(Qt::Vertical);
    toolBar2_->setIconSize(QSize(20, 20));
    toolBar2_->setFixedWidth(29);
    build(toolBar2_, ToolBar2Table());
    addToolBar(Qt::LeftToolBarArea, toolBar2_);
    // Shown only while the view's drawing mode is on.
    toolBar2_->hide();
}

void TMainForm::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    int index = 0;
    for (const char* text : StatusPanelTexts()) {
        auto* panel = new QLabel(QString::fromLatin1(text), bar);
        panel->setObjectName(QString("StatusPanel%1").arg(index++));
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        int width = kStatusPanelWidth;
        if (panels_.size() <= 1) {  // the located point and the view centre: coordinates of any size
            panel->setText(QString::fromStdString(WidestCoordinateReadOut()));
            width = std::max(width, panel->sizeHint().width());
            panel->setText(QString::fromLatin1(text));
        }
        panel->setFixedWidth(width);
        // Clicks reach the bar itself, which passes their x position to the view.
        panel->setAttribute(Qt::WA_TransparentForMouseEvents);
        bar->addWidget(panel);
        panels_.push_back(panel);
        readOuts_[panels_.size() - 1] = panel->text();
    }
    bar->installEventFilter(this);
}

QAction* TMainForm::MenuItem(std::string_view name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

QMenu* TMainForm::SubMenu(std::string_view name) const {
    auto it = subMenus_.find(name);
    return it == subMenus_.end() ? nullptr : it->second;
}

QAction* TMainForm::ToolButton(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

QLabel* TMainForm::StatusPanel(int index) const {
    return index >= 0 && index < static_cast<int>(panels_.size()) ? panels_[index] : nullptr;
}

bool TMainForm::ItemAllowed(std::string_view name) const {
    QAction* a = MenuItem(name);
    if (!a) a = ToolButton(name);
    return a && a->property(kAllowedProperty).toBool();
}

// An item is enabled when the state allows it and its handler has something to run.
void TMainForm::SetItemEnabled(QAction* item, bool on) {
    if (!item) return;
    item->setProperty(kAllowedProperty, on);
    const QVariant built = item->property(kBuiltProperty);
    item->setEnabled(on && (!built.isValid() || built.toBool()));
}

void TMainForm::SetItemEnabled(std::string_view name, bool on) { SetItemEnabled(MenuItem(name), on); }

void TMainForm::SetStatusText(int panel, const std::string& text) {
    if (QLabel* label = StatusPanel(panel)) {
        // A new read-out takes the place of a hint shown in its panel.
        if (panel == kHintPanel) hintShown_ = false;
        readOuts_[static_cast<size_t>(panel)] = QString::fromStdString(text);
        label->setText(readOuts_[static_cast<size_t>(panel)]);
        label->repaint();
    }
}

std::string TMainForm::StatusText(int panel) const {
    return StatusPanel(panel) ? readOuts_[static_cast<size_t>(panel)].toStdString() : std::string();
}

void TMainForm::ShowHint(const QString& hint) {
    QLabel* label = StatusPanel(kHintPanel);
    if (!label) return;
    if (hint.isEmpty()) {
        if (!hintShown_) return;
        hintShown_ = false;
        label->setText(readOuts_[kHintPanel]);
    } else {
        hintShown_ = true;
        label->setText(hint);
    }
}

bool TMainForm::HintShown() const { return hintShown_; }

int TMainForm::StatusPanelAt(int x) const {
    for (size_t i = 0; i < panels_.size(); ++i) {
        const QRect g = panels_[i]->geometry();
        if (panels_[i]->isVisible() && x >= g.left() && x <= g.right()) return static_cast<int>(i);
    }
    return -1;
}

void TMainForm::ShowDrawingToolBar(bool on) { toolBar2_->setVisible(on); }

void TMainForm::SetToolButtonDown(std::string_view name, bool down) {
    if (QAction* a = ToolButton(name)) {
        a->setCheckable(true);
        a->setChecked(down);
    }
}

void TMainForm::SetItemChecked(std::string_view name, bool on) {
    if (QAction* a = MenuItem(name)) a->setChecked(on);
}

}  // namespace zt
