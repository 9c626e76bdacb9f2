#include "app/FrameCommands.h"

#include "view/ZTGraphicsChild.h"

namespace zt {

namespace {

// Run of a command whose view operation exists (an answer the operation
// gives is for its own callers).
template <auto Operation>
void Call(TZTGraphicsChild& view) {
    (view.*Operation)();
}

// Handler, view operation, whether a missing view is created first, and the call
// (nullptr while the view does not have the operation: the items stay disabled).
// clang-format off
constexpr TFrameCommand kCommands[] = {
    {"OpenBlockModel1Click", "OpenBlockModel", true, &Call<&TZTGraphicsChild::OpenBlockModel>},
    {"CloseBlockModel1Click", "CloseBlockModels", false, &Call<&TZTGraphicsChild::CloseBlockModels>},
    {"SaveBlockModel1Click", "SaveBlockModels", false, &Call<&TZTGraphicsChild::SaveBlockModels>},
    {"SaveBlockModelAs1Click", "SaveBlockModelAs", false, &Call<&TZTGraphicsChild::SaveBlockModelAs>},
    {"ImportUBCMeshModel1Click", "ImportUBCMeshModel", true, &Call<&TZTGraphicsChild::ImportUBCMeshModel>},
    {"ImportCalderixonXYZWModel1Click", "ImportXYZWModel", true, &Call<&TZTGraphicsChild::ImportXYZWModel>},
    {"SetSelectedModel1Click", "SetSelectedModel", false, &Call<&TZTGraphicsChild::SetSelectedModel>},
    {"TrimModel1Click", "TrimModel", false, &Call<&TZTGraphicsChild::TrimModel>},
    {"ModelBlockMode1Click", "SetModelBlockMode", false, &Call<&TZTGraphicsChild::SetModelBlockMode>},
    {"ModelCutoffMode1Click", "SetModelCutoffMode", false, &Call<&TZTGraphicsChild::SetModelCutoffMode>},
    {"ModelContourMode1Click", "SetModelContourMode", false, &Call<&TZTGraphicsChild::SetModelContourMode>},
    {"ModelSectionMode1Click", "SetModelSectionMode", false, &Call<&TZTGraphicsChild::SetModelSectionMode>},
    {"SetModelCutoff1Click", "SetModelCutoff", false, &Call<&TZTGraphicsChild::SetModelCutoff>},
    {"SetModelContourParams1Click", "SetModelContourParams", false, &Call<&TZTGraphicsChild::SetModelContourParams>},
    {"SetModelSliceWidth1Click", "SetModelSliceWidth", false, &Call<&TZTGraphicsChild::SetModelSliceWidth>},
    {"SetModelClipValues1Click", "SetModelClipValues", false, &Call<&TZTGraphicsChild::SetModelClipValues>},
    {"InternalColourArray1Click", "SetInternalColourArray", false, &Call<&TZTGraphicsChild::SetInternalColourArray>},
    {"ExternalColourArray1Click", "SetExternalColourArray", false, &Call<&TZTGraphicsChild::SetExternalColourArray>},
    {"Linear1Click", "SetLinearStretch", false, &Call<&TZTGraphicsChild::SetLinearStretch>},
    {"EqualArea1Click", "SetEqualAreaStretch", false, &Call<&TZTGraphicsChild::SetEqualAreaStretch>},
    {"LogLinear1Click", "SetLogLinearStretch", false, &Call<&TZTGraphicsChild::SetLogLinearStretch>},
    {"EditModelColourArray1Click", "EditModelColourArray", false, &Call<&TZTGraphicsChild::EditModelColourArray>},
    {"InvertModelValues1Click", "InvertModelValues", false, &Call<&TZTGraphicsChild::InvertModelValues>},
    {"GenerateBlockModel3DContour1Click", "GenerateBlockModel3DContour", false, &Call<&TZTGraphicsChild::GenerateBlockModel3DContour>},
    {"ExportTrimmedModel1Click", "ExportTrimmedModel", false, &Call<&TZTGraphicsChild::ExportTrimmedModel>},
    {"ExportBlockModelToUBCFormat1Click", "ExportBlockModelToUBC", false, &Call<&TZTGraphicsChild::ExportBlockModelToUBC>},
    {"SouthButtonClick", "ShowSouthFace", false, &Call<&TZTGraphicsChild::ShowSouthFace>},
    {"NorthButtonClick", "ShowNorthFace", false, &Call<&TZTGraphicsChild::ShowNorthFace>},
    {"WestButtonClick", "ShowWestFace", false, &Call<&TZTGraphicsChild::ShowWestFace>},
    {"EastButtonClick", "ShowEastFace", false, &Call<&TZTGraphicsChild::ShowEastFace>},
    {"TopButtonClick", "ShowTopFace", false, &Call<&TZTGraphicsChild::ShowTopFace>},
    {"BottomButtonClick", "ShowBottomFace", false, &Call<&TZTGraphicsChild::ShowBottomFace>},
    {"SliceForwardButtonClick", "SliceForward", false, &Call<&TZTGraphicsChild::SliceForward>},
    {"SliceBackwardButtonClick", "SliceBackward", false, &Call<&TZTGraphicsChild::SliceBackward>},
    {"OpenDrillHoleLayer1Click", "OpenDrillHoleLayer", true, &Call<&TZTGraphicsChild::OpenDrillHoleLayer>},
    {"CloseDrillHoleLayer1Click", "CloseDrillHoleLayers", false, &Call<&TZTGraphicsChild::CloseDrillHoleLayers>},
    {"SaveDrillHoleLayer1Click", "SaveDrillHoleLayers", false, &Call<&TZTGraphicsChild::SaveDrillHoleLayers>},
    {"SaveDrillHoleLayerAs1Click", "SaveDrillHoleLayerAs", false, &Call<&TZTGraphicsChild::SaveDrillHoleLayerAs>},
    {"ImportCXFilesToDrillHoleLayer1Click", "ImportCXFilesToDrillHoleLayer", true, nullptr},
    {"AttachDownHoleFile1Click", "AttachDownHoleFile", false, nullptr},
    {"DeleteDownHoleFile1Click", "DeleteDownHoleFile", false, nullptr},
    {"SetSelectedDrillHoleLayer1Click", "SetSelectedDrillHoleLayer", false, &Call<&TZTGraphicsChild::SetSelectedDrillHoleLayer>},
    {"ColourDrillHoleTrace1Click", "ColourDrillHoleTrace", false, nullptr},
    {"ShowRightDownHoleGraph1Click", "ShowRightDownHoleGraph", false, nullptr},
    {"ShowLeftDownHoleGraph1Click", "ShowLeftDownHoleGraph", false, nullptr},
    {"SetFrontClipPlaneOn1Click", "ToggleFrontClipPlane", false, &Call<&TZTGraphicsChild::ToggleFrontClipPlane>},
    {"SetBackClipPlaneOn1Click", "ToggleBackClipPlane", false, &Call<&TZTGraphicsChild::ToggleBackClipPlane>},
    {"SetClipPlaneWidth1Click", "SetClipPlaneWidth", false, &Call<&TZTGraphicsChild::SetClipPlaneWidth>},
    {"ColourRangeFile1Click", "EditColourRangeFile", false, nullptr},
    {"ColourTextFile1Click", "EditColourTextFile", false, nullptr},
    {"TraceWidth1Click", "SetTraceWidth", false, &Call<&TZTGraphicsChild::SetTraceWidth>},
    {"OpenaSurfaceMapFile1Click", "OpenSurfaceMap", true, &Call<&TZTGraphicsChild::OpenSurfaceMap>},
    {"CloseSurfaceMapFile1Click", "CloseSurfaceMaps", false, &Call<&TZTGraphicsChild::CloseSurfaceMaps>},
    {"SaveSurfaceMapFile1Click", "SaveSurfaceMaps", false, &Call<&TZTGraphicsChild::SaveSurfaceMaps>},
    {"SaveSurfaceMapFileAs1Click", "SaveSurfaceMapAs", false, &Call<&TZTGraphicsChild::SaveSurfaceMapAs>},
    {"ImportSurfaceMap1Click", "ImportSurfaceMap", true, &Call<&TZTGraphicsChild::ImportSurfaceMap>},
    {"SurfaceMapTransparency1Click", "SetSurfaceMapTransparency", false, &Call<&TZTGraphicsChild::SetSurfaceMapTransparency>},
    {"SurfaceMapRegistration1Click", "SurfaceMapRegistration", false, &Call<&TZTGraphicsChild::SurfaceMapRegistration>},
    {"SurfaceMapOffset1Click", "SetSurfaceMapOffset", false, &Call<&TZTGraphicsChild::SetSurfaceMapOffset>},
    {"SurfaceMapOffsetOnOff1Click", "ToggleSurfaceMapOffset", false, &Call<&TZTGraphicsChild::ToggleSurfaceMapOffset>},
    {"SurfaceMapUpDownTracking1Click", "ToggleSurfaceMapUpDownTracking", false, &Call<&TZTGraphicsChild::ToggleSurfaceMapUpDownTracking>},
    {"OpenTriangulation1Click", "OpenTriangulation", true, &Call<&TZTGraphicsChild::OpenTriangulation>},
    {"CloseTriangulation1Click", "CloseTriangulations", false, &Call<&TZTGraphicsChild::CloseTriangulations>},
    {"SaveTriangulation1Click", "SaveTriangulations", false, &Call<&TZTGraphicsChild::SaveTriangulations>},
    {"SaveTriangulationAs1Click", "SaveTriangulationAs", false, &Call<&TZTGraphicsChild::SaveTriangulationAs>},
    {"ImportGocadTriangulation1Click", "ImportGocadTriangulation", true, nullptr},
    {"ImportCalderixonTriangulationFiles1Click", "ImportCXTriangulationFiles", true, nullptr},
    {"ImportVestranoTriangulationFile1Click", "ImportVestranoTriangulationFile", true, nullptr},
    {"TriangulatePointsNew1Click", "TriangulatePointsNew", false, &Call<&TZTGraphicsChild::TriangulatePointsNew>},
    {"TriangulatePoints1Click", "TriangulatePoints", false, &Call<&TZTGraphicsChild::TriangulatePoints>},
    {"SectionLineMode1Click", "ToggleTriangulationSectionLineMode", false, &Call<&TZTGraphicsChild::ToggleTriangulationSectionLineMode>},
    {"TriangulationColour1Click", "SetTriangulationColour", false, &Call<&TZTGraphicsChild::SetTriangulationColour>},
    {"ExportTriangulationToGocad1Click", "ExportTriangulationToGocad", false, nullptr},
    {"TriangulatePolygons1Click", "TriangulatePolygons", false, &Call<&TZTGraphicsChild::TriangulatePolygons>},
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
    {"PerspectiveProjectionMode1Click", "TogglePerspective", false, &Call<&TZTGraphicsChild::TogglePerspective>},
    {"WireframeMode1Click", "ToggleWireframe", false, &Call<&TZTGraphicsChild::ToggleWireframe>},
    {"SetSliceModeOn1Click", "ToggleViewSliceMode", false, &Call<&TZTGraphicsChild::ToggleViewSliceMode>},
    {"SetViewSliceWidth1Click", "SetViewSliceWidth", false, &Call<&TZTGraphicsChild::SetViewSliceWidth>},
    {"ViewCentrePoint1Click", "SetViewCentrePoint", false, &Call<&TZTGraphicsChild::SetViewCentrePoint>},
    {"SectionMoveDistance1Click", "SetSectionMoveDistance", false, &Call<&TZTGraphicsChild::SetSectionMoveDistance>},
    {"SetGridSpacing1Click", "SetGridSpacing", false, &Call<&TZTGraphicsChild::SetGridSpacing>},
    {"BackgroundColour1Click", "SetBackgroundColour", false, &Call<&TZTGraphicsChild::SetBackgroundColour>},
    {"SetTextColour1Click", "SetTextColour", false, &Call<&TZTGraphicsChild::SetTextColour>},
    {"SetTextFont1Click", "SetTextFont", false, &Call<&TZTGraphicsChild::SetTextFont>},
    {"Plan1Click", "SetPlanView", false, &Call<&TZTGraphicsChild::SetPlanView>},
    {"NorthSection1Click", "SetNorthingSection", false, &Call<&TZTGraphicsChild::SetNorthingSection>},
    {"WestingSection1Click", "SetWestingSection", false, &Call<&TZTGraphicsChild::SetWestingSection>},
    {"EastingSection1Click", "SetEastingSection", false, &Call<&TZTGraphicsChild::SetEastingSection>},
    {"SouthingSection1Click", "SetSouthingSection", false, &Call<&TZTGraphicsChild::SetSouthingSection>},
    {"BottomSection1Click", "SetBottomView", false, &Call<&TZTGraphicsChild::SetBottomView>},
    {"GeneralView1Click", "SetViewDirection", false, &Call<&TZTGraphicsChild::SetViewDirection>},
    {"RescaleAxis1Click", "RescaleAxes", false, &Call<&TZTGraphicsChild::RescaleAxes>},
    {"ColourBar1Click", "ToggleColourBar", false, &Call<&TZTGraphicsChild::ToggleColourBar>},
    {"ShowText1Click", "ToggleModelText", false, &Call<&TZTGraphicsChild::ToggleModelText>},
    {"ShowDrillHoleColourLegend1Click", "ToggleDrillHoleColourLegend", false, &Call<&TZTGraphicsChild::ToggleDrillHoleColourLegend>},
    {"ShowGrid1Click", "ToggleGrid", false, &Call<&TZTGraphicsChild::ToggleGrid>},
    {"OverlayGrid1Click", "ToggleOverlayGrid", false, &Call<&TZTGraphicsChild::ToggleOverlayGrid>},
    {"SaveScreenToBitmap1Click", "SaveScreenToBitmap", false, &Call<&TZTGraphicsChild::SaveScreenToBitmap>},
    {"PlusButtonClick", "ZoomIn", false, &Call<&TZTGraphicsChild::ZoomIn>},
    {"MinusButtonClick", "ZoomOut", false, &Call<&TZTGraphicsChild::ZoomOut>},
    {"SectionForwardButtonClick", "SectionForward", false, &Call<&TZTGraphicsChild::SectionForward>},
    {"SectionBackButtonClick", "SectionBack", false, &Call<&TZTGraphicsChild::SectionBack>},
    {"AutoFlyOverButtonClick", "AutoFlyOver", false, &Call<&TZTGraphicsChild::AutoFlyOver>},
    {"ZoomToExtentsButtonClick", "ZoomToExtents", false, &Call<&TZTGraphicsChild::ZoomToExtents>},
    {"SetLighting1Click", "SetLighting", false, &Call<&TZTGraphicsChild::SetLighting>},
    {"LayerManager1Click", "ShowLayerManager", false, &Call<&TZTGraphicsChild::ShowLayerManager>},
    {"ModelGrowMode1Click", "ModelGrowMode", false, &Call<&TZTGraphicsChild::ModelGrowMode>},
    {"OpenFile1Click", "OpenFile", true, &Call<&TZTGraphicsChild::OpenFile>},
    {"CloseAll1Click", "CloseAll", false, &Call<&TZTGraphicsChild::CloseAll>},
    {"ChangeModeButtonClick", "ToggleDrawingMode", false, &Call<&TZTGraphicsChild::ToggleDrawingMode>},
    {"OpenGraphicsLayer1Click", "OpenGraphicsLayer", true, &Call<&TZTGraphicsChild::OpenGraphicsLayer>},
    {"CloseGraphicsLayers1Click", "CloseGraphicsLayers", false, &Call<&TZTGraphicsChild::CloseGraphicsLayers>},
    {"SaveGraphicsLayer1Click", "SaveGraphicsLayers", false, &Call<&TZTGraphicsChild::SaveGraphicsLayers>},
    {"SaveGraphicsLayerAs1Click", "SaveGraphicsLayerAs", false, &Call<&TZTGraphicsChild::SaveGraphicsLayerAs>},
    {"SaveDefaultGraphicsLayer1Click", "SaveDefaultGraphicsLayer", false, &Call<&TZTGraphicsChild::SaveDefaultGraphicsLayer>},
    {"ClearDefaultGraphicsLayer1Click", "ClearDefaultGraphicsLayer", false, &Call<&TZTGraphicsChild::ClearDefaultGraphicsLayer>},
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
