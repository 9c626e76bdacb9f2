#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/TempFile.h"
#include "tables/IntervalTables.h"
#include "tables/ui/Compositedialog.h"
#include "tables/ui/TableTools.h"
#include "tables_ui/ToolLauncherTest.h"

namespace zt {
namespace {

using test::ReadRows;
using test::Rows;

// The editor on an assay table of two holes, kept in a test folder as assays.zda.
class IntervalToolLaunchers : public test::ToolLauncherTest {
protected:
    void SetUp() override {
        auto table = std::make_unique<TCXFile>();
        table->SetFields({TCXFieldDesc::Make("HOLEID", 'C', 8, 0, {}, roleHole),
                          TCXFieldDesc::Make("FROM", 'N', 8, 2, "m", roleFrom),
                          TCXFieldDesc::Make("TO", 'N', 8, 2, "m", roleTo), TCXFieldDesc::Make("AU", 'N', 8, 2, "g/t"),
                          TCXFieldDesc::Make("LITH", 'C', 4)});
        table->Header->SetDescription("Assays");
        ASSERT_TRUE(table->CreateWorkingFile(MakeTempFileName()));
        const Rows rows = {{"DH1", "0", "1.5", "4", "OX"}, {"DH1", "1.5", "4", "8", "OX"},
                           {"DH2", "0", "1", "2", "FR"},   {"DH2", "1", "3", "5", "FR"}};
        for (size_t i = 0; i < rows.size(); ++i) {
            table->ClearRecord();
            for (size_t k = 0; k < rows[i].size(); ++k) table->SetFieldText(rows[i][k], int(k));
            ASSERT_TRUE(table->WriteRecord(int(i)));
        }
        OpenEditor(std::move(table), dir.File("assays.zda"));
    }
};

// A 2 m composite from the Tools menu: a new table beside the assays, holding the
// length-weighted means a hand calculation gives; the edited table is unchanged.
TEST_F(IntervalToolLaunchers, ATwoMetreCompositeFromTheToolsMenuIsANewTableOfWeightedMeans) {
    Run("CompositeDownHoleFile1", [&](QWidget* w) {
        auto* dlg = qobject_cast<TCompositeDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->ui.HoleFieldCB->currentText(), "HOLEID");
        EXPECT_EQ(dlg->ui.FromFieldCB->currentText(), "FROM");
        EXPECT_EQ(dlg->ui.ToFieldCB->currentText(), "TO");
        EXPECT_EQ(dlg->ui.CompositeIntervalEdit->text(), "2");
        QTest::mouseClick(dlg->ui.CompositeButton, Qt::LeftButton);
        if (dlg->isVisible()) dlg->reject();
    });
    EXPECT_TRUE(sink.messages.empty());
    // DH1: (4 x 1.5 + 8 x 0.5) / 2 = 5 and 8; DH2: (2 x 1 + 5 x 1) / 2 = 3.5, then
    // 5 x 1 / 2 = 2.5 (the metre below the last sample counts as zero).
    EXPECT_EQ(ReadRows(dir.File("assays_Comp.zda")), (Rows{{"DH1", "0.00", "2.00", "5.00", "0"},
                                                           {"DH1", "2.00", "4.00", "8.00", "0"},
                                                           {"DH2", "0.00", "2.00", "3.50", "0"},
                                                           {"DH2", "2.00", "4.00", "2.50", "0"}}));
    TCXFile out(dir.File("assays_Comp.zda"));
    ASSERT_TRUE(out.IsOpen);
    EXPECT_EQ(out.Header->DescriptionText(), "Assays");
    EXPECT_EQ(entry->File->RecordCount(), 4);
    EXPECT_FALSE(entry->File->GeometryChanged || entry->File->DisplayChanged);
}

}  // namespace
}  // namespace zt
