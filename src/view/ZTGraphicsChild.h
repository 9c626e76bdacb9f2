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
#include "view/core/LayerRecord.h"
#include "view/core/LightingParameters.h"
#include "view/core/ViewParams.h"

namespace zt {

class TCXBlockMem;
class TCXDrillHoleLayer;
class TGraphicsLayer;
class TOpenGLFont;
class TProgressForm;
struct TPickMatrices;

class TZTGraphicsChild : public QOpenGLWidget, public TViewCamera {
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
    TGraphicsLayer* DefaultGraphicsLayer = nullptr;  // owned through its record
    std::unique_ptr<TOpenGLFont> OverlayFont;        // made with the GL context

    // The matrices last computed, column-major, double precision.
    TMatrix4 ProjectionMatrix = IdentityMatrix();
    TMatrix4 ModelViewMatrix = IdentityMatrix();

    // --- Window ---
    void UpdateCaption();
    // File name without its folder, for captions.
    static std::string BaseFileName(const std::string& path);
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

    // --- Layers ---
    // Deletes the layer object of a record according to its kind.
    static void DeleteLayerObject(TLayerRecord& record);

protected:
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
};

}  // namespace zt
