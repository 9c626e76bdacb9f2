/*
 * Shows a surface map's texture through a zoomed and scrolled window, and carries registration
 * points between the map and the grid. HOffset and VOffset are the texture column and row at the
 * lower left of the view, and Scale is the number of texture pixels per window pixel. Zooming and
 * scrolling change these values, keep them within MaxHOffset and MaxVOffset, set the bars and call
 * DrawImage. DrawImage composes an off-screen picture, which paintEvent merely copies. Texture row
 * 0 is shown at the bottom, so vertical positions are reversed throughout. After the texture
 * changes size, UpdateScrollRange has to run before the offsets are limited again.
 */
#include "surfaces/ui/Bitmapdisplayform.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

#include "platform/NumberText.h"
#include "surfaces/CXSurfaceMap.h"

namespace zt {

namespace {

// The bars take 13 pixels off each side, which leaves a view of 347 by 187.
constexpr int kClientWidth = 360, kClientHeight = 200, kBar = 13;

QString Cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

// Bar position, 0 to 100, for an offset. Offset 75 of 300 gives 25 on the horizontal bar but 75 on
// the vertical one, whose top stands for the largest offset. The first test avoids dividing by
// zero when the whole texture fits.
int Percent(int offset, int largest, bool vertical) {
    if (largest <= 0) return 0;
    const double p = vertical ? double(largest - offset) / largest * 100.0 : double(offset) / largest * 100.0;
    return static_cast<int>(p);
}

}  // namespace

// The map and the grid are kept as plain pointers and not owned, so both must outlive their use
// here.
TBitmapDisplayForm::TBitmapDisplayForm(QWidget* owner, TCXSurfaceMap* map, QTableWidget* grid)
    : QWidget(owner), map_(map), grid_(grid) {
    setGeometry(16, 175, kClientWidth, kClientHeight);
    setCursor(Qt::CrossCursor);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    HScrollBar = new QScrollBar(Qt::Horizontal, this);
    HScrollBar->setGeometry(0, kClientHeight - kBar, kClientWidth - kBar, kBar);
    VScrollBar = new QScrollBar(Qt::Vertical, this);
    VScrollBar->setGeometry(kClientWidth - kBar, 0, kBar, kClientHeight - kBar);
    for (QScrollBar* bar : {HScrollBar, VScrollBar}) {
        // The bars count in percent of the largest offset, so their range stays the same whatever
        // the texture size or zoom.
        bar->setRange(0, 100);
        bar->setPageStep(10);
    }
    // VOffset starts at 0, the bottom of the texture, which the vertical bar shows as 100.
    VScrollBar->setValue(100);
    bitmap_ = QImage(kClientWidth - kBar + 1, kClientHeight - kBar + 1, QImage::Format_RGB32);
    bitmap_.fill(Qt::white);
    shown_ = bitmap_;
    auto hook = [this](QScrollBar* bar, bool vertical) {
        // Qt emits actionTriggered after moving the slider position but before the value follows.
        // The handler can therefore replace Qt's own step through SetBarPositions.
        connect(bar, &QScrollBar::actionTriggered, this, [this, bar, vertical](int action) {
            TScrollCode code;
            switch (action) {
                case QAbstractSlider::SliderSingleStepSub: code = TScrollCode::LineUp; break;
                case QAbstractSlider::SliderSingleStepAdd: code = TScrollCode::LineDown; break;
                case QAbstractSlider::SliderPageStepSub: code = TScrollCode::PageUp; break;
                case QAbstractSlider::SliderPageStepAdd: code = TScrollCode::PageDown; break;
                case QAbstractSlider::SliderToMinimum: code = TScrollCode::Top; break;
                case QAbstractSlider::SliderToMaximum: code = TScrollCode::Bottom; break;
                // Slider moves end here. These include drags and the moves SetBarPositions itself
                // causes, which would otherwise run the scroll handlers again.
                default: return;
            }
            if (vertical)
                VScrollBarScroll(code, bar->sliderPosition());
            else
                HScrollBarScroll(code, bar->sliderPosition());
        });
        // A drag takes effect only on release, when the final position is read.
        connect(bar, &QScrollBar::sliderReleased, this, [this, bar, vertical] {
            if (vertical)
                VScrollBarScroll(TScrollCode::Position, bar->sliderPosition());
            else
                HScrollBarScroll(TScrollCode::Position, bar->sliderPosition());
        });
    };
    hook(HScrollBar, false);
    hook(VScrollBar, true);
}

int TBitmapDisplayForm::ViewWidth() const { return kClientWidth - kBar; }
int TBitmapDisplayForm::ViewHeight() const { return kClientHeight - kBar; }

void TBitmapDisplayForm::PointsToGrid() {
    if (!grid_ || !map_ || map_->RegistrationPoints.empty()) return;
    // Filling the grid is no edit of it.
    const QSignalBlocker quiet(grid_);
    const int n = static_cast<int>(map_->RegistrationPoints.size());
    // Row 0 holds the headings, so point k, counted from 0, goes to row k + 1 and shows that
    // number.
    grid_->setRowCount(n + 1);
    for (int k = 0; k < n; ++k) {
        const TRegistrationPoint& p = map_->RegistrationPoints[static_cast<size_t>(k)];
        SetCell(grid_, k + 1, 0, QString::number(k + 1));
        const char(*texts[5])[TRegistrationPoint::kTextSize] = {&p.PixelX, &p.PixelY, &p.Easting, &p.Northing,
                                                                &p.RL};
        for (int c = 0; c < 5; ++c)
            SetCell(grid_, k + 1, c + 1, QString::fromStdString(TRegistrationPoint::Text(*texts[c])));
    }
}

// Replaces the map's whole point list with the grid's rows. When it returns false the points are
// left as they were.
bool TBitmapDisplayForm::GridToPoints() {
    if (!grid_ || grid_->rowCount() < 2 || !map_) return false;
    map_->RegistrationPoints.clear();
    // A single row without an X text stands for no points at all. With more rows even a blank one
    // becomes a point, which keeps grid numbers and point numbers equal.
    if (grid_->rowCount() == 2 && Cell(grid_, 1, 1).trimmed().isEmpty()) return true;
    for (int row = 1; row < grid_->rowCount(); ++row) {
        TRegistrationPoint p;
        char(*texts[5])[TRegistrationPoint::kTextSize] = {&p.PixelX, &p.PixelY, &p.Easting, &p.Northing, &p.RL};
        for (int c = 0; c < 5; ++c) TRegistrationPoint::SetText(*texts[c], Cell(grid_, row, c + 1).toStdString());
        map_->RegistrationPoints.push_back(p);
    }
    return true;
}

void TBitmapDisplayForm::DrawImage() {
    // Without pixels the last picture stays and is only repainted.
    if (!map_ || map_->Pixels.empty()) {
        update();
        return;
    }
    const int W = bitmap_.width(), H = bitmap_.height();
    const int tw = map_->Header->TextureWidth, th = map_->Header->TextureHeight;
    const int64_t size = static_cast<int64_t>(map_->Pixels.size());
    const uint8_t* px = map_->Pixels.data();
    for (int i = 0; i <= H - 2; ++i) {
        const int r = static_cast<int>(VOffset + (H - i - 2) * Scale);
        if (r < 0 || r >= th) continue;
        auto* line = reinterpret_cast<QRgb*>(bitmap_.scanLine(i));
        for (int j = 0; j <= W - 2; ++j) {
            const int c = static_cast<int>(HOffset + j * Scale);
            if (c < 0 || c >= tw) continue;
            const int64_t at = (int64_t(tw) * r + c) * 4;
            // Three bytes are read from here, so the last one, at + 2, must lie inside the pixels
            // even if the header promises more than there are.
            if (at >= size - 2) continue;
            line[j] = qRgb(px[at], px[at + 1], px[at + 2]);
        }
    }
    if (!map_->RegistrationPoints.empty()) {
        QPainter p(&bitmap_);
        p.setPen(Qt::red);
        for (size_t k = 0; k < map_->RegistrationPoints.size(); ++k) {
            const TRegistrationPoint& rp = map_->RegistrationPoints[k];
            double x = 0, y = 0;
            // A point whose pixel texts don't parse gets no cross, but the others keep their
            // numbers because k still counts it.
            if (!ParseDouble(TRegistrationPoint::Text(rp.PixelX), x) ||
                !ParseDouble(TRegistrationPoint::Text(rp.PixelY), y))
                continue;
            // Reverses the mapping used for the pixels: with H = 188, Scale 1 and no offset, y = 0
            // gives 186, the line that shows row 0.
            const int sx = static_cast<int>((x - HOffset) / Scale + 0.5);
            const int sy = static_cast<int>(H - (y - VOffset) / Scale - 1.5);
            p.drawLine(sx - 5, sy, sx + 5, sy);
            p.drawLine(sx, sy - 5, sx, sy + 5);
            p.drawText(sx + 6, sy, QString::number(k + 1));
        }
    }
    // The finished picture is handed over before the drawing bitmap is whitened for the next call.
    // QImage detaches on the fill, so shown_ keeps its content.
    shown_ = bitmap_;
    bitmap_.fill(Qt::white);
    update();
}

void TBitmapDisplayForm::UpdateScrollRange() {
    if (!map_) return;
    // The 20 pixels let the view run slightly past the far edge. A 1024 wide texture at Scale 1
    // gives 1024 - 327 + 0.5, so 697; a texture that fits gives 0.
    MaxHOffset = std::max(
        0, static_cast<int>(map_->Header->TextureWidth - (ViewWidth() - 20) * Scale + 0.5));
    MaxVOffset = std::max(
        0, static_cast<int>(map_->Header->TextureHeight - (ViewHeight() - 20) * Scale + 0.5));
}

void TBitmapDisplayForm::SetBarPositions() {
    HScrollBar->setSliderPosition(Percent(HOffset, MaxHOffset, false));
    VScrollBar->setSliderPosition(Percent(VOffset, MaxVOffset, true));
}

// Keeps the texture point at the middle of the view in place. From HOffset 100 at Scale 1, cx is
// 274; at Scale 0.5 the new offset is 187.
void TBitmapDisplayForm::ZoomIn() {
    const int cx = static_cast<int>(ViewWidth() * Scale * 0.5 + HOffset + 0.5);
    const int cy = static_cast<int>(ViewHeight() * Scale * 0.5 + VOffset + 0.5);
    // Halving from 1 reaches 0.0625 and then stops at 0.05; zooming out from there gives 0.1.
    Scale = std::max(0.05f, Scale * 0.5f);
    UpdateScrollRange();
    HOffset = std::clamp(static_cast<int>(cx - ViewWidth() * Scale * 0.5 + 0.5), 0, MaxHOffset);
    VOffset = std::clamp(static_cast<int>(cy - ViewHeight() * Scale * 0.5 + 0.5), 0, MaxVOffset);
    SetBarPositions();
    DrawImage();
}

void TBitmapDisplayForm::ZoomOut() {
    const int cx = static_cast<int>(ViewWidth() * Scale * 0.5 + HOffset + 0.5);
    const int cy = static_cast<int>(ViewHeight() * Scale * 0.5 + VOffset + 0.5);
    Scale = std::min(16.0f, Scale * 2.0f);
    // The limits depend on Scale, so they must be renewed between changing it and clamping the
    // offsets.
    UpdateScrollRange();
    HOffset = std::clamp(static_cast<int>(cx - ViewWidth() * Scale * 0.5 + 0.5), 0, MaxHOffset);
    VOffset = std::clamp(static_cast<int>(cy - ViewHeight() * Scale * 0.5 + 0.5), 0, MaxVOffset);
    SetBarPositions();
    DrawImage();
}

void TBitmapDisplayForm::HScrollBarScroll(TScrollCode code, int position) {
    // About 20 window pixels at any zoom. Even at Scale 0.05 the step is 1.005 texture pixels, so
    // truncating to int doesn't lose it.
    const double line = 20.1 * Scale;
    double off = HOffset;
    switch (code) {
        case TScrollCode::LineUp: off -= line; break;
        case TScrollCode::LineDown: off += line; break;
        case TScrollCode::PageUp: off += -(kClientWidth * Scale) + 20; break;
        case TScrollCode::PageDown: off += kClientWidth * Scale - 20; break;
        case TScrollCode::Position: off = position * 0.01 * MaxHOffset; break;
        case TScrollCode::Top: off = 0; break;
        case TScrollCode::Bottom: off = MaxHOffset; break;
        default: return;
    }
    HOffset = std::clamp(static_cast<int>(off), 0, MaxHOffset);
    SetBarPositions();
    DrawImage();
}

// Signs are opposite to the horizontal handler: moving the bar up means a larger VOffset, because
// higher texture rows are shown further up.
void TBitmapDisplayForm::VScrollBarScroll(TScrollCode code, int position) {
    const double line = 20.1 * Scale;
    double off = VOffset;
    switch (code) {
        case TScrollCode::LineUp: off += line; break;
        case TScrollCode::LineDown: off -= line; break;
        case TScrollCode::PageUp: off += ViewHeight() * Scale + 20; break;
        case TScrollCode::PageDown: off -= ViewHeight() * Scale + 20; break;
        // With MaxVOffset 400, position 25 gives 300 and position 100 gives 0.
        case TScrollCode::Position: off = MaxVOffset - position * 0.01 * MaxVOffset; break;
        case TScrollCode::Top: off = MaxVOffset; break;
        case TScrollCode::Bottom: off = 0; break;
        default: return;
    }
    VOffset = std::clamp(static_cast<int>(off), 0, MaxVOffset);
    SetBarPositions();
    DrawImage();
}

// Matches DrawImage together with the one pixel shift in paintEvent: in a picture 188 high, window
// y = 185 gives VOffset itself. Horizontally, x = 10 with HOffset 100 and Scale 2 gives 120.
void TBitmapDisplayForm::ImagePoint(int x, int y, double* ix, double* iy) const {
    const double tw = map_ ? map_->Header->TextureWidth : 0, th = map_ ? map_->Header->TextureHeight : 0;
    *ix = std::clamp(HOffset + x * double(Scale), 0.0, tw);
    *iy = std::clamp(VOffset + (bitmap_.height() - y - 3) * double(Scale), 0.0, th);
}

void TBitmapDisplayForm::FormMouseDown(int x, int y) {
    if (!map_) return;
    double ix = 0, iy = 0;
    ImagePoint(x, y, &ix, &iy);
    TRegistrationPoint p;
    TRegistrationPoint::SetText(p.PixelX, FormatFixed(ix, 2));
    TRegistrationPoint::SetText(p.PixelY, FormatFixed(iy, 2));
    map_->RegistrationPoints.push_back(p);
    // The point goes to the map first and the grid is refilled from there. PointsToGrid blocks the
    // grid's signals, so this isn't taken for a user's edit.
    PointsToGrid();
    DrawImage();
}

void TBitmapDisplayForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    FormMouseDown(at.x(), at.y());
}

void TBitmapDisplayForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Drawn one pixel up, so picture line i appears at window line i - 1; ImagePoint allows for
    // this with its 3.
    p.drawImage(0, -1, shown_);
}

void TBitmapDisplayForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

}  // namespace zt
