#include "support/view/ViewFixture.h"

#include <QTest>

namespace zt::test {

QImage Frame(TZTGraphicsChild& view, int w, int h) {
    view.resize(w, h);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.grabFramebuffer();  // the first frame after the context is made is discarded
    return view.grabFramebuffer();
}

}  // namespace zt::test
