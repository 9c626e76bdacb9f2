// Idle-time menu state: which items of the layer menus are enabled and checked.
#include <QAction>
#include <span>
#include <string_view>

#include "app/MainForm.h"
#include "view/core/LayerRecord.h"

namespace zt {

namespace {

using Names = std::span<const std::string_view>;

// Items usable only with a selected block model.
constexpr std::string_view kBlockModelItems[] = {"CloseBlockModel1",
                                                 "SaveBlockModel1",
                                                 "SaveBlockModelAs1",
                                                 "ExportTrimmedModel1",
                                                 "SetSelectedModel1",
                                                 "TrimModel1",
                                                 "ModelDisplayMode1",
                                                 "SetModelCutoff1",
                                                 "SetModelContourParams1",
                                                 "SetModelSliceWidth1",
                                                 "SetModelClipValues1",
                                                 "SetModelColourType1",
                                                 "SetModelColourStretch1",
                                                 "InvertModelValues1",
                                                 "SetFrontClipPlaneOn1",
                                                 "SetBackClipPlaneOn1",
                                                 "GenerateBlockModel3DContour1",
                                                 "ExportBlockModelToUBCFormat1"};
constexpr std::string_view kDisplayModeItems[] = {"ModelBlockMode1", "ModelCutoffMode1", "ModelContourMode1",
                                                  "ModelSectionMode1"};
constexpr std::string_view kColourTypeItems[] = {"InternalColourArray1", "ExternalColourArray1"};
constexpr std::string_view kStretchItems[] = {"Linear1", "EqualArea1", "LogLinear1"};
constexpr std::string_view kDrillHoleItems[] = {"CloseDrillHoleLayer1",   "SaveDrillHoleLayer1",
                                                "SaveDrillHoleLayerAs1",  "AttachDownHoleFile1",
                                                "DeleteDownHoleFile1",    "SetSelectedDrillHoleLayer1",
                                                "ColourDrillHoleTrace1",  "ShowRightDownHoleGraph1",
                                                "ShowLeftDownHoleGraph1", "TraceWidth1"};
constexpr std::string_view kSurfaceMapItems[] = {
    "CloseSurfaceMapFile1",    "SaveSurfaceMapFile1", "SaveSurfaceMapFileAs1", "SurfaceMapTransparency1",
    "SurfaceMapRegistration1", "SurfaceMapOffset1",   "SurfaceMapOffsetOnOff1"};
constexpr std::string_view kTriangulationItems[] = {"CloseTriangulation1",  "SaveTriangulation1",
                                                    "SaveTriangulationAs1", "TriangulationColour1",
                                                    "SectionLineMode1",     "ExportTriangulationToGocad1"};
constexpr std::string_view kExTriangulationItems[] = {
    "CloseTriangulation2", "SaveTriangulation2", "SaveTriangulationAs2",       "TriangulationColour2",
    "SetColourMode2",      "SectionLineMode2",   "ExportTriangulationToGocad2"};
constexpr std::string_view kGraphicsLayerItems[] = {"CloseGraphicsLayers1", "SaveGraphicsLayer1",
                                                    "SaveGraphicsLayerAs1"};
constexpr std::string_view kDefaultGraphicsItems[] = {"SaveDefaultGraphicsLayer1",
                                                      "ClearDefaultGraphicsLayer1"};

constexpr const char* kFaceButtons[] = {"SouthButton",        "NorthButton",        "WestButton",
                                        "EastButton",         "BottomButton",       "TopButton",
                                        "SliceForwardButton", "SliceBackwardButton"};

}  // namespace

void TMainForm::EnableFaceButtons(bool on) {
    for (const char* name : kFaceButtons) SetItemEnabled(ToolButton(name), on);
}

void TMainForm::ApplyMenuState(const TMenuViewState& s) {
    auto enableAll = [this](Names names, bool on) {
        for (std::string_view n : names) SetItemEnabled(n, on);
    };
    auto uncheckAll = [this](Names names) {
        for (std::string_view n : names) SetItemChecked(n, false);
    };

    bool modelTracks = false;  // selected model in block or cutoff display
    if (s.BlockModelSelected) {
        enableAll(kBlockModelItems, true);
        SetItemChecked("SetFrontClipPlaneOn1", s.FrontClipPlaneOn);
        SetItemChecked("SetBackClipPlaneOn1", s.BackClipPlaneOn);
        uncheckAll(kDisplayModeItems);
        uncheckAll(kColourTypeItems);
        uncheckAll(kStretchItems);
        switch (s.DisplayMode) {
            case 0:
            case 1:
                SetItemChecked(s.DisplayMode == 0 ? "ModelBlockMode1" : "ModelCutoffMode1", true);
                EnableFaceButtons(true);
                modelTracks = true;
                break;
            case 2:
            case 4:
                SetItemChecked(s.DisplayMode == 2 ? "ModelContourMode1" : "ModelSectionMode1", true);
                EnableFaceButtons(false);
                break;
            default:  // no display-mode item; face buttons as they are
                break;
        }
        SetItemChecked(s.ExternalColourArray ? "ExternalColourArray1" : "InternalColourArray1", true);
        SetItemChecked(s.StretchMode == 0   ? "Linear1"
                       : s.StretchMode == 1 ? "EqualArea1"
                                            : "LogLinear1",
                       true);
    } else {
        enableAll(kBlockModelItems, false);
        SetItemEnabled("Import1", true);
        SetItemChecked("SetFrontClipPlaneOn1", false);
        SetItemChecked("SetBackClipPlaneOn1", false);
        EnableFaceButtons(false);
    }

    enableAll(kDrillHoleItems, s.DrillHoleLayerSelected);

    if (s.KindPresent(lkSurfaceMap)) {
        enableAll(kSurfaceMapItems, true);
        // The item shows the tracking state rather than losing its check at every idle pass.
        SetItemChecked("SurfaceMapUpDownTracking1", s.SurfaceMapTracking);
        SetItemChecked("SurfaceMapOffsetOnOff1", s.SurfaceMapOffsetOn);
        SetItemEnabled("SurfaceMapUpDownTracking1", modelTracks);
    } else {
        enableAll(kSurfaceMapItems, false);
        SetItemEnabled("SurfaceMapUpDownTracking1", false);
        SetItemChecked("SurfaceMapUpDownTracking1", false);
        SetItemChecked("SurfaceMapOffsetOnOff1", false);
    }

    enableAll(kTriangulationItems, s.KindPresent(lkTriangulation));
    enableAll(kExTriangulationItems, s.KindPresent(lkExTriangulation));
    enableAll(kGraphicsLayerItems, s.KindPresent(lkGraphicsLayer));
    if (s.HasDefaultGraphicsLayer) enableAll(kDefaultGraphicsItems, s.DefaultGraphicsLayerModified);
}

}  // namespace zt
