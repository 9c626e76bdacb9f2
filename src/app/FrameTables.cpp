#include "app/FrameTables.h"

#include <array>
#include <cstring>

#include "view/core/ViewNavigation.h"

namespace zt {

namespace {

using K = MenuEntryKind;

constexpr TMenuEntry Menu(const char* name, const char* caption) { return {K::Menu, name, caption}; }
constexpr TMenuEntry Sub(const char* name, const char* caption) { return {K::SubMenu, name, caption}; }
constexpr TMenuEntry End() { return {K::SubMenuEnd}; }
constexpr TMenuEntry Sep() { return {K::Separator}; }
constexpr TMenuEntry Item(const char* name, const char* caption, const char* handler, uint8_t flags = kNone,
                          const char* hint = nullptr, const char* shortcut = nullptr) {
    return {K::Item, name, caption, handler, flags, hint, shortcut};
}

// clang-format off
constexpr TMenuEntry kMainMenu[] = {
    Menu("File1", "&File"),
    Item("OpenFile1", "&Open File", "OpenFile1Click", kNone, nullptr, "Ctrl+O"),
    Item("CloseAll1", "&Close All", "CloseAll1Click"),
    Sep(),
    Item("PrintScreen1", "Print &Screen", "PrintScreen1Click", kNone, "Print Screen to Printer"),
    Sep(),
    Item("Exit1", "E&xit", "Exit1Click", kNone, "Exit Application", "Ctrl+Q"),

    Menu("Model1", "&Model"),
    Item("OpenBlockModel1", "&Open Block Model", "OpenBlockModel1Click"),
    Item("CloseBlockModel1", "&Close Block Model", "CloseBlockModel1Click"),
    Item("SaveBlockModel1", "&Save Block Model", "SaveBlockModel1Click"),
    Item("SaveBlockModelAs1", "Save Block Model &As", "SaveBlockModelAs1Click"),
    Sep(),
    Sub("Import1", "&Import"),
        Item("ImportUBCMeshModel1", "Import &UBC Mesh Model", "ImportUBCMeshModel1Click"),
        Item("ImportCalderixonXYZWModel1", "Import &Calderixon X Y Z W Model", "ImportCalderixonXYZWModel1Click"),
    End(),
    Item("ExportTrimmedModel1", "E&xport Trimmed Model", "ExportTrimmedModel1Click"),
    Item("ExportBlockModelToUBCFormat1", "Export Block Model To &UBC Format", "ExportBlockModelToUBCFormat1Click"),
    Sep(),
    Item("SetSelectedModel1", "Set Selected &Model", "SetSelectedModel1Click"),
    Item("TrimModel1", "&Trim Model", "TrimModel1Click"),
    Sub("ModelDisplayMode1", "Model &Display Mode"),
        Item("ModelBlockMode1", "Model &Block Mode", "ModelBlockMode1Click", kCheckable | kChecked),
        Item("ModelCutoffMode1", "Model Cutof&f Mode", "ModelCutoffMode1Click", kCheckable),
        Item("ModelContourMode1", "Model &Contour Mode", "ModelContourMode1Click", kCheckable),
        Item("ModelSectionMode1", "Model &Section Mode", "ModelSectionMode1Click", kCheckable),
        Item("ModelGrowMode1", "Model &Grow Mode", "ModelGrowMode1Click"),
    End(),
    Item("SetModelCutoff1", "Set Model Cuto&ff", "SetModelCutoff1Click"),
    Item("SetModelContourParams1", "Set Model Contour &Params", "SetModelContourParams1Click"),
    Item("SetModelSliceWidth1", "Set Model Slice &Width", "SetModelSliceWidth1Click"),
    Item("SetModelClipValues1", "Set Model Clip &Values", "SetModelClipValues1Click"),
    Sub("SetModelColourType1", "Set Model Colour T&ype"),
        Item("InternalColourArray1", "&Internal Colour Array", "InternalColourArray1Click", kCheckable | kChecked),
        Item("ExternalColourArray1", "&External Colour Array", "ExternalColourArray1Click", kCheckable),
    End(),
    Sub("SetModelColourStretch1", "Set Model Colour St&retch"),
        Item("Linear1", "&Linear", "Linear1Click", kCheckable | kChecked),
        Item("EqualArea1", "&Equal Area", "EqualArea1Click", kCheckable),
        Item("LogLinear1", "L&og Linear", "LogLinear1Click", kCheckable),
    End(),
    Item("EditModelColourArray1", "Edit Mode&l Colour Array", "EditModelColourArray1Click"),
    Item("InvertModelValues1", "I&nvert Model Values", "InvertModelValues1Click"),
    Sep(),
    Item("GenerateBlockModel3DContour1", "&Generate Block Model 3D Contour", "GenerateBlockModel3DContour1Click"),

    Menu("DrillHole1", "&DrillHole"),
    Item("OpenDrillHoleLayer1", "&Open Drill Hole Layer", "OpenDrillHoleLayer1Click"),
    Item("CloseDrillHoleLayer1", "&Close Drill Hole Layer", "CloseDrillHoleLayer1Click"),
    Item("SaveDrillHoleLayer1", "&Save Drill Hole Layer", "SaveDrillHoleLayer1Click"),
    Item("SaveDrillHoleLayerAs1", "Save Drill Hole Layer &As", "SaveDrillHoleLayerAs1Click"),
    Sep(),
    Item("ImportCXFilesToDrillHoleLayer1", "&Import CX Files To Drill Hole Layer", "ImportCXFilesToDrillHoleLayer1Click"),
    Item("AttachDownHoleFile1", "Attach Dow&n Hole File", "AttachDownHoleFile1Click", kDisabled),
    Item("DeleteDownHoleFile1", "&Delete Down Hole File", "DeleteDownHoleFile1Click", kDisabled),
    Sep(),
    Item("SetSelectedDrillHoleLayer1", "S&et Selected Drill Hole Layer", "SetSelectedDrillHoleLayer1Click"),
    Item("ColourDrillHoleTrace1", "Colour Drill &Hole Trace", "ColourDrillHoleTrace1Click"),
    Item("ShowRightDownHoleGraph1", "Show &Right Down Hole Graph", "ShowRightDownHoleGraph1Click", kCheckable),
    Item("ShowLeftDownHoleGraph1", "Show &Left Down Hole Graph", "ShowLeftDownHoleGraph1Click", kCheckable),
    Item("TraceWidth1", "Trace &Width", "TraceWidth1Click"),
    Sep(),
    Item("SetFrontClipPlaneOn1", "Set &Front Clip Plane On", "SetFrontClipPlaneOn1Click", kCheckable),
    Item("SetBackClipPlaneOn1", "Set &Back Clip Plane On", "SetBackClipPlaneOn1Click", kCheckable),
    Item("SetClipPlaneWidth1", "Set Clip &Plane Slice Width", "SetClipPlaneWidth1Click"),
    Sep(),
    Item("ColourRangeFile1", "Colo&ur Range File", "ColourRangeFile1Click"),
    Item("ColourTextFile1", "Colour &Text File", "ColourTextFile1Click"),

    Menu("SurfaceMaps1", "&SurfaceMaps"),
    Item("OpenaSurfaceMapFile1", "&Open Surface Map File", "OpenaSurfaceMapFile1Click"),
    Item("CloseSurfaceMapFile1", "&Close Surface Map File", "CloseSurfaceMapFile1Click"),
    Item("SaveSurfaceMapFile1", "&Save Surface Map File", "SaveSurfaceMapFile1Click"),
    Item("SaveSurfaceMapFileAs1", "Save Surface Map File &As", "SaveSurfaceMapFileAs1Click"),
    Sep(),
    Item("ImportSurfaceMap1", "&Import Bitmap To Surface Map", "ImportSurfaceMap1Click"),
    Sep(),
    Item("SurfaceMapTransparency1", "Surface Map &Transparency", "SurfaceMapTransparency1Click"),
    Item("SurfaceMapRegistration1", "Surface Map &Registration", "SurfaceMapRegistration1Click"),
    Item("SurfaceMapOffset1", "Surface Map O&ffset Distance", "SurfaceMapOffset1Click"),
    Item("SurfaceMapOffsetOnOff1", "Surface &Map Offset On/Off", "SurfaceMapOffsetOnOff1Click", kCheckable),
    Item("SurfaceMapUpDownTracking1", "Surface Map &Up / Down Tracking", "SurfaceMapUpDownTracking1Click", kCheckable),

    Menu("Triangulations1", "&Triangulations"),
    Item("OpenTriangulation1", "&Open Triangulation", "OpenTriangulation1Click"),
    Item("CloseTriangulation1", "&Close Triangulation", "CloseTriangulation1Click"),
    Item("SaveTriangulation1", "&Save Triangulation", "SaveTriangulation1Click"),
    Item("SaveTriangulationAs1", "Save Triangulation &As", "SaveTriangulationAs1Click"),
    Sep(),
    Sub("Import2", "&Import"),
        Item("ImportGocadTriangulation1", "Import &Gocad Triangulation", "ImportGocadTriangulation1Click"),
        Item("ImportCalderixonTriangulationFiles1", "Import &Calderixon Triangulation Files", "ImportCalderixonTriangulationFiles1Click"),
        Item("ImportVestranoTriangulationFile1", "Import Ves&trano Triangulation File", "ImportVestranoTriangulationFile1Click"),
    End(),
    Item("ExportTriangulationToGocad1", "&Export Triangulation To Gocad", "ExportTriangulationToGocad1Click"),
    Sep(),
    Item("TriangulatePointsNew1", "Triangulate Points &New", "TriangulatePointsNew1Click"),
    Item("TriangulatePoints1", "&Triangulate Points", "TriangulatePoints1Click"),
    Item("TriangulatePolygons1", "Triangulate &Polygons", "TriangulatePolygons1Click"),
    Sep(),
    Item("SectionLineMode1", "Section &Line Mode", "SectionLineMode1Click"),
    Item("TriangulationColour1", "T&riangulation Colour", "TriangulationColour1Click"),

    Menu("ExtTriangulations1", "ExtTriangulations"),
    Item("OpenTriangulation2", "&Open Triangulation", "OpenTriangulation2Click"),
    Item("CloseTriangulation2", "&Close Triangulation", "CloseTriangulation2Click"),
    Item("SaveTriangulation2", "&Save Triangulation", "SaveTriangulation2Click"),
    Item("SaveTriangulationAs2", "Save Triangulation &As", "SaveTriangulationAs2Click"),
    Sep(),
    Sub("Import3", "&Import"),
        Item("ImportGocadTriangulation2", "Import &Gocad Triangulation", "ImportGocadTriangulation2Click"),
        Item("ImportCalderixonTriangulationFiles2", "Import &Calderixon Triangulation Files", "ImportCalderixonTriangulationFiles2Click"),
        Item("ImportVestranoTriangulationFile2", "Import Ves&trano Triangulation File", "ImportVestranoTriangulationFile2Click"),
    End(),
    Item("ExportTriangulationToGocad2", "&Export Triangulation To Gocad", "ExportTriangulationToGocad2Click"),
    Sep(),
    Item("TriangulatePointsNew2", "Triangulate Points &New", "TriangulatePointsNew2Click"),
    Item("TriangulatePoints2", "&Triangulate Points", "TriangulatePoints2Click"),
    Sep(),
    Item("SectionLineMode2", "Section &Line Mode", "SectionLineMode2Click"),
    Item("TriangulationColour2", "T&riangulation Colour", "TriangulationColour2Click"),
    Item("SetColourMode2", "Set Colour &Mode", "SetColourMode2Click"),

    Menu("Graphics1", "Graphics"),
    Item("OpenGraphicsLayer1", "&Open Graphics Layer", "OpenGraphicsLayer1Click"),
    Item("CloseGraphicsLayers1", "&Close Graphics Layer", "CloseGraphicsLayers1Click"),
    Item("SaveGraphicsLayer1", "&Save Graphics Layer", "SaveGraphicsLayer1Click"),
    Item("SaveGraphicsLayerAs1", "Save Graphics Layer &As", "SaveGraphicsLayerAs1Click"),
    Sep(),
    Item("SaveDefaultGraphicsLayer1", "Save &Default Graphics Layer", "SaveDefaultGraphicsLayer1Click"),
    Item("ClearDefaultGraphicsLayer1", "Clear Default Graphics &Layer", "ClearDefaultGraphicsLayer1Click"),
    Sep(),
    Item("Import4", "&Import", "Import4Click", kDisabled),
    Item("AppendGraphicsLayer1", "A&ppend Graphics Layer", "AppendGraphicsLayer1Click", kDisabled),

    Menu("View1", "&View"),
    Item("PerspectiveProjectionMode1", "&Perspective Projection Mode", "PerspectiveProjectionMode1Click", kCheckable | kChecked),
    Item("WireframeMode1", "Wireframe &Mode", "WireframeMode1Click", kCheckable),
    Item("SetSliceModeOn1", "View &Slice Display Mode", "SetSliceModeOn1Click", kCheckable),
    Item("SetViewSliceWidth1", "Set View Slice &Width", "SetViewSliceWidth1Click"),
    Sep(),
    Item("ViewCentrePoint1", "Set &View Centre Point", "ViewCentrePoint1Click"),
    Item("SectionMoveDistance1", "Set Sectio&n Move Distance", "SectionMoveDistance1Click"),
    Item("SetGridSpacing1", "Set &Grid Spacing", "SetGridSpacing1Click"),
    Item("BackgroundColour1", "Set &Background Colour", "BackgroundColour1Click"),
    Item("SetTextColour1", "Set &Text Colour", "SetTextColour1Click"),
    Item("SetTextFont1", "Set Text &Font", "SetTextFont1Click"),
    Item("SetLighting1", "Set L&ighting", "SetLighting1Click"),
    Sep(),
    Item("Plan1", "&Plan View", "Plan1Click"),
    Item("NorthSection1", "&Northing Section", "NorthSection1Click"),
    Item("WestingSection1", "&Westing Section", "WestingSection1Click"),
    Item("EastingSection1", "&Easting Section", "EastingSection1Click"),
    Item("SouthingSection1", "&Southing Section", "SouthingSection1Click"),
    Item("BottomSection1", "&Bottom View", "BottomSection1Click"),
    Item("GeneralView1", "&General View", "GeneralView1Click"),
    Item("RescaleAxis1", "&Rescale Axis", "RescaleAxis1Click"),
    Sep(),
    Item("ColourBar1", "Show Model &Colour Bar", "ColourBar1Click", kCheckable | kChecked),
    Item("ShowText1", "Show Model Te&xt", "ShowText1Click", kCheckable | kChecked),
    Item("ShowDrillHoleColourLegend1", "Show Drill Hole Colour &Legend", "ShowDrillHoleColourLegend1Click", kCheckable),
    Item("ShowGrid1", "S&how Grid", "ShowGrid1Click", kCheckable),
    Item("OverlayGrid1", "&Overlay Grid", "OverlayGrid1Click", kCheckable),
    Sep(),
    Item("SaveScreenToBitmap1", "S&ave Screen To Bitmap", "SaveScreenToBitmap1Click"),

    Menu("Window1", "&Window"),
    Item("Cascade1", "&Cascade", "Cascade1Click"),
    Item("TileHorizontally1", "Tile &Horizontally", "TileHorizontally1Click"),
    Item("TileVertically1", "Tile &Vertically", "TileVertically1Click"),
    Item("MinimizeAll1", "&Minimize All", "MinimizeAll1Click"),
    Item("ArrangeAll1", "&Arrange All", "ArrangeAll1Click"),
    Sep(),
    Item("GraphicsWindow1", "&Graphics Window", "GraphicsWindow1Click"),
    Item("LayerManager1", "&Layer Manager", "LayerManager1Click"),

    Menu("Help1", "&Help"),
    Item("ZentaraHelp", "Zentara Help", "ZentaraHelpClick", kNone, nullptr, "F1"),
    Item("About1", "&About...", "About1Click"),
};

constexpr TToolButtonDef kSep{};

constexpr TToolButtonDef kToolBar1[] = {
    {"OpenButton", "Open|Open a Block Model File", "OpenBlockModel1Click", 0, false, 0, "Op"},
    {"SaveButton", "Save|Save a Block Model File", "SaveBlockModel1Click", 0, false, 0, "Sv"},
    kSep,
    {"SouthButton", "South|Model South Face ", "SouthButtonClick", 1, true, 0, "S"},
    {"NorthButton", "North|Model North Face", "NorthButtonClick", 1, false, 0, "N"},
    {"WestButton", "West|Model West Face", "WestButtonClick", 1, false, 0, "W"},
    {"EastButton", "East|Model East Face", "EastButtonClick", 1, false, 0, "E"},
    {"TopButton", "Top|Model Top Face", "TopButtonClick", 1, false, 0, "T"},
    {"BottomButton", "Bottom|Model Bottom Face", "BottomButtonClick", 1, false, 0, "B"},
    kSep,
    {"SliceForwardButton", "Model Face Increase", "SliceForwardButtonClick", 0, false, 0, "F+"},
    {"SliceBackwardButton", "Model Face Decrease", "SliceBackwardButtonClick", 0, false, 0, "F-"},
    kSep,
    {"PlusButton", "Zoom In", "PlusButtonClick", 0, false, 0, "+"},
    {"MinusButton", "Zoom Out", "MinusButtonClick", 0, false, 0, "-"},
    kSep,
    {"SectionForwardButton", "Slice Forwards", "SectionForwardButtonClick", 0, false, 0, ">"},
    {"SectionBackButton", "Slice Backwards", "SectionBackButtonClick", 0, false, 0, "<"},
    {"AutoFlyOverButton", "Auto Rotate", "AutoFlyOverButtonClick", 0, false, 0, "R"},
    kSep,
    {"ZoomToExtentsButton", "Zoom to All Data Extents", "ZoomToExtentsButtonClick", 0, false, 0, "[]"},
    kSep,
    {"CascadeButton", "Cascade", "Cascade1Click", 0, false, 0, "C"},
    {"TileHorizButton", "Tile Horizontally", "TileHorizontally1Click", 0, false, 0, "TH"},
    {"TileVertButton", "Tile Vertically", "TileVertically1Click", 0, false, 0, "TV"},
    kSep,
    {"ChangeModeButton", nullptr, "ChangeModeButtonClick", 0, false, 0, "D"},
};

constexpr TToolButtonDef kToolBar2[] = {
    {"RotateModeButton", "Rotate Mode", "SetMode", 1, true, 0, "Ro"},
    {"SelectModeButton", "Select Mode", "SetMode", 1, false, 1, "Se"},
    {"DrawModeButton", "Draw Mode", "SetMode", 1, false, 2, "Dr"},
    {"EditModeButton", "Edit Mode", "SetMode", 1, false, 3, "Ed"},
    {"MoveModeButton", "Move Mode", "SetMode", 1, false, 4, "Mv"},
    {"InsertModeButton", "Insert Mode", "SetMode", 1, false, 5, "In"},
    kSep,
    {"PointButton", "Point", "SetFeatureMode", 2, true, 0, "."},
    {"LineButton", "Line", "SetFeatureMode", 2, false, 1, "/"},
    {"PolylineButton", "Polyline", "SetFeatureMode", 2, false, 2, "PL"},
    {"PolygonButton", "Polygon", "SetFeatureMode", 2, false, 3, "PG"},
    {"RectangleButton", "Rectangle", "SetFeatureMode", 2, false, 4, "Re"},
    {"TriangleButton", "Triangle", "SetFeatureMode", 2, false, 5, "Tr"},
    {"TextButton", "Text", "SetFeatureMode", 2, false, 6, "A"},
    {"SurfaceMapButton", "Surface Map", "SetFeatureMode", 2, false, 7, "SM"},
    {"ObjectButton", "Object (Layer)", "SetFeatureMode", 2, false, 8, "Ob"},
    kSep,
    {"PointOnPlaneButton", "Point on Plane", "SetLocationMode", 3, true, 0, "oP"},
    {"PointOnPointButton", "Point on Point", "SetLocationMode", 3, false, 1, "o."},
    {"PointOnGridButton", "Point on Grid", "SetLocationMode", 3, false, 2, "oG"},
    {"PointOnLineButton", "Point on Line", "SetLocationMode", 3, false, 3, "oL"},
    {"PointOnSurfaceButton", "Point on Surface", "SetLocationMode", 3, false, 4, "oS"},
    {"PointOnSurfaceMapButton", "Point on Surface Map", "SetLocationMode", 3, false, 5, "oM"},
    {"PointOnBlockButton", "Point on Block Model", "SetLocationMode", 3, false, 6, "oB"},
};
// clang-format on

constexpr const char* kStatusPanels[] = {"Mouse Location", "View Centre", "View Direction", "Drill Hole"};

}  // namespace

std::span<const TMenuEntry> MainMenuTable() { return kMainMenu; }
std::span<const TToolButtonDef> ToolBar1Table() { return kToolBar1; }
std::span<const TToolButtonDef> ToolBar2Table() { return kToolBar2; }
std::span<const char* const> StatusPanelTexts() { return kStatusPanels; }

std::string WidestCoordinateReadOut() { return StatusTripleText(-9999999.99, -9999999.99, -9999.99); }

THintParts SplitHint(const char* hint) {
    if (!hint) return {};
    std::string_view h(hint);
    size_t bar = h.find('|');
    if (bar == std::string_view::npos) return {h, h};
    return {h.substr(0, bar), h.substr(bar + 1)};
}

}  // namespace zt
