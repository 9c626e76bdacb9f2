#include "app/FrameCommands.h"

#include "view/ZTGraphicsChild.h"

namespace zt {

namespace {

// Run of a command whose view operation exists.
template <void (TZTGraphicsChild::*Operation)()>
void Call(TZTGraphicsChild& view) {
    (view.*Operation)();
}

// Handler, view operation, whether a missing view is created first, and the call
// (nullptr while the view does not have the operation: the items stay disabled).
// clang-format off
constexpr TFrameCommand kCommands[] = {
    {"OpenBlockModel1Click", "OpenBlockModel", true, nullptr},
    {"CloseBlockModel1Click", "CloseBlockModels", false, nullptr},
    {"SaveBlockModel1Click", "SaveBlockModels", false, nullptr},
    {"SaveBlockModelAs1Click", "SaveBlockModelAs", false, nullptr},
    {"ImportUBCMeshModel1Click", "ImportUBCMeshModel", true, nullptr},
    {"ImportCalderixonXYZWModel1Click", "ImportXYZWModel", true, nullptr},
    {"SetSelectedModel1Click", "SetSelectedModel", false, nullptr},
    {"TrimModel1Click", "TrimModel", false, nullptr},
    {"ModelBlockMode1Click", "SetModelBlockMode", false, nullptr},
    {"ModelCutoffMode1Click", "SetModelCutoffMode", false, nullptr},
    {"ModelContourMode1Click", "SetModelContourMode", false, nullptr},
    {"ModelSectionMode1Click", "SetModelSectionMode", false, nullptr},
    {"SetModelCutoff1Click", "SetModelCutoff", false, nullptr},
    {"SetModelContourParams1Click", "SetModelContourParams", false, nullptr},
    {"SetModelSliceWidth1Click", "SetModelSliceWidth", false, nullptr},
    {"SetModelClipValues1Click", "SetModelClipValues", false, nullptr},
    {"InternalColourArray1Click", "SetInternalColourArray", false, nullptr},
    {"ExternalColourArray1Click", "SetExternalColourArray", false, nullptr},
    {"Linear1Click", "SetLinearStretch", false, nullptr},
    {"EqualArea1Click", "SetEqualAreaStretch", false, nullptr},
    {"LogLinear1Click", "SetLogLinearStretch", false, nullptr},
    {"EditModelColourArray1Click", "EditModelColourArray", false, nullptr},
    {"InvertModelValues1Click", "InvertModelValues", false, nullptr},
    {"GenerateBlockModel3DContour1Click", "GenerateBlockModel3DContour", false, nullptr},
    {"ExportTrimmedModel1Click", "ExportTrimmedModel", false, nullptr},
    {"ExportBlockModelToUBCFormat1Click", "ExportBlockModelToUBC", false, nullptr},
    {"SouthButtonClick", "ShowSouthFace", false, nullptr},
    {"NorthButtonClick", "ShowNorthFace", false, nullptr},
    {"WestButtonClick", "ShowWestFace", false, nullptr},
    {"EastButtonClick", "ShowEastFace", false, nullptr},
    {"TopButtonClick", "ShowTopFace", false, nullptr},
    {"BottomButtonClick", "ShowBottomFace", false, nullptr},
    {"SliceForwardButtonClick", "SliceForward", false, nullptr},
    {"SliceBackwardButtonClick", "SliceBackward", false, nullptr},
    {"OpenDrillHoleLayer1Click", "OpenDrillHoleLayer", true, nullptr},
    {"CloseDrillHoleLayer1Click", "CloseDrillHoleLayers", false, nullptr},
    {"SaveDrillHoleLayer1Click", "SaveDrillHoleLayers", false, nullptr},
    {"SaveDrillHoleLayerAs1Click", "SaveDrillHoleLayerAs", false, nullptr},
    {"ImportCXFilesToDrillHoleLayer1Click", "ImportCXFilesToDrillHoleLayer", true, nullptr},
    {"AttachDownHoleFile1Click", "AttachDownHoleFile", false, nullptr},
    {"DeleteDownHoleFile1Click", "DeleteDownHoleFile", false, nullptr},
    {"SetSelectedDrillHoleLayer1Click", "SetSelectedDrillHoleLayer", false, nullptr},
    {"ColourDrillHoleTrace1Click", "ColourDrillHoleTrace", false, nullptr},
    {"ShowRightDownHoleGraph1Click", "ShowRightDownHoleGraph", false, nullptr},
    {"ShowLeftDownHoleGraph1Click", "ShowLeftDownHoleGraph", false, nullptr},
    {"SetFrontClipPlaneOn1Click", "ToggleFrontClipPlane", false, nullptr},
    {"SetBackClipPlaneOn1Click", "ToggleBackClipPlane", false, nullptr},
    {"SetClipPlaneWidth1Click", "SetClipPlaneWidth", false, nullptr},
    {"ColourRangeFile1Click", "EditColourRangeFile", false, nullptr},
    {"ColourTextFile1Click", "EditColourTextFile", false, nullptr},
    {"TraceWidth1Click", "SetTraceWidth", false, nullptr},
    {"OpenaSurfaceMapFile1Click", "OpenSurfaceMap", true, nullptr},
    {"CloseSurfaceMapFile1Click", "CloseSurfaceMaps", false, nullptr},
    {"SaveSurfaceMapFile1Click", "SaveSurfaceMaps", false, nullptr},
    {"SaveSurfaceMapFileAs1Click", "SaveSurfaceMapAs", false, nullptr},
    {"ImportSurfaceMap1Click", "ImportSurfaceMap", true, nullptr},
    {"SurfaceMapTransparency1Click", "SetSurfaceMapTransparency", false, nullptr},
    {"SurfaceMapRegistration1Click", "SurfaceMapRegistration", false, nullptr},
    {"SurfaceMapOffset1Click", "SetSurfaceMapOffset", false, nullptr},
    {"SurfaceMapOffsetOnOff1Click", "ToggleSurfaceMapOffset", false, nullptr},
    {"SurfaceMapUpDownTracking1Click", "ToggleSurfaceMapUpDownTracking", false, nullptr},
    {"OpenTriangulation1Click", "OpenTriangulation", true, nullptr},
    {"CloseTriangulation1Click", "CloseTriangulations", false, nullptr},
    {"SaveTriangulation1Click", "SaveTriangulations", false, nullptr},
    {"SaveTriangulationAs1Click", "SaveTriangulationAs", false, nullptr},
    {"ImportGocadTriangulation1Click", "ImportGocadTriangulation", true, nullptr},
    {"ImportCalderixonTriangulationFiles1Click", "ImportCXTriangulationFiles", true, nullptr},
    {"ImportVestranoTriangulationFile1Click", "ImportVestranoTriangulationFile", true, nullptr},
    {"TriangulatePointsNew1Click", "TriangulatePointsNew", false, nullptr},
    {"TriangulatePoints1Click", "TriangulatePoints", false, nullptr},
    {"SectionLineMode1Click", "ToggleTriangulationSectionLineMode", false, nullptr},
    {"TriangulationColour1Click", "SetTriangulationColour", false, nullptr},
    {"ExportTriangulationToGocad1Click", "ExportTriangulationToGocad", false, nullptr},
    {"TriangulatePolygons1Click", "TriangulatePolygons", false, nullptr},
    {"OpenTriangulation2Click", "OpenExTriangulation", true, nullptr},
    {"CloseTriangulation2Click", "CloseExTriangulations", false, nullptr},
    {"SaveTriangulation2Click", "SaveExTriangulations", false, nullptr},
    {"SaveTriangulationAs2Click", "SaveExTriangulationAs", false, nullptr},
    {"ImportGocadTriangulation2Click", "ImportGocadExTriangulation", true, nullptr},
    {"ImportCalderixonTriangulationFiles2Click", "ImportCXTriangulationFilesEx", true, nullptr},
    {"ImportVestranoTriangulationFile2Click", "ImportVestranoExTriangulationFile", true, nullptr},
    {"TriangulatePointsNew2Click", "TriangulatePointsNewEx", false, nullptr},
    {"TriangulatePoints2Click", "TriangulatePointsEx", false, nullptr},
    {"SectionLineMode2Click", "ToggleExTriangulationSectionLineMode", false, nullptr},
    {"TriangulationColour2Click", "SetExTriangulationColour", false, nullptr},
    {"SetColourMode2Click", "SetExTriangulationColourMode", false, nullptr},
    {"ExportTriangulationToGocad2Click", "ExportExTriangulationToGocad", false, nullptr},
    {"PerspectiveProjectionMode1Click", "TogglePerspective", false, nullptr},
    {"WireframeMode1Click", "ToggleWireframe", false, nullptr},
    {"SetSliceModeOn1Click", "ToggleViewSliceMode", false, nullptr},
    {"SetViewSliceWidth1Click", "SetViewSliceWidth", false, nullptr},
    {"ViewCentrePoint1Click", "SetViewCentrePoint", false, nullptr},
    {"SectionMoveDistance1Click", "SetSectionMoveDistance", false, nullptr},
    {"SetGridSpacing1Click", "SetGridSpacing", false, nullptr},
    {"BackgroundColour1Click", "SetBackgroundColour", false, nullptr},
    {"SetTextColour1Click", "SetTextColour", false, nullptr},
    {"SetTextFont1Click", "SetTextFont", false, nullptr},
    {"Plan1Click", "SetPlanView", false, nullptr},
    {"NorthSection1Click", "SetNorthingSection", false, nullptr},
    {"WestingSection1Click", "SetWestingSection", false, nullptr},
    {"EastingSection1Click", "SetEastingSection", false, nullptr},
    {"SouthingSection1Click", "SetSouthingSection", false, nullptr},
    {"BottomSection1Click", "SetBottomView", false, nullptr},
    {"GeneralView1Click", "SetViewDirection", false, nullptr},
    {"RescaleAxis1Click", "RescaleAxes", false, nullptr},
    {"ColourBar1Click", "ToggleColourBar", false, nullptr},
    {"ShowText1Click", "ToggleModelText", false, nullptr},
    {"ShowDrillHoleColourLegend1Click", "ToggleDrillHoleColourLegend", false, nullptr},
    {"ShowGrid1Click", "ToggleGrid", false, nullptr},
    {"OverlayGrid1Click", "ToggleOverlayGrid", false, nullptr},
    {"SaveScreenToBitmap1Click", "SaveScreenToBitmap", false, nullptr},
    {"PlusButtonClick", "ZoomIn", false, nullptr},
    {"MinusButtonClick", "ZoomOut", false, nullptr},
    {"SectionForwardButtonClick", "SectionForward", false, nullptr},
    {"SectionBackButtonClick", "SectionBack", false, nullptr},
    {"AutoFlyOverButtonClick", "AutoFlyOver", false, nullptr},
    {"ZoomToExtentsButtonClick", "ZoomToExtents", false, nullptr},
    {"SetLighting1Click", "SetLighting", false, &Call<&TZTGraphicsChild::SetLighting>},
    {"LayerManager1Click", "ShowLayerManager", false, nullptr},
    {"ModelGrowMode1Click", "ModelGrowMode", false, nullptr},
    {"OpenFile1Click", "OpenFile", true, nullptr},
    {"CloseAll1Click", "CloseAll", false, nullptr},
    {"ChangeModeButtonClick", "ToggleDrawingMode", false, nullptr},
    {"OpenGraphicsLayer1Click", "OpenGraphicsLayer", true, nullptr},
    {"CloseGraphicsLayers1Click", "CloseGraphicsLayers", false, nullptr},
    {"SaveGraphicsLayer1Click", "SaveGraphicsLayers", false, nullptr},
    {"SaveGraphicsLayerAs1Click", "SaveGraphicsLayerAs", false, nullptr},
    {"SaveDefaultGraphicsLayer1Click", "SaveDefaultGraphicsLayer", false, nullptr},
    {"ClearDefaultGraphicsLayer1Click", "ClearDefaultGraphicsLayer", false, nullptr},
};
// clang-format on

}  // namespace

std::span<const TFrameCommand> FrameCommandTable() { return kCommands; }

const TFrameCommand* FindFrameCommand(std::string_view handler) {
    for (const TFrameCommand& c : kCommands)
        if (handler == c.Handler) return &c;
    return nullptr;
}

}  // namespace zt
