#pragma once
// "Enter Parameters For Importing Drill Hole Tables To A Drill Hole Layer": the
// collar, survey and down-hole tables and the trace colouring of a new drill
// hole layer. The dialog writes the caller's four blocks directly: what it
// browses or loads stays in them even when it is cancelled.
#include <string>

#include "drillholes/DrillImportParams.h"
#include "drillholes/ui/CollarSymbol.h"
#include "platform/qt/ValidatingDialog.h"
#include "ui_Cxdrillimportdlg.h"

namespace zt {

class TCXDrillImportDlg : public TValidatingDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1310;
    static constexpr const char* kParamsFilter = "Drill Import Parameters (*.zdi)|*.zdi";
    // A folder of the caller's for "LASTDRILL.ZAR" and for Load to start in
    // without a collar file (tests); empty: "LASTDRILL.ZAR" in the user's
    // settings folder (beside Zentara.conf), Load in the program's folder.
    static std::string ApplicationDir;

    TCXDrillImportDlg(QWidget* owner, TCollarImportParams* collar, TSurveyImportParams* survey,
                      TDownHoleImportParams* downHole, TTraceColourParams* colour);

    // The blocks in the controls (fields chosen by exact name).
    void ShowBlocks();
    // The controls in the blocks; false, told, when a number is refused
    // (nothing is stored then).
    bool ControlsToBlocks();
    void LoadLastParams();
    bool SaveLastParams();

    enum class Table { Collar, Survey, DownHole };
    void BrowseTable(Table table);
    // Refills the table's field lists from its file, with the usual fields
    // preselected; told when the file exists but cannot be opened.
    void FillFields(Table table);
    void ColourBrowseClick();
    void ColourFileNameDblClick();
    void ColourModeClick();
    void UpdateFromTo();

    void NewButtonClick();
    void LoadButtonClick();
    bool SaveButtonClick();
    bool SaveAsButtonClick();
    void ImportButtonClick();

    const std::string& ParamsFileName() const { return paramsFile_; }
    Ui::TCXDrillImportDlg ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDrillImportParams Gather() const;
    void Scatter(const TDrillImportParams& p);
    bool SaveParamsTo(const std::string& fileName);
    void DrawCollarSymbol();

    TCollarImportParams* collar_;
    TSurveyImportParams* survey_;
    TDownHoleImportParams* downHole_;
    TTraceColourParams* colour_;
    std::string paramsFile_;
    int16_t symbolKind_ = 1;
    bool loading_ = false;
    TSymbol symbol_;
};

}  // namespace zt
