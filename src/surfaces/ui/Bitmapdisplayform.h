#pragma once
// The window inside the registration dialog that shows a surface map's
// texture with zoom and scroll bars, marks the registration points with
// numbered red crosses, and turns a left click into a new registration point.
// It also moves the points between the map and the dialog's grid.
#include <QImage>
#include <QWidget>

class QScrollBar;
class QTableWidget;

namespace zt {

class TCXSurfaceMap;

class TBitmapDisplayForm : public QWidget {
    Q_OBJECT
public:
    TBitmapDisplayForm(QWidget* owner, TCXSurfaceMap* map, QTableWidget* grid);

    void PointsToGrid();
    bool GridToPoints();
    void DrawImage();
    void UpdateScrollRange();
    void ZoomIn();
    void ZoomOut();
    // Left click at window position (x, y): a new registration point.
    void FormMouseDown(int x, int y);
    // Scroll codes of the bars.
    enum class TScrollCode { LineUp, LineDown, PageUp, PageDown, Position, Top, Bottom, Track, EndScroll };
    void HScrollBarScroll(TScrollCode code, int position);
    void VScrollBarScroll(TScrollCode code, int position);
    // The image point under window position (x, y), limited to the texture.
    void ImagePoint(int x, int y, double* ix, double* iy) const;

    // The picture last drawn (off-screen bitmap, W x H).
    const QImage& Picture() const { return shown_; }
    int MaxHOffset = 0, MaxVOffset = 0;
    float Scale = 1.0f;
    int HOffset = 0, VOffset = 0;
    QScrollBar* HScrollBar = nullptr;
    QScrollBar* VScrollBar = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetBarPositions();
    int ViewWidth() const;
    int ViewHeight() const;

    TCXSurfaceMap* map_;
    QTableWidget* grid_;
    QImage bitmap_;
    QImage shown_;
};

}  // namespace zt
