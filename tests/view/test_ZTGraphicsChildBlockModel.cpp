// The view's block model commands, driven with scripted dialogs, file dialogs
// and message answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QShortcut>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "blockmodel/BlockMem.h"
#include "blockmodel/BlockModelTestUtil.h"
#include "blockmodel/ColourStretchFile.h"
#include "blockmodel/SampleTable.h"
#include "blockmodel/ui/Colourtypedialog.h"
#include "blockmodel/ui/Generate3dblockmodeldlg.h"
#include "blockmodel/ui/Importmeshfiledlg.h"
#include "blockmodel/ui/Setclipvaluesdlg.h"
#include "blockmodel/ui/Trimdialog.h"
#include "blockmodel/ui/Ubcexportdlg.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/qt/DialogHelp.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempDir.h"
#include "support/qt/CountPixels.h"
#include "support/qt/ModalScript.h"
#include "support/view/ViewFixture.h"
#include "view/ui/Selectfiledialog.h"
#include "view/ui/Setslicewidth.h"
#include "view/ZTGraphicsChild.h"

namespace zt {
namespace {

using test::MakeModel;
using test::PagedValues;
using test::TempDir;

// Answers the modal dialogs the command shows, in order: each step fills the
// dialog and says whether it is confirmed (OK) or cancelled. A dialog that is
// not of the scripted class, or one more than scripted, is cancelled and fails
// the test.
class ModalScript : public test::ModalScript {
public:
    template <typename Dialog>
    ModalScript& Then(std::function<bool(Dialog&)> fill) {
        test::ModalScript::Then<Dialog>([fill](Dialog& d) {
            if (fill(d))
                d.accept();
            else
                d.reject();
        });
        return *this;
    }
};

class BlockModelCommands : public ::testing::Test {
protected:
    BlockModelCommands() : guard_(&sink) {}

    // A model of nx x ny x nz unit blocks holding values (block order) as a
    // layer of the view, listed under path and selected.
    TCXBlockMem* AddModel(int nx, int ny, int nz, std::vector<float> values, const std::string& path) {
        if (values.empty())
            for (int i = 0; i < nx * ny * nz; ++i) values.push_back(static_cast<float>(i + 1));
        std::unique_ptr<TCXBlockMem> m = MakeModel(nx, ny, nz, values);
        m->CalcStatistics();
        m->ApplyColourScheme();
        m->FileName = path;
        m->Modified = false;
        TCXBlockMem* raw = m.get();
        auto record = std::make_unique<TLayerRecord>();
        record->Kind = lkBlockModel;
        record->Layer = m.release();
        record->SetFileName(path);
        view.InsertLayer(std::move(record));
        view.ValidateSelectedBlockModel();
        sink.Clear();
        return raw;
    }
    TLayerRecord& RecordOf(const TCXBlockMem* m) {
        for (auto& r : view.LayerList)
            if (r->Layer == m) return *r;
        throw std::logic_error("model not listed");
    }
    RecordingProgress& Progress() { return dynamic_cast<RecordingProgress&>(*view.ProgressForm); }

    RecordingMessageSink sink;
    ScopedMessageSink guard_;
    TZTGraphicsChild view;
    TempDir dir;
};

TEST_F(BlockModelCommands, WithoutAModelTheSelectionStepSpeaksAndNothingChanges) {
    using Command = void (TZTGraphicsChild::*)();
    for (Command c : {&TZTGraphicsChild::SetModelBlockMode, &TZTGraphicsChild::SetModelCutoffMode,
                      &TZTGraphicsChild::SetModelSectionMode, &TZTGraphicsChild::SetLinearStretch,
                      &TZTGraphicsChild::SetEqualAreaStretch, &TZTGraphicsChild::SetLogLinearStretch,
                      &TZTGraphicsChild::SetModelCutoff, &TZTGraphicsChild::SetModelClipValues,
                      &TZTGraphicsChild::SetModelSliceWidth, &TZTGraphicsChild::SetInternalColourArray,
                      &TZTGraphicsChild::SetExternalColourArray, &TZTGraphicsChild::TrimModel,
                      &TZTGraphicsChild::ExportTrimmedModel, &TZTGraphicsChild::InvertModelValues,
                      &TZTGraphicsChild::SetSelectedModel, &TZTGraphicsChild::ExportBlockModelToUBC,
                      &TZTGraphicsChild::SetModelContourMode, &TZTGraphicsChild::SetModelContourParams,
                      &TZTGraphicsChild::ModelGrowMode}) {
        sink.Clear();
        (view.*c)();  // no dialog may come up: ModalScript is not running
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{"No Block Models Loaded"});
    }
    // Faces and slices act on the selected model only: with none they do nothing.
    sink.Clear();
    view.ShowTopFace();
    view.SliceForward();
    view.SliceBackward();
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(view.LayerList.size(), 1u);
}

TEST_F(BlockModelCommands, DisplayModeAndStretchCommandsActOnTheOnlyModel) {
    TCXBlockMem* m = AddModel(3, 3, 3, {}, dir.File("ore.zbm"));
    struct Case {
        void (TZTGraphicsChild::*command)();
        uint8_t display, stretch;
    };
    const Case cases[] = {
        {&TZTGraphicsChild::SetModelCutoffMode, dmCutoff, smLinear},
        {&TZTGraphicsChild::SetModelSectionMode, dmSection, smLinear},
        {&TZTGraphicsChild::SetModelContourMode, dmContour, smLinear},
        {&TZTGraphicsChild::SetModelBlockMode, dmBlock, smLinear},
        {&TZTGraphicsChild::SetEqualAreaStretch, dmBlock, smEqualArea},
        {&TZTGraphicsChild::SetLogLinearStretch, dmBlock, smLogLinear},
        {&TZTGraphicsChild::SetLinearStretch, dmBlock, smLinear},
    };
    for (const Case& c : cases) {
        m->Modified = false;
        (view.*c.command)();
        EXPECT_EQ(m->GetDisplayMode(), c.display);
        EXPECT_EQ(m->GetStretchMode(), c.stretch);
        EXPECT_TRUE(m->Modified);
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(BlockModelCommands, WithTwoModelsTheUserPicksOne) {
    TCXBlockMem* a = AddModel(2, 2, 2, {}, dir.File("a.zbm"));
    TCXBlockMem* b = AddModel(2, 2, 2, {}, dir.File("b.zbm"));
    ASSERT_EQ(view.SelectedBlockModel, a);
    auto pickSecond = [](const char* caption) {
        return [caption](TSelectZTFileDlg& d) {
            EXPECT_EQ(d.windowTitle().toStdString(), caption);
            EXPECT_EQ(d.ui.SelectButton->text(), "Select File");
            EXPECT_EQ(d.ui.FileListBox->selectionMode(), QAbstractItemView::SingleSelection);
            d.ui.FileListBox->setCurrentRow(1);
            d.SelectButtonClick();
            return true;
        };
    };
    {
        ModalScript script;
        script.Then<TSelectZTFileDlg>(pickSecond("Select a Block Model File"));
        view.SetModelCutoffMode();
    }
    EXPECT_EQ(b->GetDisplayMode(), dmCutoff);
    EXPECT_EQ(a->GetDisplayMode(), dmBlock);
    EXPECT_EQ(view.SelectedBlockModel, a);

    {
        ModalScript script;
        script.Then<TSelectZTFileDlg>(pickSecond("Select a Block Model To Set As Selected"));
        script.Then<TSelectZTFileDlg>([](TSelectZTFileDlg& d) {
            d.ui.FileListBox->setCurrentRow(0);
            return false;  // cancelled: the selection stays
        });
        view.SetSelectedModel();
        EXPECT_EQ(view.SelectedBlockModel, b);
        EXPECT_EQ(view.windowTitle(), "b.zbm");
        view.SetSelectedModel();
    }
    EXPECT_EQ(view.SelectedBlockModel, b);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(BlockModelCommands, CutoffTakesANumberAndKeepsTheOldValueOtherwise) {
    TCXBlockMem* m = AddModel(3, 3, 3, {}, dir.File("ore.zbm"));
    m->SetCutoff(1.5f);
    m->Modified = false;
    ModalScript script;
    TSliceWidthParams shown;
    int help = 0;
    qsizetype shortcuts = 0;
    script
        .Then<TSetSliceWidthDialog>([&](TSetSliceWidthDialog& d) {
            shown = d.Params();
            help = HelpContextOf(&d);
            shortcuts = d.findChildren<QShortcut*>().size();  // one F1 key, not two
            d.ui.SliceWidthEdit->setText("12.25");
            return true;
        })
        .Then<TSetSliceWidthDialog>([](TSetSliceWidthDialog& d) {
            d.ui.SliceWidthEdit->setText("twelve");
            return true;
        })
        .Then<TSetSliceWidthDialog>([](TSetSliceWidthDialog& d) {
            d.ui.SliceWidthEdit->setText("nan");
            return true;
        })
        .Then<TSetSliceWidthDialog>([](TSetSliceWidthDialog& d) {
            d.ui.SliceWidthEdit->setText("3");
            return false;
        });
    view.SetModelCutoff();
    EXPECT_EQ(shown.Caption, "Set Block Cutoff Value");
    EXPECT_EQ(shown.LabelText, "Set Block Cutoff:");
    EXPECT_EQ(shown.ValueText, "1.5000");
    EXPECT_EQ(help, 1240);
    EXPECT_EQ(shortcuts, 1);
    EXPECT_FLOAT_EQ(m->GetCutoff(), 12.25f);

    view.SetModelCutoff();
    EXPECT_FLOAT_EQ(m->GetCutoff(), 12.25f);
    view.SetModelCutoff();
    EXPECT_FLOAT_EQ(m->GetCutoff(), 12.25f);

    m->Modified = false;
    view.SetModelCutoff();  // cancelled
    EXPECT_FLOAT_EQ(m->GetCutoff(), 12.25f);
    EXPECT_FALSE(m->Modified);
}

TEST_F(BlockModelCommands, ClipValuesStayInsideTheDataRange) {
    TCXBlockMem* m = AddModel(3, 3, 3, {}, dir.File("ore.zbm"));  // values 1 .. 27
    ASSERT_FLOAT_EQ(m->GetDataMin(), 1.0f);
    ASSERT_FLOAT_EQ(m->GetDataMax(), 27.0f);
    struct Case {
        const char *min, *max;
        float clipMin, clipMax;
    };
    const Case cases[] = {
        {"5", "20", 5, 20},     {"-3", "20", 1, 20},   // below the data: the data minimum
        {"5", "99", 5, 27},     {"20", "5", 1, 27},    // crossed inside the range: the data range
        {"30", "0", 1, 27},     {"abc", "20", 2, 26},  // one not a number: both clip values kept
        {" 7.5 ", "8", 7.5, 8}, {"nan", "20", 2, 26}, {"5", "inf", 2, 26},  // not finite: not a number here
        {"5", "1e39", 2, 26},                                               // beyond float range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.min) + " " + c.max);
        m->SetClipValues(2.0f, 26.0f);
        TClipValueParams shown;
        {
            ModalScript script;
            script.Then<TMinMaxValueForm>([&](TMinMaxValueForm& d) {
                shown = d.Params();
                d.ui.MinimumValueEdit->setText(c.min);
                d.ui.MaximumValueEdit->setText(c.max);
                return true;
            });
            view.SetModelClipValues();
        }
        EXPECT_EQ(shown.MinimumText, "2.0000");
        EXPECT_EQ(shown.MaximumText, "26.0000");
        EXPECT_EQ(shown.DataMinimumText, "1");
        EXPECT_EQ(shown.DataMaximumText, "27");
        EXPECT_FLOAT_EQ(m->GetClipMin(), c.clipMin);
        EXPECT_FLOAT_EQ(m->GetClipMax(), c.clipMax);
    }
    // Cancel, after Reset too, leaves the clip range.
    m->SetClipValues(2.0f, 26.0f);
    ModalScript script;
    script.Then<TMinMaxValueForm>([](TMinMaxValueForm& d) {
        d.ResetButtonClick();
        return false;
    });
    view.SetModelClipValues();
    EXPECT_FLOAT_EQ(m->GetClipMin(), 2.0f);
    EXPECT_FLOAT_EQ(m->GetClipMax(), 26.0f);
}

TEST_F(BlockModelCommands, SliceWidthMustBePositiveAndIsStoredEvenOnCancel) {
    TCXBlockMem* m = AddModel(2, 2, 2, {}, dir.File("ore.zbm"));
    struct Case {
        const char* typed;
        bool ok;
        float width;
    };
    for (Case c : {Case{"25", true, 25}, Case{"0", true, 10}, Case{"-4", true, 10}, Case{"wide", true, 10},
                   Case{"inf", true, 10}, Case{"30", false, 10}}) {
        SCOPED_TRACE(c.typed);
        m->SetSliceWidth(10.0f);
        m->Modified = false;
        std::string shown;
        ModalScript script;
        script.Then<TSetSliceWidthDialog>([&](TSetSliceWidthDialog& d) {
            shown = d.Params().ValueText;
            EXPECT_EQ(d.windowTitle(), "Set New Slice Width");
            d.ui.SliceWidthEdit->setText(c.typed);
            return c.ok;
        });
        view.SetModelSliceWidth();
        EXPECT_EQ(shown, "10.00");
        EXPECT_FLOAT_EQ(m->GetSliceWidth(), c.width);
        EXPECT_TRUE(m->Modified);
    }
}

TEST_F(BlockModelCommands, TrimIsClampedSoThatABlockRemainsOnEachAxis) {
    TCXBlockMem* m = AddModel(10, 3, 3, {}, dir.File("ore.zbm"));
    TTrimParams shown;
    {
        ModalScript script;
        script.Then<TTrimDlg>([&](TTrimDlg& d) {
            shown = d.Params();
            d.SetParams({"7", "7", "x", "99", "-2", "1"});
            return true;
        });
        view.TrimModel();
    }
    EXPECT_EQ(shown.West, "0");
    EXPECT_EQ(shown.Top, "0");
    int t[6];
    m->GetTrim(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5]);
    // west 7 + east 7 >= 10: east 2; north 99 -> 2; bottom -2 -> 0.
    EXPECT_EQ(std::vector<int>(t, t + 6), (std::vector<int>{7, 2, 0, 2, 0, 1}));
    int r[6];
    m->GetVisibleRange(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    EXPECT_EQ(std::vector<int>(r, r + 6), (std::vector<int>{7, 7, 0, 0, 0, 1}));
    // The view is fitted to what remains: x 7 .. 8, y 0 .. 1, z 0 .. 2.
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreX, 7.5);
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreY, 0.5);
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreZ, 1.0);

    // Cancel keeps the trims, the dialog shows them.
    ModalScript again;
    again.Then<TTrimDlg>([&](TTrimDlg& d) {
        shown = d.Params();
        d.SetParams({"0", "0", "0", "0", "0", "0"});
        return false;
    });
    view.TrimModel();
    EXPECT_EQ(shown.West, "7");
    EXPECT_EQ(shown.East, "2");
    m->GetTrim(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5]);
    EXPECT_EQ(t[0], 7);
}

TEST_F(BlockModelCommands, ExportTrimmedModelRefusesAnImpossibleTrimThenWritesTheTrimmedBlocks) {
    const std::string source = dir.File("ore.zbm");
    TCXBlockMem* m = AddModel(10, 3, 3, {}, source);
    const std::string target = dir.File("chosen.zbm");
    ModalScript script;
    script.Then<TTrimDlg>([](TTrimDlg& d) {
        d.SetParams({"7", "7", "0", "0", "0", "0"});
        return true;
    });
    script.Then<TTrimDlg>([](TTrimDlg& d) {
        d.SetParams({"2", "3", "1", "0", "0", "1"});
        return true;
    });
    test::ScriptedFileDialogs files({target});
    view.ExportTrimmedModel();

    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Trim Is Invalid - Re-enter Trim"});
    EXPECT_EQ(sink.messages.at(0).type, MsgType::Error);
    ASSERT_EQ(files.shown.size(), 1u);
    const TFileDialog& asked = files.shown[0];
    EXPECT_EQ(asked.kind, TFileDialog::Kind::Save);
    EXPECT_EQ(asked.FileName, "ore_Trim.zbm");
    EXPECT_EQ(asked.InitialDir, dir.Path() + "/");
    EXPECT_EQ(asked.DefaultExt, "zbm");
    EXPECT_EQ(asked.Filter, "Zentara Block Model File (*.zbm)|*.zbm");
    EXPECT_EQ(Progress().caption, "Exporting Trimmed Block File");
    EXPECT_FALSE(Progress().visible);

    TCXBlockMem out(target.c_str());
    ASSERT_TRUE(out.IsLoaded());
    int n[3];
    out.GetDimensions(&n[0], &n[1], &n[2]);
    EXPECT_EQ(std::vector<int>(n, n + 3), (std::vector<int>{5, 2, 2}));
    EXPECT_DOUBLE_EQ(out.Header.OriginX, 2.0);
    EXPECT_DOUBLE_EQ(out.Header.OriginY, 1.0);
    EXPECT_DOUBLE_EQ(out.Header.OriginZ, 0.0);
    // Block (x, y, z) of the copy is block (x + 2, y + 1, z) of the source,
    // whose value is its index + 1.
    const std::vector<float> values = PagedValues(out);
    ASSERT_EQ(values.size(), 20u);
    for (int z = 0; z < 2; ++z)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_FLOAT_EQ(values[static_cast<size_t>(x + 5 * (y + 2 * z))],
                                static_cast<float>((x + 2) + 10 * ((y + 1) + 3 * z) + 1));
    // The source is untouched and not opened again.
    int t[6];
    m->GetTrim(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5]);
    EXPECT_EQ(t[0] + t[1] + t[2] + t[3] + t[4] + t[5], 0);
    EXPECT_EQ(view.LayerList.size(), 2u);
    EXPECT_EQ(m->FileName, source);
}

TEST_F(BlockModelCommands, ExportTrimmedModelWritesNothingWhenTheValuesCannotBeCopied) {
    TCXBlockMem* m = AddModel(4, 4, 4, {}, dir.File("ore.zbm"));
    const std::string target = dir.File("ore_Trim.zbm");
    m->PagingFile.Close();  // the values can no longer be read
    ModalScript script;
    script.Then<TTrimDlg>([](TTrimDlg& d) {
        d.SetParams({"1", "0", "0", "0", "0", "0"});
        return true;
    });
    test::ScriptedFileDialogs files({target});
    view.ExportTrimmedModel();
    EXPECT_FALSE(std::filesystem::exists(target));
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages.back().caption, "File Error");
    EXPECT_EQ(sink.messages.back().text, "Cannot Write Data Values to " + target);
    EXPECT_FALSE(Progress().visible);
}

TEST_F(BlockModelCommands, InvertAsksToSaveAModifiedModelAndRenamesIt) {
    const std::string path = dir.File("ore.zbm");
    TCXBlockMem* m = AddModel(3, 1, 1, {2.0f, 4.0f, 8.0f}, path);
    ASSERT_TRUE(m->SaveToFile(path));

    // Cancel: nothing happens.
    m->Modified = true;
    sink.answers = {MsgResult::Cancel};
    view.InvertModelValues();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Save File " + path);
    EXPECT_EQ(sink.messages[0].type, MsgType::Information);
    EXPECT_EQ(sink.messages[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(PagedValues(*m), (std::vector<float>{2.0f, 4.0f, 8.0f}));
    EXPECT_EQ(m->FileName, path);

    // Yes: saved under its name first, then inverted under a new name.
    m->SetCutoff(3.0f);  // a change the file does not hold yet
    sink.Clear();
    sink.answers = {MsgResult::Yes};
    view.InvertModelValues();
    EXPECT_EQ(PagedValues(*m), (std::vector<float>{0.5f, 0.25f, 0.125f}));
    EXPECT_EQ(m->FileName, dir.File("ore_Inv.zbm"));
    EXPECT_STREQ(RecordOf(m).FileName, dir.File("ore_Inv.zbm").c_str());
    EXPECT_FALSE(std::filesystem::exists(dir.File("ore_Inv.zbm")));  // nothing written under it
    EXPECT_TRUE(m->NewModel);  // saving asks for a name
    TCXBlockMem saved(path.c_str());
    ASSERT_TRUE(saved.IsLoaded());
    EXPECT_FLOAT_EQ(saved.GetCutoff(), 3.0f);
    EXPECT_EQ(PagedValues(saved), (std::vector<float>{2.0f, 4.0f, 8.0f}));
}

TEST_F(BlockModelCommands, InvertOffersANewModelASaveDialog) {
    TCXBlockMem* m = AddModel(3, 1, 1, {2.0f, 0.0f, 4.0f}, dir.File("made.zbm"));
    m->NewModel = true;
    const std::string chosen = dir.File("kept.zbm");
    sink.answers = {MsgResult::Yes};
    test::ScriptedFileDialogs files({chosen});
    view.InvertModelValues();
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Save New Block Model File " + dir.File("made.zbm")});
    ASSERT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(files.shown[0].FileName, "made.zbm");
    EXPECT_EQ(files.shown[0].DefaultExt, "zbm");
    TCXBlockMem saved(chosen.c_str());
    ASSERT_TRUE(saved.IsLoaded());
    EXPECT_EQ(PagedValues(saved), (std::vector<float>{2.0f, 0.0f, 4.0f}));
    // 1 / 2, and 0 has no inverse: null.
    EXPECT_EQ(PagedValues(*m), (std::vector<float>{0.5f, kBlockNullValue, 0.25f}));
    EXPECT_EQ(m->FileName, dir.File("kept_Inv.zbm"));
    EXPECT_EQ(view.windowTitle(), "kept_Inv.zbm");
}

TEST_F(BlockModelCommands, UBCExportProposesNamesBesideTheModelAndWritesBothFiles) {
    TCXBlockMem* m = AddModel(1, 1, 2, {3.0f, 4.0f}, dir.File("ore.zbm"));
    ModalScript script;
    script.Then<TUBCExportForm>([&](TUBCExportForm& d) {
        EXPECT_EQ(d.MeshFileName(), dir.File("fdmesh"));
        EXPECT_EQ(d.DataFileName(), dir.File("ore"));
        EXPECT_EQ(d.ui.UBCMeshFileNameEdit->text(), "fdmesh");
        EXPECT_EQ(d.ui.UBCDataFileNameEdit->text(), "ore");
        d.SetDataFileName(dir.File("ore.den"));
        return true;
    });
    m->Modified = false;
    view.ExportBlockModelToUBC();
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(test::ReadBytes(dir.File("fdmesh")),
              "1 1 2\r\n0.00 0.00 2.00\r\n1.00 \r\n1.00 \r\n2*1.00 \r\n");
    EXPECT_EQ(test::ReadBytes(dir.File("ore.den")), "4.000000E+00\r\n3.000000E+00\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("ore")));
    EXPECT_EQ(Progress().caption, "Generating UBC Block Model - Wait");
    EXPECT_FALSE(Progress().visible);
    EXPECT_FALSE(m->Modified);  // the model itself is not changed
}

TEST_F(BlockModelCommands, UBCExportCancelledOrFailingLeavesTheProgressHidden) {
    AddModel(2, 1, 1, {}, dir.File("ore.zbm"));
    {
        ModalScript script;
        script.Then<TUBCExportForm>([](TUBCExportForm&) { return false; });
        view.ExportBlockModelToUBC();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("fdmesh")));
    EXPECT_EQ(Progress().shows, 0);
    {
        ModalScript script;
        script.Then<TUBCExportForm>([&](TUBCExportForm& d) {
            d.SetMeshFileName(dir.File("gone/fdmesh"));
            return true;
        });
        view.ExportBlockModelToUBC();
    }
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Cannot Create File - fdmesh"});
    EXPECT_FALSE(std::filesystem::exists(dir.File("ore")));
    EXPECT_FALSE(Progress().visible);
}

TEST_F(BlockModelCommands, UBCImportListsTheNewModelBeforeTheGraphicsLayer) {
    ASSERT_TRUE(test::WriteBytes(dir.File("fdmesh"), "4 1 1\n10 20 5\n4*1\n1\n1\n"));
    ASSERT_TRUE(test::WriteBytes(dir.File("rho.den"), "0 2.5 4 -3\n"));
    ASSERT_TRUE(test::WriteBytes(dir.File("short.den"), "1\n"));
    auto fill = [&](const char* data) {
        return [&, data](TImportMeshFileForm& d) {
            test::ScriptedFileDialogs files({dir.File("fdmesh"), dir.File(data), dir.File("new.zbm")});
            d.MeshFileButtonClick();
            d.DataFileButtonClick();
            d.OutputFileButtonClick();
            d.OKButtonClick();
            return true;
        };
    };
    {
        ModalScript script;
        script.Then<TImportMeshFileForm>(fill("short.den"));
        view.ImportUBCMeshModel();
    }
    // One value for four blocks: reported, and no layer is made of it.
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Cannot Read Block Dava File " + dir.File("short.den")});
    EXPECT_EQ(view.LayerList.size(), 1u);
    EXPECT_FALSE(Progress().visible);

    sink.Clear();
    {
        ModalScript script;
        script.Then<TImportMeshFileForm>(fill("rho.den"));
        view.ImportUBCMeshModel();
    }
    EXPECT_TRUE(sink.messages.empty());
    ASSERT_EQ(view.LayerList.size(), 2u);
    const TLayerRecord& r = *view.LayerList[0];
    EXPECT_EQ(r.Kind, lkBlockModel);
    EXPECT_STREQ(r.FileName, dir.File("new.zbm").c_str());
    auto* m = static_cast<TCXBlockMem*>(r.Layer);
    EXPECT_EQ(view.SelectedBlockModel, m);
    EXPECT_TRUE(m->NewModel);
    EXPECT_EQ(PagedValues(*m), (std::vector<float>{kBlockNullValue, 2.5f, 4.0f, kBlockNullValue}));  // ".den": 0 and below are air
    EXPECT_DOUBLE_EQ(m->Header.OriginZ, 4.0);
    EXPECT_EQ(Progress().caption, "Loading Mesh File");
    EXPECT_FALSE(Progress().visible);
    EXPECT_FALSE(std::filesystem::exists(dir.File("new.zbm")));
}

TEST_F(BlockModelCommands, AModelGeneratedFromSamplesOpensAsANewLayer) {
    ASSERT_TRUE(test::WriteSampleTable(dir.File("samples.zda"),
                                       {{0, 0, 0, 1}, {10, 0, 0, 2}, {0, 0, 5, 3}, {10, 0, 5, 4}}));
    // Cancelled: nothing happens.
    {
        ModalScript script;
        script.Then<TGenerate3DModelDlg>([](TGenerate3DModelDlg&) { return false; });
        view.ImportXYZWModel();
    }
    EXPECT_EQ(view.LayerList.size(), 1u);
    {
        ModalScript script;
        script.Then<TGenerate3DModelDlg>([&](TGenerate3DModelDlg& d) {
            test::ScriptedFileDialogs files({dir.File("samples.zda")});
            d.OpenFileButtonClick();
            d.ui.ValueFieldCB->setCurrentIndex(3);
            d.OKButtonClick();
            return d.MayClose();
        });
        view.ImportXYZWModel();
    }
    EXPECT_TRUE(sink.messages.empty());
    ASSERT_EQ(view.LayerList.size(), 2u);
    const TLayerRecord& r = *view.LayerList[0];
    EXPECT_EQ(r.Kind, lkBlockModel);
    EXPECT_STREQ(r.FileName, dir.File("samples.zbm").c_str());
    auto* m = static_cast<TCXBlockMem*>(r.Layer);
    EXPECT_EQ(view.SelectedBlockModel, m);
    EXPECT_TRUE(m->NewModel);
    EXPECT_EQ(PagedValues(*m), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(view.windowTitle(), "samples.zbm");
}

TEST_F(BlockModelCommands, FaceButtonsSetTheSelectedModelsFace) {
    TCXBlockMem* m = AddModel(2, 2, 2, {}, dir.File("ore.zbm"));
    struct Case {
        void (TZTGraphicsChild::*command)();
        uint8_t face;
    };
    for (Case c :
         {Case{&TZTGraphicsChild::ShowWestFace, bfWest}, Case{&TZTGraphicsChild::ShowEastFace, bfEast},
          Case{&TZTGraphicsChild::ShowNorthFace, bfNorth}, Case{&TZTGraphicsChild::ShowTopFace, bfTop},
          Case{&TZTGraphicsChild::ShowBottomFace, bfBottom},
          Case{&TZTGraphicsChild::ShowSouthFace, bfSouth}}) {
        (view.*c.command)();
        EXPECT_EQ(m->GetSliceFace(), c.face);
    }
}

TEST_F(BlockModelCommands, SlicesStepOneBlockAndStayInsideTheTrimmedModel) {
    // 4 x 4 x 4 blocks; trimmed by one block on the west and one on the north.
    TCXBlockMem* m = AddModel(4, 4, 4, {}, dir.File("ore.zbm"));
    m->SetTrim(1, 0, 0, 1, 0, 0);
    using Range = std::vector<int>;  // xlo xhi ylo yhi zlo zhi
    struct Case {
        uint8_t face;
        bool forward;
        Range before, after;
    };
    const Case cases[] = {
        {bfWest, true, {1, 3, 0, 2, 0, 3}, {2, 3, 0, 2, 0, 3}},
        {bfWest, true, {3, 3, 0, 2, 0, 3}, {3, 3, 0, 2, 0, 3}},  // one slice is always left
        {bfWest, false, {2, 3, 0, 2, 0, 3}, {1, 3, 0, 2, 0, 3}},
        {bfWest, false, {1, 3, 0, 2, 0, 3}, {1, 3, 0, 2, 0, 3}},  // the west trim holds
        {bfEast, true, {1, 3, 0, 2, 0, 3}, {1, 2, 0, 2, 0, 3}},
        {bfEast, false, {1, 3, 0, 2, 0, 3}, {1, 3, 0, 2, 0, 3}},  // already at nx - 1
        {bfSouth, true, {1, 3, 0, 2, 0, 3}, {1, 3, 1, 2, 0, 3}},
        {bfSouth, false, {1, 3, 0, 2, 0, 3}, {1, 3, 0, 2, 0, 3}},
        {bfNorth, false, {1, 3, 0, 1, 0, 3}, {1, 3, 0, 2, 0, 3}},
        {bfNorth, false, {1, 3, 0, 2, 0, 3}, {1, 3, 0, 2, 0, 3}},  // the north trim holds
        {bfNorth, true, {1, 3, 2, 2, 0, 3}, {1, 3, 2, 2, 0, 3}},
        {bfBottom, true, {1, 3, 0, 2, 0, 3}, {1, 3, 0, 2, 1, 3}},
        {bfBottom, false, {1, 3, 0, 2, 1, 3}, {1, 3, 0, 2, 0, 3}},
        {bfTop, true, {1, 3, 0, 2, 0, 3}, {1, 3, 0, 2, 0, 2}},
        {bfTop, false, {1, 3, 0, 2, 0, 2}, {1, 3, 0, 2, 0, 3}},
        {7, true, {1, 3, 0, 2, 0, 3}, {1, 3, 0, 2, 0, 3}},  // no such face: nothing moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.face) << (c.forward ? " forward" : " backward"));
        m->Header.SliceFace = c.face;
        m->SetVisibleRange(c.before[0], c.before[1], c.before[2], c.before[3], c.before[4], c.before[5]);
        m->Modified = false;
        if (c.forward)
            view.SliceForward();
        else
            view.SliceBackward();
        Range r(6);
        m->GetVisibleRange(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
        EXPECT_EQ(r, c.after);
        EXPECT_TRUE(m->Modified);
    }
}

TEST_F(BlockModelCommands, ColourSchemeAndStretchFileColourTheModel) {
    TCXBlockMem* m = AddModel(3, 3, 3, {}, dir.File("ore.zbm"));
    int shown = -1;
    {
        ModalScript script;
        script.Then<TColourTypeDlg>([&](TColourTypeDlg& d) {
            shown = d.ui.ColourTypeCB->currentIndex();
            d.ui.ColourTypeCB->setCurrentIndex(3);
            return false;
        });
        script.Then<TColourTypeDlg>([&](TColourTypeDlg& d) {
            d.ui.ColourTypeCB->setCurrentIndex(3);
            return true;
        });
        view.SetInternalColourArray();
        EXPECT_EQ(m->GetColourScheme(), scRainbow);
        view.SetInternalColourArray();
    }
    EXPECT_EQ(shown, scRainbow);
    EXPECT_EQ(m->GetColourScheme(), scGreyScale);
    EXPECT_EQ(m->ColourArray, std::vector<int32_t>(InternalColourSchemes[3], InternalColourSchemes[3] + 53));

    // An external stretch file of three colours.
    const std::string zcs = dir.File("three.zcs");
    TColourStretchData data;
    data.count = 3;
    data.colour[0] = 0x0000FF;
    data.colour[1] = 0x00FF00;
    data.colour[2] = 0xFF0000;
    ASSERT_TRUE(WriteColourStretchFile(zcs, data));
    test::ScriptedFileDialogs files({zcs});
    view.SetExternalColourArray();
    ASSERT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(files.shown[0].kind, TFileDialog::Kind::Open);
    EXPECT_EQ(files.shown[0].Filter, "Zentara Colour Stretch File (*.zcs)|*.zcs");
    EXPECT_EQ(m->GetColourSource(), csExternalArray);
    EXPECT_EQ(m->ColourArray, (std::vector<int32_t>{0x0000FF, 0x00FF00, 0xFF0000}));
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace zt

#include <QAction>
#include <QImage>
#include <QSettings>
#include <QTest>

#include "app/MainForm.h"
#include "view/MainFormFixture.h"

namespace zt {
namespace {

// The bundled example, copied: an open model holds its file locked, and other
// tests open the example at the same time.
const std::string kExample = test::PrivateCopy(
    (std::filesystem::path(ZT_SOURCE_DIR) / "examples/orebody.zbm").lexically_normal().string());

// Pixels of the image that are near the colour r, g, b (each within tolerance).
int PixelsNear(const QImage& image, QRect box, int r, int g, int b, int tolerance = 40) {
    return test::CountPixels(image, box, [=](QRgb p) {
        return std::abs(qRed(p) - r) <= tolerance && std::abs(qGreen(p) - g) <= tolerance &&
               std::abs(qBlue(p) - b) <= tolerance;
    });
}

// What a new user sees: the bundled example opened in a shown view.
TEST(BlockModelPicture, ExampleModelShowsItsColoursAndColourBar) {
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    constexpr int W = 800, H = 600;
    TZTGraphicsChild view;
    test::Frame(view, W, H);
    view.OpenLayerFile(kExample);
    TCXBlockMem* m = view.SelectedBlockModel;
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->Header.NumClasses, 53);
    const QImage image = view.grabFramebuffer();
    EXPECT_TRUE(sink.messages.empty());

    // The bar: class i fills rows y0 + i h .. y0 + (i + 1) h from the bottom,
    // columns W - 100 .. W - 80, in its class colour exactly.
    const double h = 300.0 / 53, y0 = H / 2 - 150;
    for (int i = 0; i < 53; ++i) {
        const int row = H - 1 - static_cast<int>(y0 + (i + 0.5) * h);
        const TRgb c = RgbOf(m->ColourArray[static_cast<size_t>(i)]);
        EXPECT_EQ(image.pixel(W - 90, row) & 0xFFFFFF, qRgb(c.r, c.g, c.b) & 0xFFFFFF) << "class " << i;
    }
    // Labels in the text colour (yellow): the minimum at the bar's foot, the
    // maximum at its head, to the left; inner class bounds to the right; the
    // face coordinate at the top centre.
    const int foot = H - 1 - static_cast<int>(y0), head = H - 1 - static_cast<int>(y0 + 300);
    EXPECT_GT(PixelsNear(image, QRect(W - 170, foot - 10, 60, 20), 255, 255, 0, 10), 10);
    EXPECT_GT(PixelsNear(image, QRect(W - 170, head - 10, 60, 20), 255, 255, 0, 10), 10);
    EXPECT_GT(PixelsNear(image, QRect(W - 70, head, 70, 300), 255, 255, 0, 10), 30);
    EXPECT_GT(PixelsNear(image, QRect(W / 2 - 50, 10, 100, 30), 255, 255, 0, 10), 10);

    // The model, cut open through its core: low grades blue, the core red and
    // white-pink, with green and yellow between.
    const QRect scene(0, 0, W - 120, H);
    EXPECT_GT(PixelsNear(image, scene, 0, 0, 255, 90), 500);
    EXPECT_GT(PixelsNear(image, scene, 0, 255, 0, 90), 200);
    EXPECT_GT(PixelsNear(image, scene, 255, 255, 0, 60), 200);
    EXPECT_GT(PixelsNear(image, scene, 255, 0, 0, 90), 100);

    // Section mode: the cut through the view centre, still coloured, and a different picture.
    view.SetModelSectionMode();
    view.update();
    const QImage section = view.grabFramebuffer();
    EXPECT_GT(PixelsNear(section, scene, 0, 255, 0, 90), 200);
    EXPECT_GT(PixelsNear(section, scene, 0, 0, 255, 90), 500);
    int changed = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W - 120; ++x) changed += image.pixel(x, y) != section.pixel(x, y);
    EXPECT_GT(changed, 10000);
    // The bar is the same in every display mode but contour.
    EXPECT_EQ(section.pixel(W - 90, H / 2), image.pixel(W - 90, H / 2));
}

// The face coordinate is read from the block edges of the visible range; a
// range that leaves the model shows no text instead of reading past the edges.
TEST(BlockModelPicture, FaceTextNeedsAFaceInsideTheModel) {
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    TZTGraphicsChild view;
    test::Frame(view, 300, 200);
    std::unique_ptr<TCXBlockMem> owned = MakeModel(2, 2, 2, {1, 2, 3, 4, 5, 6, 7, 8});
    owned->CalcStatistics();
    owned->ApplyColourScheme();
    TCXBlockMem* m = owned.get();
    auto record = std::make_unique<TLayerRecord>();
    record->Kind = lkBlockModel;
    record->Layer = owned.release();
    view.InsertLayer(std::move(record));
    view.ValidateSelectedBlockModel();
    view.ShowColourBar = false;
    const QRect text(100, 5, 100, 30);
    struct Case {
        uint8_t face;
        int32_t xhi;
        bool shown;
    };
    for (Case c : {Case{bfEast, 1, true}, Case{bfEast, 5, false}, Case{bfWest, 5, true}, Case{7, 1, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.face) << " " << c.xhi);
        m->Header.SliceFace = c.face;
        m->Header.VisibleRange[1] = c.xhi;
        view.update();
        EXPECT_EQ(PixelsNear(view.grabFramebuffer(), text, 255, 255, 0, 10) > 5, c.shown);
    }
    m->Header.VisibleRange[1] = 1;
}

// The road of the run command: the frame started on the bundled example, its
// Model menu and face buttons in step with the model.
TEST(BlockModelFrame, ExampleOnTheCommandLineIsShownAndTheModelCommandsReachIt) {
    QSettings("Pavorin", "Zentara").clear();
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    TMainForm form;
    form.SetCommandLineWord(kExample);
    ASSERT_NO_FATAL_FAILURE(test::ShowFrame(form));
    TZTGraphicsChild* view = form.FindGraphicsChild();
    ASSERT_NE(view, nullptr);
    // The file opens once the empty view has been painted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->SelectedBlockModel != nullptr; }, 5000));
    TCXBlockMem* m = view->SelectedBlockModel;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(view->windowTitle(), "orebody.zbm");
    EXPECT_TRUE(sink.messages.empty());

    form.UpdateMenus();
    for (const char* item :
         {"SetSelectedModel1", "TrimModel1", "ExportTrimmedModel1", "ModelBlockMode1", "ModelCutoffMode1",
          "ModelSectionMode1", "SetModelCutoff1", "SetModelSliceWidth1", "SetModelClipValues1",
          "InternalColourArray1", "ExternalColourArray1", "Linear1", "EqualArea1", "LogLinear1",
          "EditModelColourArray1", "InvertModelValues1", "ExportBlockModelToUBCFormat1",
          "ImportUBCMeshModel1", "ModelContourMode1", "ModelGrowMode1", "SetModelContourParams1",
          "ImportCalderixonXYZWModel1", "GenerateBlockModel3DContour1"})
        EXPECT_TRUE(form.MenuItem(item)->isEnabled()) << item;
    for (const char* button : {"SouthButton", "NorthButton", "TopButton", "SliceForwardButton"})
        EXPECT_TRUE(form.ToolButton(button)->isEnabled()) << button;

    // The example opens cut through its core from the south; the buttons move the cut.
    int r[6];
    m->GetVisibleRange(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    EXPECT_EQ(r[2], 20);
    EXPECT_EQ(m->GetSliceFace(), bfSouth);
    form.ToolButton("SliceBackwardButton")->trigger();
    m->GetVisibleRange(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    EXPECT_EQ(r[2], 19);
    form.ToolButton("TopButton")->trigger();
    EXPECT_EQ(m->GetSliceFace(), bfTop);
    form.ToolButton("SliceForwardButton")->trigger();
    m->GetVisibleRange(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    EXPECT_EQ(r[5], 18);

    // Section display: checked in the menu, face buttons off.
    form.MenuItem("ModelSectionMode1")->trigger();
    EXPECT_EQ(m->GetDisplayMode(), dmSection);
    form.UpdateMenus();
    EXPECT_TRUE(form.MenuItem("ModelSectionMode1")->isChecked());
    EXPECT_FALSE(form.MenuItem("ModelBlockMode1")->isChecked());
    EXPECT_FALSE(form.ToolButton("SouthButton")->isEnabled());
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace zt

#include "blockmodel/ColourBar.h"
#include "blockmodel/ui/Contourparametersdialog.h"
#include "support/view/RecordingFrame.h"
#include "surfaces/CXTriangulation.h"
#include "view/core/PointLocator.h"

namespace zt {
namespace {

TEST_F(BlockModelCommands, ContourParamsTakeTheColourAndANumberOrKeepTheLevel) {
    TCXBlockMem* m = AddModel(3, 3, 3, {}, dir.File("ore.zbm"));
    m->SetContourValue(2.5f);
    m->SetContourColour(0x00112233);
    m->Modified = false;
    ModalScript script;
    TContourParams shown;
    script
        .Then<TSetContourParamsDlg>([&](TSetContourParamsDlg& d) {
            shown = d.Params();
            d.ui.ContourValueEdit->setText("7.75");
            d.SetPanelColour(0x000000FF);
            return true;
        })
        .Then<TSetContourParamsDlg>([](TSetContourParamsDlg& d) {
            d.ui.ContourValueEdit->setText("seven");
            d.SetPanelColour(0x00FF0000);
            return true;
        })
        .Then<TSetContourParamsDlg>([](TSetContourParamsDlg& d) {
            d.ui.ContourValueEdit->setText("1");
            d.SetPanelColour(0x0000FF00);
            return false;
        });
    view.SetModelContourParams();
    EXPECT_EQ(shown.ValueText, "2.5000");
    EXPECT_EQ(shown.Colour, 0x00112233u);
    EXPECT_FLOAT_EQ(m->GetContourValue(), 7.75f);
    EXPECT_EQ(m->GetContourColour(), 0x000000FF);
    EXPECT_TRUE(m->Modified);

    view.SetModelContourParams();  // not a number: the level stays, the colour is taken
    EXPECT_FLOAT_EQ(m->GetContourValue(), 7.75f);
    EXPECT_EQ(m->GetContourColour(), 0x00FF0000);

    m->Modified = false;
    view.SetModelContourParams();  // cancelled
    EXPECT_FLOAT_EQ(m->GetContourValue(), 7.75f);
    EXPECT_EQ(m->GetContourColour(), 0x00FF0000);
    EXPECT_FALSE(m->Modified);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(BlockModelCommands, The3DContourBecomesANewSurfaceLayerBesideTheModel) {
    // 3 x 3 x 3 blocks holding 1 .. 27.
    TCXBlockMem* m = AddModel(3, 3, 3, {}, dir.File("ore.zbm"));
    m->SetContourValue(2.5f);
    m->SetContourColour(0x00112233);
    m->Modified = false;
    const std::vector<double> kept = m->ContourSurface();
    auto contourAt = [](const char* text, uint32_t colour) {
        return [text, colour](TSetContourParamsDlg& d) {
            d.ui.ContourValueEdit->setText(text);
            d.SetPanelColour(colour);
            return true;
        };
    };
    {
        ModalScript script;
        script.Then<TSetContourParamsDlg>(contourAt("10.0", 0x000000FF));
        view.GenerateBlockModel3DContour();
    }
    EXPECT_TRUE(sink.messages.empty());
    ASSERT_EQ(view.LayerList.size(), 3u);
    TLayerRecord& r = *view.LayerList[1];  // before the graphics layer
    EXPECT_EQ(r.Kind, lkTriangulation);
    EXPECT_EQ(r.Visible, 1);
    EXPECT_STREQ(r.FileName, dir.File("ore_Contour_10.0.ztr").c_str());
    auto* s = static_cast<TCXTriangulation*>(r.Layer);
    EXPECT_EQ(s->FileName, dir.File("ore_Contour_10.0.ztr"));
    EXPECT_EQ(s->GetColour(), 0x000000FF);
    EXPECT_TRUE(s->IsNew);
    std::vector<double> walk;
    ASSERT_TRUE(m->ContourTriangles(10.0f, walk));
    EXPECT_EQ(size_t(s->GetNumTriangles()), walk.size() / 9);
    EXPECT_GT(s->GetNumTriangles(), 0);
    EXPECT_FALSE(std::filesystem::exists(s->FileName));  // written only when saved
    // The model's own contour is untouched and still the selected model.
    EXPECT_FLOAT_EQ(m->GetContourValue(), 2.5f);
    EXPECT_EQ(m->GetContourColour(), 0x00112233);
    EXPECT_FALSE(m->Modified);
    EXPECT_EQ(m->ContourSurface(), kept);
    EXPECT_EQ(view.SelectedBlockModel, m);
    EXPECT_EQ(Progress().caption, "Generating 3D Contour - Wait");
    EXPECT_FALSE(Progress().visible);

    // Saving asks for the name, proposing the one given.
    sink.answers = {MsgResult::Yes};
    test::ScriptedFileDialogs files({dir.File("shell.ztr")});
    view.SaveTriangulations();
    EXPECT_EQ(sink.Texts(),
              std::vector<std::string>{"Save New Triangulation File " + dir.File("ore_Contour_10.0.ztr")});
    ASSERT_EQ(files.shown.size(), 1u);
    TCXTriangulation saved(dir.File("shell.ztr"));
    ASSERT_TRUE(saved.Loaded());
    EXPECT_EQ(saved.GetNumTriangles(), s->GetNumTriangles());
}

TEST_F(BlockModelCommands, TheContourLayerNameStaysInTheModelsFolder) {
    AddModel(3, 3, 3, {}, dir.File("ore.zbm"));
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {{"../../x", "ore_Contour_.._.._x.ztr"}, {"/tmp/a\\b", "ore_Contour__tmp_a_b.ztr"}};
    for (const auto& c : cases) {
        ModalScript script;
        script.Then<TSetContourParamsDlg>([&](TSetContourParamsDlg& d) {
            d.ui.ContourValueEdit->setText(c.typed);
            return true;
        });
        view.GenerateBlockModel3DContour();
        ASSERT_GE(view.LayerList.size(), 2u);
        EXPECT_STREQ(view.LayerList[view.LayerList.size() - 2]->FileName, dir.File(c.name).c_str()) << c.typed;
    }
    // Cancelled: no layer.
    const size_t layers = view.LayerList.size();
    {
        ModalScript script;
        script.Then<TSetContourParamsDlg>([](TSetContourParamsDlg&) { return false; });
        view.GenerateBlockModel3DContour();
    }
    EXPECT_EQ(view.LayerList.size(), layers);
}

TEST_F(BlockModelCommands, GrowModeSweepsTheClipRangeUntilEscape) {
    test::RecordingFrame frame;
    TCXBlockMem* m = AddModel(4, 4, 4, {}, dir.File("ore.zbm"));
    m->SetClipValues(10.0f, 30.0f);
    m->SetContourValue(12.0f);
    bool sawOverlaysOff = false, sawLevelShown = false;
    float low = 1e9f, high = -1e9f;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] {
        sawOverlaysOff = sawOverlaysOff || !view.OverlaysOn;
        sawLevelShown = sawLevelShown || frame.panels[0] == FixedPrecisionText(m->GetContourValue(), 15, 4);
        low = std::min(low, m->GetContourValue());
        high = std::max(high, m->GetContourValue());
    });
    sample.start(1);
    QTimer::singleShot(300, &view, [&] {
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QApplication::sendEvent(&view, &other);  // swallowed: only Esc ends the sweep
    });
    QTimer::singleShot(600, &view, [&] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&view, &esc);
    });
    view.ModelGrowMode();
    sample.stop();
    EXPECT_EQ(m->GetDisplayMode(), dmContour);
    EXPECT_TRUE(sawOverlaysOff);
    EXPECT_TRUE(view.OverlaysOn);
    // Back and forth between the limits in steps of 0.2 (the sweep far
    // outruns the sampling, so both ends have been reached).
    EXPECT_GE(low, 10.0f - 0.21f);
    EXPECT_LE(high, 30.0f + 0.21f);
    EXPECT_LT(low, 11.0f);
    EXPECT_GT(high, 29.0f);
    // The level is read out while the sweep runs, and goes with it.
    EXPECT_TRUE(sawLevelShown);
    EXPECT_EQ(frame.panels[0], "");

    // A clip range of nothing: no loop, the overlays are back at once.
    m->SetClipValues(20.0f, 20.0f);
    m->SetContourValue(5.0f);
    view.ModelGrowMode();
    EXPECT_FLOAT_EQ(m->GetContourValue(), 5.0f);
    EXPECT_TRUE(view.OverlaysOn);
    EXPECT_TRUE(sink.messages.empty());
}

// The example in contour display at a typed grade: the shell shows in the
// contour colour, without the colour bar, and the hover read-out lands on it.
TEST(BlockModelPicture, ContourDisplayShowsTheShellAndPicksIt) {
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    constexpr int W = 800, H = 600;
    TZTGraphicsChild view;
    test::Frame(view, W, H);
    view.OpenLayerFile(kExample);
    TCXBlockMem* m = view.SelectedBlockModel;
    ASSERT_NE(m, nullptr);
    m->SetContourValue(2.0f);
    m->SetContourColour(0x0000FFFF);
    view.SetModelContourMode();
    view.update();
    const QImage image = view.grabFramebuffer();
    ASSERT_FALSE(m->ContourSurface().empty());
    // Lit yellow: red and green alike and well above blue.
    int shell = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W - 120; ++x) {
            const QRgb p = image.pixel(x, y);
            shell += qRed(p) > 60 && std::abs(qRed(p) - qGreen(p)) < 12 && qBlue(p) + 40 < qRed(p);
        }
    EXPECT_GT(shell, 2000);
    // No colour bar in contour display.
    EXPECT_EQ(PixelsNear(image, QRect(W - 100, H / 2 - 150, 20, 300), 0, 0, 255, 60), 0);

    // A point inside the shell's outline on the screen (y from the bottom):
    // the read-out's pick hits the contour.
    const TPickMatrices mats = view.PickMatrices();
    TPointLocator locator(view.LayerList, mats, view.ViewParams, view.WindowWidth, view.WindowHeight);
    TCXVector3D p;
    ASSERT_TRUE(locator.Hover(460, 200, p));
    TCXVector3D q;
    double depth = 0;
    ASSERT_TRUE(m->PickContour(mats.ModelView, mats.Projection, mats.Viewport, 460, 200, &q, &depth));
    EXPECT_EQ(p, q);
    EXPECT_TRUE(image.pixel(460, H - 1 - 200) != image.pixel(5, 5));  // drawn there
    EXPECT_FALSE(m->PickContour(mats.ModelView, mats.Projection, mats.Viewport, 100, 500, &q, &depth));
    EXPECT_TRUE(sink.messages.empty());
}

TEST(BlockModelPicture, TheExamplesContourAsASurfaceLayerDrawsWithoutTheModel) {
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    constexpr int W = 800, H = 600;
    TZTGraphicsChild view;
    test::Frame(view, W, H);
    view.OpenLayerFile(kExample);
    ASSERT_NE(view.SelectedBlockModel, nullptr);
    {
        ModalScript script;
        script.Then<TSetContourParamsDlg>([](TSetContourParamsDlg& d) {
            d.ui.ContourValueEdit->setText("2.0");
            d.SetPanelColour(0x0000FFFF);  // yellow
            return true;
        });
        view.GenerateBlockModel3DContour();
    }
    ASSERT_EQ(view.LayerList.size(), 3u);
    ASSERT_EQ(view.LayerList[1]->Kind, lkTriangulation);
    view.LayerList[0]->Visible = 0;  // the model out of the picture
    view.update();
    const QImage image = view.grabFramebuffer();
    int shell = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W - 120; ++x) {
            const QRgb p = image.pixel(x, y);
            shell += qRed(p) > 60 && std::abs(qRed(p) - qGreen(p)) < 12 && qBlue(p) + 40 < qRed(p);
        }
    EXPECT_GT(shell, 2000);
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace zt
