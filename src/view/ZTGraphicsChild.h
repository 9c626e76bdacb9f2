#pragma once
// The 3D view window: an MDI child in which every layer is drawn with OpenGL.
// It owns the layer list (the default graphics layer always last), the camera,
// the lighting, the overlay font and the progress window of its long work.
//
// The OpenGL context belongs to the widget and lives as long as it does; the
// camera matrices are kept on the CPU in double precision and loaded whole.
#include <QOpenGLWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datafile/CXPoint.h"
#include "datafile/CXVector3D.h"
#include "drillholes/DrillImportParams.h"
#include "view/core/LayerRecord.h"
#include "view/core/LightingParameters.h"
#include "view/core/ViewGrid.h"
#include "view/core/ViewParams.h"

class QPaintDevice;
class QPrinter;

namespace zt {

class TCXBlockMem;
class TCXDrillHoleLayer;
class TCXExTriangulation;
class TCXSurfaceMap;
class TCXTriangulation;
class TGraphicsLayer;
class TLayerList;
class TOpenGLFont;
class TProgressForm;
struct TPickMatrices;

class TZTGraphicsChild : public QOpenGLWidget, public TViewCamera {
    class TOffscreenPass;
    Q_OBJECT
public:
    explicit TZTGraphicsChild(QWidget* parent = nullptr);
    ~TZTGraphicsChild() override;

    // --- State (camera numbers in TViewCamera) ---
    bool RenderToWindow = false;
    bool DrawingMode = false;
    int32_t EditMode = 0;
    int32_t FeatureMode = 0;
    int32_t LocationMode = 0;
    TViewParams ViewParams;
    TLightingParameters Lighting;
    bool Rotating = false;
    bool Panning = false;
    int32_t BackgroundColour = 0xD0D0D0;
    bool WireframeMode = false;
    double SectionMoveDistance = 100.0;
    double GridSpacing = 500.0;
    bool ShowColourBar = true;
    bool ShowDrillLegend = false;
    double DrillClipWidth = 100.0;
    bool ShowGrid = false;
    bool OverlayGrid = false;
    bool OverlaysOn = true;
    bool ShowModelText = true;
    int32_t TextColour = 0x0000FFFF;
    std::string OverlayFontFace = "Courier New";
    std::vector<TCXPoint> DigitisedPoints;
    TCXPoint LastLocatedPoint;
    std::unique_ptr<TProgressForm> ProgressForm;
    std::vector<std::unique_ptr<TLayerRecord>> LayerList;
    bool FrontClipPlaneOn = false;
    bool BackClipPlaneOn = false;
    TCXBlockMem* SelectedBlockModel = nullptr;
    TCXDrillHoleLayer* SelectedDrillHoleLayer = nullptr;
    // The drill import blocks kept between imports.
    TCollarImportParams CollarParams = TDrillImportParams::ViewDefaults().Collar;
    TSurveyImportParams SurveyParams = TDrillImportParams::ViewDefaults().Survey;
    TDownHoleImportParams DownHoleParams = TDrillImportParams::ViewDefaults().DownHole;
    TTraceColourParams TraceColourParams = TDrillImportParams::ViewDefaults().Colour;
    TGraphicsLayer* DefaultGraphicsLayer = nullptr;  // owned through its record
    std::unique_ptr<TOpenGLFont> OverlayFont;        // made with the GL context

    // The matrices last computed, column-major, double precision.
    TMatrix4 ProjectionMatrix = IdentityMatrix();
    TMatrix4 ModelViewMatrix = IdentityMatrix();

    // --- Window ---
    void UpdateCaption();
    void GetScreenResolution();
    // True once a rendering context exists.
    bool HasRenderingContext() const;

    // --- Camera and render state ---
    void SetDefaultView();
    void UpdatePixelScale();
    void SetViewDistance(int width, int height, TViewParams* params);
    void SetProjection(int width, int height, TViewParams* params);
    void SetModelView(TViewParams* params);
    void SetupRenderState();
    void FitViewToFirstLayer();
    void SetDefaultLighting();
    // View / Set Lighting: edits a copy of the lighting block, kept on OK.
    void SetLighting();
    // The matrices and viewport picking projects with.
    TPickMatrices PickMatrices() const;

    // --- Drawing ---
    // One frame of the scene. In the window it asks for a repaint (the frame is
    // drawn by paintGL); into another target (RenderToWindow false) it draws at once.
    void RenderScene(int width, int height, TViewParams* params);

    // --- Print and save screen (ZTGraphicsChildPrint.cpp) ---
    // Printer millimetres per device pixel and device pixels per millimetre.
    double PrinterMillimetresPerPixelX = 0.0;
    double PrinterMillimetresPerPixelY = 0.0;
    double PrinterPixelsPerMillimetreX = 0.0;
    double PrinterPixelsPerMillimetreY = 0.0;
    // View / Save Screen To Bitmap: the picture as a 24-bit Windows bitmap
    // named in a save dialog.
    void SaveScreenToBitmap();
    // The picture drawn again and written to a bitmap file; false (told) when
    // it could not be written or drawn.
    bool SaveScreenToBitmapFile(const std::string& fileName);
    // File / Print Screen: the system print dialog, then PrintScreenTo.
    void PrintScreen();
    // The picture at the printer's resolution on one page of the printer,
    // after the resolution choice; false when nothing was printed.
    bool PrintScreenTo(QPrinter& printer);
    // The same at a chosen divisor of the printer's resolution, no questions.
    bool PrintScreenAt(QPrinter& printer, int divisor);
    void GetPrinterResolution(const QPaintDevice& printer);
    // Window / Layer Manager.
    void ShowLayerManager();

    // --- Layers ---
    // Deletes the layer object of a record according to its kind.
    static void DeleteLayerObject(TLayerRecord& record);

    // --- Layers: the list, selection, opening, saving and closing ---
    // The list operations on LayerList (insertion, selection, save prompts).
    TLayerList& Layers() { return *layers_; }
    // Inserts a record just before the default graphics layer.
    void InsertLayer(std::unique_ptr<TLayerRecord> record);
    // Inserts a new, shown and pickable entry for a layer object of the kind
    // under fileName; the list owns the object from here.
    void InsertLayer(int16_t kind, void* layer, const std::string& fileName);
    // Lets the user pick layers of a kind; on true `selected` holds the chosen
    // records in list order (the only candidate without a dialog).
    bool SelectBlockModels(std::vector<TLayerRecord*>* selected, const std::string& caption, bool multiSelect,
                           const std::string& buttonText);
    bool SelectGraphicsLayers(std::vector<TLayerRecord*>* selected, const std::string& caption,
                              bool multiSelect, const std::string& buttonText);
    bool SelectTriangulations(std::vector<TLayerRecord*>* selected, const std::string& caption,
                              bool multiSelect, const std::string& buttonText);
    bool SelectDrillHoleLayers(std::vector<TLayerRecord*>* selected, const std::string& caption,
                               bool multiSelect, const std::string& buttonText);
    // Keep the selection when still listed, else the first layer of the kind.
    void ValidateSelectedBlockModel();
    void ValidateSelectedDrillHoleLayer();
    void OpenFile();
    void OpenLayerFile(const std::string& fileName);
    void OpenBlockModel();
    void OpenGraphicsLayer();
    void CloseBlockModels();
    void SaveBlockModels();
    void SaveBlockModelAs();
    void OpenTriangulation();
    void CloseTriangulations();
    void SaveTriangulations();
    void SaveTriangulationAs();
    void CloseGraphicsLayers();
    void SaveGraphicsLayers();
    void SaveGraphicsLayerAs();
    bool SaveDefaultGraphicsLayer();
    bool ClearDefaultGraphicsLayer();
    void CloseAll();
    // The save prompts of closing the view; false: the user cancelled.
    bool QuerySaveLayers();
    // The close query: the save prompts decide whether the view closes.
    void closeEvent(QCloseEvent* event) override;

    // --- Block model commands (ZTGraphicsChildBlockModel.cpp) ---
    // Each picks a block model layer (with one model open, no dialog), applies
    // the command to it and redraws.
    void SetModelBlockMode();
    void SetModelCutoffMode();
    void SetModelSectionMode();
    void SetModelContourMode();
    // The contour level and colour in a dialog.
    void SetModelContourParams();
    // Contour display swept between the clip limits in 1 % steps, a frame a
    // step, until Esc.
    void ModelGrowMode();
    void SetLinearStretch();
    void SetEqualAreaStretch();
    void SetLogLinearStretch();
    void SetModelCutoff();
    void SetModelClipValues();
    void SetModelSliceWidth();
    void SetInternalColourArray();
    void SetExternalColourArray();
    void SetSelectedModel();
    void TrimModel();
    void ExportTrimmedModel();
    void InvertModelValues();
    // Writes a chosen model as a UBC mesh file and model file named in a dialog.
    void ExportBlockModelToUBC();
    // A new block model layer from a UBC mesh file and model file named in a dialog.
    void ImportUBCMeshModel();
    void ImportXYZWModel();
    void GenerateBlockModel3DContour();
    // No model involved: the colour stretch file editor.
    void EditModelColourArray();
    // The current face and the slices of the selected model.
    void ShowSouthFace();
    void ShowWestFace();
    void ShowEastFace();
    void ShowNorthFace();
    void ShowBottomFace();
    void ShowTopFace();
    void SliceForward();
    void SliceBackward();
    // Render pass: the section of a model in section display mode, on the
    // plane through the view centre parallel to the screen (window height
    // `height`); nothing for a null model.
    void DrawBlockModelSection(TCXBlockMem* model, TViewParams* params, int height);
    // Render pass, in window coordinates (one unit a pixel, origin bottom
    // left): the selected model's colour bar and face coordinate text, each
    // when switched on; nothing without a selected model or in contour display.
    void DrawBlockModelOverlays(int width, int height);

    // --- Triangulation commands (ZTGraphicsChildSurfaces.cpp) ---
    // Each picks a triangulation layer (with one open, no dialog), applies the
    // command to it and redraws.
    void SetTriangulationColour();
    void ToggleTriangulationSectionLineMode();
    // Render pass: the section lines of a surface on the plane through the
    // view centre parallel to the screen (window height `height`); nothing
    // for a null surface.
    void DrawTriangulationSection(TCXTriangulation* surface, TViewParams* params, int height);

    // --- Drill hole commands (ZTGraphicsChildDrillHoles.cpp) ---
    void OpenDrillHoleLayer();
    void CloseDrillHoleLayers();
    void SaveDrillHoleLayers();
    void SaveDrillHoleLayerAs();
    void SetSelectedDrillHoleLayer();
    void ToggleDrillHoleColourLegend();
    void ToggleFrontClipPlane();
    void ToggleBackClipPlane();
    void SetClipPlaneWidth();
    void SetTraceWidth();
    // --- Drill hole commands with the drill hole dialogs (ZTGraphicsChildDrillImport.cpp) ---
    void ImportCXFilesToDrillHoleLayer();
    void AttachDownHoleFile();
    void DeleteDownHoleFile();
    void ColourDrillHoleTrace();
    void ShowRightDownHoleGraph();
    void ShowLeftDownHoleGraph();
    void EditColourRangeFile();
    void EditColourTextFile();
    // The selected model's current face and its coordinate (for the drill
    // clip planes); false without a model or for a face value that names none.
    bool SelectedModelFace(int& face, double& f) const;
    // Render pass: one drill hole layer (traces under the clip planes, then
    // the down-hole graphs while overlays are on), and in window coordinates
    // the selected layer's colour legend.
    void DrawDrillHoleLayer(TCXDrillHoleLayer* layer, TViewParams* params);
    void DrawDrillHoleLegend(int width, int height);

    // --- Triangulating points (ZTGraphicsChildPointTriangulation.cpp) ---
    // The point triangulation dialogs (in a plane; as seen in this view now);
    // after OK the surface file they wrote is opened as a new layer.
    void TriangulatePoints();
    void TriangulatePointsNew();
    // The same into a new extended triangulation layer.
    void TriangulatePointsEx();
    void TriangulatePointsNewEx();
    // Opens a just-written ".ztr" file as a new, unsaved triangulation layer.
    void AddNewTriangulationFile(const std::string& fileName);

    // --- Extended triangulations and surface exchange (ZTGraphicsChildExtTriangulations.cpp) ---
    bool SelectExTriangulations(std::vector<TLayerRecord*>* selected, const std::string& caption,
                                bool multiSelect, const std::string& buttonText);
    void OpenExTriangulation();
    void CloseExTriangulations();
    void SaveExTriangulations();
    void SaveExTriangulationAs();
    void SetExTriangulationColour();
    void ToggleExTriangulationSectionLineMode();
    void SetExTriangulationColourMode();
    void ExportExTriangulationToGocad();
    void ExportTriangulationToGocad();
    // GOCAD TSurf, Vestrano and triangle data imports into a new layer of
    // either kind.
    void ImportGocadTriangulation();
    void ImportGocadExTriangulation();
    void ImportVestranoTriangulationFile();
    void ImportVestranoExTriangulationFile();
    void ImportCXTriangulationFiles();
    void ImportCXTriangulationFilesEx();
    // Render pass: as DrawTriangulationSection.
    void DrawExTriangulationSection(TCXExTriangulation* surface, TViewParams* params, int height);
    // Inserts a new, unsaved surface layer of the kind, fits and renders.
    void AddSurfaceLayer(int16_t kind, void* layer, const std::string& fileName);
    // --- Surface maps and outline triangulation (ZTGraphicsChildSurfaceMaps.cpp) ---
    void OpenSurfaceMap();
    void CloseSurfaceMaps();
    void SaveSurfaceMaps();
    void SaveSurfaceMapAs();
    // A bitmap registered in the registration dialog becomes a new map layer.
    void ImportSurfaceMap();
    // The rest pick a surface map layer (with one open, no dialog) and redraw.
    void SetSurfaceMapTransparency();
    void SurfaceMapRegistration();
    void ToggleSurfaceMapUpDownTracking();
    void SetSurfaceMapOffset();
    void ToggleSurfaceMapOffset();
    bool SelectSurfaceMaps(std::vector<TLayerRecord*>* selected, const std::string& caption, bool multiSelect,
                           const std::string& buttonText);
    // Whether any surface map tracks up and down (the menu item's mark).
    bool SurfaceMapTracking() const;
    // Whether any surface map is drawn offset from its surface.
    bool SurfaceMapOffsetOn() const;
    // The polygon triangulation dialog; after OK its surface file is opened as a new layer.
    void TriangulatePolygons();

    // --- Navigation, picking, digitising, view commands and grid
    //     (ZTGraphicsChildNavigation.cpp, ZTGraphicsChildPicking.cpp,
    //     ZTGraphicsChildViewCommands.cpp) ---
    int MouseStartX = 0;
    int MouseStartY = 0;
    // Matrices and viewport read at a left press or an arrow key; the drag
    // projects with these.
    TPickMatrices SavedMatrices;
    double CentreDepth = 0.0;
    TCXVector3D CursorPoint;
    TCXVector3D PanStart;
    // Grid labels collected by the grid drawing for the label pass; emptied
    // whenever no grid is drawn.
    std::vector<TGridLabel> GridLabels;

    // Mouse and keys, in client coordinates (y downwards, logical pixels).
    void FormMouseDown(Qt::MouseButton button, int x, int y);
    void FormMouseMove(Qt::MouseButtons buttons, int x, int y);
    void FormMouseUp(Qt::MouseButton button, int x, int y);
    void FormKeyDown(int key);
    void ZoomIn();
    void ZoomOut();
    void ShowMouseLocation(const TCXVector3D& point);
    void ShowViewCentre(double x, double y, double z);
    void ShowViewDirection();
    // Turns the view a degree a frame until Esc.
    void AutoFlyOver();
    void SectionForward();
    void SectionBack();
    void StatusBarClick(int x);
    void ToggleDrawingMode();

    void SetEditMode(int mode) { EditMode = mode; }
    void SetFeatureMode(int mode) { FeatureMode = mode; }
    void SetLocationMode(int mode) { LocationMode = mode; }
    // Client position (y downwards) to a world point in the location mode;
    // out holds the plane point when nothing is found.
    bool LocatePoint(int x, int y, TCXPoint& out);
    // The hover read-out of status panels 0 and 3.
    void ShowHoverReadOut(int x, int y);
    bool Digitising() const;
    // Backspace / Delete and Esc of digitising.
    void RemoveLastDigitisedPoint();
    void FinishDigitisedFeature();
    // Render pass: the feature being digitised, a red line strip.
    void DrawDigitisedPoints();

    void ToggleWireframe();
    void TogglePerspective();
    void ToggleViewSliceMode();
    void ToggleColourBar();
    void ToggleModelText();
    void ToggleGrid();
    void ToggleOverlayGrid();
    void SetBackgroundColour();
    void SetTextColour();
    void SetTextFont();
    void SetPlanView();
    void SetNorthingSection();
    void SetEastingSection();
    void SetSouthingSection();
    void SetWestingSection();
    void SetBottomView();
    void SetViewDirection();
    void SetViewCentrePoint();
    void RescaleAxes();
    void SetViewSliceWidth();
    void SetSectionMoveDistance();
    void SetGridSpacing();
    void ZoomToExtents();
    // Render pass: the grid lines in the scene (while shown with a spacing
    // above 0), and their labels in window coordinates.
    void DrawGrid();
    void DrawGridLabels();
    // The grid labels DrawGridLabels prints: those clear of each other and of the colour bar.
    std::vector<TGridLabel> GridLabelsToPrint() const;

protected:
    // --- Navigation and picking ---
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyProjection();
    void ApplyModelView();
    void DrawScene(int width, int height, TViewParams* params);
    bool ContextIsCurrent() const;
    void ReleaseOpenGL();

    bool inPaint_ = false;
    bool contextFailureReported_ = false;
    TModelView modelViewStages_;
    int viewport_[4] = {0, 0, 1, 1};

    // --- Layers ---
    void ConnectLayerList();
    // After a close: selections checked, transform set, caption rebuilt, redrawn.
    void LayersChanged();
    void OpenLayerFiles(int16_t kind, const std::string& filter);
    // Render pass: one record by its kind; true when it drew a model section.
    bool DrawLayer(const TLayerRecord& record, int height, TViewParams* params);
    std::unique_ptr<TLayerList> layers_;

    // --- Navigation and picking ---
    void InitNavigation();
    void SaveMatricesAndCentreDepth();
    void SetPresetDirection(double bearing, double dip, double tilt);
    // Moves the view centre one section step along the view direction.
    void StepSection(bool forward);
    void SetPolygonModeLines(bool lines);
    void RestorePolygonMode();
    // Rubber band: drawn over the kept frame by inverting pixels, never by
    // rendering the scene again.
    void MoveRubberBand(const TCXPoint& end);
    void DrawBandLines(const TCXPoint* ends, int count);
    // Paint hooks: a band-only paint returns true; after a full frame the
    // band is drawn again when asked for.
    bool TakeRubberBandPaint();
    void FramePainted();
    bool rubberBandShown_ = false;    // the kept frame holds the band from the last point to bandEnd_
    bool rubberBandPending_ = false;  // a band-only paint is due
    bool framePending_ = false;       // a full frame is due
    bool bandAfterFrame_ = false;     // draw the band once over the next full frame
    TCXPoint bandEnd_;                // free end of the band on the kept frame
    TCXPoint bandFrom_;               // its fixed end
    TCXPoint newBandEnd_;
};

}  // namespace zt
