// Window / Layer Manager on the frame's view, under X: the view follows every
// change while the manager is still open, and the list stays as left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "platform/Messages.h"
#include "view/LayerList.h"
#include "view/ui/ListFilesDlg.h"
#include "view/MainFormFixture.h"
#include "view/ZTGraphicsChild.h"
#include "graphics/GraphicsLayer.h"

namespace zt {
namespace {

constexpr int32_t kRed = 0x000000FF;   // 0x00BBGGRR
constexpr int32_t kBlue = 0x00FF0000;

// A graphics layer of one polyline along the same path whatever its colour,
// so that where two overlap one layer's colour shows: the one drawn first (at
// equal depth the later fragments fail the depth test).
TLayerRecord* AddLine(TZTGraphicsChild& view, int32_t colour, const std::string& path) {
    auto* layer = new TGraphicsLayer();
    TCXGraphicsPoint o;
    o.Kind = fmPolyline;
    o.Style2.Colour = colour;
    // Corner to corner across the extent, then back along its top.
    std::vector<TCXPoint> pts(3);
    pts[1].x = 1000;
    pts[1].y = 500;
    pts[2].y = 500;
    layer->AddObject(o, pts);
    auto record = std::make_unique<TLayerRecord>();
    record->Kind = lkGraphicsLayer;
    record->Layer = layer;
    record->SetFileName(path);
    TLayerRecord* r = record.get();
    view.InsertLayer(std::move(record));
    return r;
}

struct Colours {
    int red = 0, blue = 0;
};
Colours Count(const QImage& image) {
    Colours c;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90) ++c.red;
            if (qBlue(p) > 180 && qGreen(p) < 90 && qRed(p) < 90) ++c.blue;
        }
    return c;
}

class LayerManagerOnTheView : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings("Pavorin", "Zentara").clear();
        ASSERT_NO_FATAL_FAILURE(test::ShowFrame(form));
        view = form.FindGraphicsChild();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        QObject::connect(view, &QOpenGLWidget::frameSwapped, [this] { ++frames; });
    }

    // Runs Window / Layer Manager; step works on the open dialog, which is
    // closed with OK afterwards.
    void WithManager(const std::function<void(TListFilesDlg&)>& step) {
        bool ran = false;
        std::function<void()> answer;
        answer = [&] {
            auto* d = qobject_cast<TListFilesDlg*>(QApplication::activeModalWidget());
            if (d == nullptr) return QTimer::singleShot(5, answer);
            ran = true;
            step(*d);
            d->accept();
        };
        QTimer::singleShot(0, answer);
        form.RunHandler("LayerManager1Click");
        EXPECT_TRUE(ran);
    }

    static void Click(TListFilesDlg& d, int row, int column) {
        QTableWidget* g = d.ui.DrawGrid;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                          g->visualItemRect(g->item(row - 1, column)).center());
    }

    // Waits until the view has swapped no frame for a while: what was due is drawn.
    void Settle() {
        int seen = -1;
        while (seen != frames) {
            seen = frames;
            QTest::qWait(150);
        }
    }
    // True once the view has swapped a frame since `since`.
    bool NewFrameSince(int since) {
        QElapsedTimer t;
        t.start();
        while (frames <= since && t.elapsed() < 3000) QTest::qWait(10);
        return frames > since;
    }

    RecordingMessageSink sink;
    ScopedMessageSink guard{&sink};
    TMainForm form;
    TZTGraphicsChild* view = nullptr;
    int frames = 0;
};

TEST_F(LayerManagerOnTheView, TheViewFollowsReorderAndVisibilityWhileTheManagerIsOpen) {
    AddLine(*view, kRed, "/data/red.zgr");
    view->SetPlanView();
    view->FitViewToFirstLayer();
    AddLine(*view, kBlue, "/data/blue.zgr");
    const Colours first = Count(view->grabFramebuffer());
    ASSERT_GT(first.red, 100);  // red, first in the list, is drawn first
    ASSERT_LT(first.blue, first.red / 4);

    WithManager([&](TListFilesDlg& d) {
        ASSERT_EQ(d.ui.DrawGrid->rowCount(), 3);
        EXPECT_EQ(d.ui.DrawGrid->item(1, 1)->text(), "blue.zgr");
        EXPECT_EQ(d.ui.DrawGrid->item(2, 1)->text(), "red.zgr");

        // Red moves up, past blue: the view draws blue first now, at once.
        d.SetCurrentRow(3);
        Settle();
        int before = frames;
        QTest::mouseClick(d.ui.UpButton, Qt::LeftButton);
        ASSERT_TRUE(NewFrameSince(before));
        const Colours up = Count(view->grabFramebuffer());
        EXPECT_GT(up.blue, 100);
        EXPECT_LT(up.red, up.blue / 4);

        // Blue (now the bottom row) hidden: red shows again.
        Settle();
        before = frames;
        Click(d, 3, 2);
        ASSERT_TRUE(NewFrameSince(before));
        const Colours hidden = Count(view->grabFramebuffer());
        EXPECT_EQ(hidden.blue, 0);
        EXPECT_GT(hidden.red, 100);
    });

    // The list stays as the manager left it.
    const TLayerRecords& records = view->Layers().Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(std::string(records[0]->FileName), "/data/blue.zgr");
    EXPECT_EQ(std::string(records[1]->FileName), "/data/red.zgr");
    EXPECT_EQ(records[0]->Visible, 0);
    EXPECT_EQ(records[1]->Visible, 1);
    EXPECT_EQ(records[2]->Layer, view->DefaultGraphicsLayer);
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace zt
