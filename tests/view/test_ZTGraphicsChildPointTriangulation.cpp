// The view's Triangulate Points commands in a real view window (xvfb): the
// dialog's file becomes a new triangulation layer; in-view triangulation
// follows the view's own projection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "datafile/CXFile.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "support/TempDir.h"
#include "support/qt/ModalScript.h"
#include "support/view/ViewFixture.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/PointTriangulation.h"
#include "surfaces/ui/Triangledialog.h"
#include "surfaces/ui/Trianglenewdialog.h"
#include "view/ZTGraphicsChild.h"
#include "graphics/GraphicsLayer.h"

namespace zt {
namespace {

using test::TempDir;

// Answers the modal dialogs the command shows, in order; an unscripted one is
// cancelled and fails the test.
class ModalScript : public test::ModalScript {
public:
    // fill returns true to press OK (the dialog closes only when it allows it), false to cancel.
    template <typename Dialog>
    ModalScript& Then(std::function<bool(Dialog&)> fill) {
        test::ModalScript::Then<Dialog>([fill](Dialog& d) {
            if (!fill(d)) return d.reject();
            d.OKButtonClick();
            if (d.MayClose()) d.accept();
            else d.reject();
        });
        return *this;
    }
};

std::string WriteSquareWithCentre(const std::string& path) {
    TCXFile t;
    EXPECT_TRUE(t.SetFields({TCXFieldDesc::Make("EAST", 'N', 12, 3), TCXFieldDesc::Make("NORTH", 'N', 12, 3),
                             TCXFieldDesc::Make("RL", 'N', 12, 3)}));
    EXPECT_TRUE(t.CreateNamedFile(path));
    const double pts[5][3] = {{0, 0, 0}, {20, 0, 5}, {20, 20, 10}, {0, 20, 5}, {10, 10, 8}};
    for (int r = 0; r < 5; ++r) {
        t.ClearRecord();
        for (int k = 0; k < 3; ++k) t.SetFieldNumber(pts[r][k], k);
        EXPECT_TRUE(t.WriteRecord(r));
    }
    return path;
}

class ViewPointTriangulation : public test::ViewWindowTest {
protected:
    ViewPointTriangulation() {
        view.resize(240, 180);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    TCXTriangulation* Surface(size_t i) {
        return view.LayerList[i]->Kind == lkTriangulation ? static_cast<TCXTriangulation*>(view.LayerList[i]->Layer)
                                                          : nullptr;
    }
};

TEST_F(ViewPointTriangulation, TriangulatePointsOpensTheWrittenFileAsANewLayer) {
    const std::string pts = WriteSquareWithCentre(dir.File("topo.zda"));
    {
        ModalScript script;
        script.Then<TTriangleDlg>([](TTriangleDlg&) { return false; });
        view.TriangulatePoints();
    }
    EXPECT_EQ(view.LayerList.size(), 1u) << "cancelled: nothing is added";

    dialogs.answers = {pts};
    {
        ModalScript script;
        script.Then<TTriangleDlg>([](TTriangleDlg& d) {
            d.CXInButtonClick();
            return true;
        });
        view.TriangulatePoints();
    }
    EXPECT_TRUE(sink.messages.empty());
    ASSERT_EQ(view.LayerList.size(), 2u);
    ASSERT_NE(Surface(0), nullptr);
    EXPECT_STREQ(view.LayerList[0]->FileName, dir.File("topo.ztr").c_str());
    EXPECT_EQ(view.LayerList[0]->Visible, 1);
    EXPECT_EQ(view.LayerList[0]->Pickable, 1);
    EXPECT_TRUE(Surface(0)->IsNew) << "closing the view offers to save it";
    EXPECT_EQ(Surface(0)->GetNumPoints(), 5);
    EXPECT_EQ(Surface(0)->GetNumTriangles(), 4);
    EXPECT_EQ(Surface(0)->GetColour(), 0x0000FF);
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreX, 10.0) << "fitted to the new surface";
}

TEST_F(ViewPointTriangulation, TriangulatePointsNewSeesThePointsThroughTheView) {
    const std::string pts = WriteSquareWithCentre(dir.File("topo.zda"));
    view.SetEastingSection();
    // The projection in force while the dialog is open (the new layer refits the view after).
    const TPickMatrices m = view.PickMatrices();
    dialogs.answers = {pts};
    {
        ModalScript script;
        script.Then<TTriangleNewDlg>([](TTriangleNewDlg& d) {
            d.CXInButtonClick();
            return true;
        });
        view.TriangulatePointsNew();
    }
    EXPECT_TRUE(sink.messages.empty());
    ASSERT_EQ(view.LayerList.size(), 2u);
    TCXTriangulation* s = Surface(0);
    ASSERT_NE(s, nullptr);
    // What the plain rule gives on the window positions the view's own projection gives.
    std::vector<double> wx, wy;
    for (const auto& p : s->Points()) {
        double x = 0, y = 0, z = 0;
        ASSERT_TRUE(m.Project(p.X, p.Y, p.Z, x, y, z));
        wx.push_back(x), wy.push_back(y);
    }
    const std::vector<TTriCorners> expect = WindowTriangles(wx.data(), wy.data(), s->GetNumPoints());
    std::vector<TTriCorners> got;
    for (const auto& t : s->Triangles()) got.push_back({t.P1, t.P2, t.P3});
    EXPECT_TRUE(got == expect);
    EXPECT_FALSE(got.empty());
}

}  // namespace
}  // namespace zt
