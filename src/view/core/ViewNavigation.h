#pragma once
// Navigation arithmetic of the 3D view: turning, zoom factors, pans, arrow-key
// slides and section steps, and the status-bar texts they show. Everything
// works on the CPU copies of the matrices, so it runs without a display.
#include <string>

#include "datafile/CXVector3D.h"
#include "graphics/GraphicsLayer.h"
#include "view/core/ViewParams.h"

namespace zt {

inline constexpr double kZoomInFactor = 1.1111111111111111;  // 10 / 9
inline constexpr double kZoomOutFactor = 0.9;

// Status panels 0 to 2: three numbers as "%-.2lf: %-.2lf: %-.2lf".
std::string StatusTripleText(double a, double b, double c);
// Panel 3: hole name, " - ", the depth along the hole and "m".
std::string DrillHoleStatusText(const std::string& hole, float depth);

// One degree per pixel: bearing += dx, dip += dy, each wrapped once
// (bearing into 0..360, dip into -180..180).
void TurnView(TViewParams& params, int dx, int dy);
// One frame of the fly-over: the bearing gains a degree (above 360 it loses 360).
void FlyOverStep(TViewParams& params);

// What a release on the status bar at x opens.
enum class TStatusBarTarget { None, ViewCentre, ViewDirection };
TStatusBarTarget StatusBarTargetAt(int x);

enum class TArrowKey { Left, Right, Up, Down };
// Window offset of an arrow key: a quarter of the window, truncated towards zero.
void ArrowKeyOffset(TArrowKey key, int width, int height, int& dx, int& dy);

// Window depth (0..1) of the view centre; false when it cannot be projected.
bool CentreDepthOf(const TPickMatrices& view, const TViewParams& params, double& depth);

// The pan of one drag step: the centre moves by panStart - cursor.
void ApplyPanStep(TViewParams& params, const TCXVector3D& panStart, const TCXVector3D& cursor);

// The new view centre of an arrow key: the window centre shifted by (dx, dy)
// unprojected at the view centre's depth. False when the matrices are singular.
bool ArrowKeyCentre(const TPickMatrices& view, const TViewParams& params, int width, int height, int dx,
                    int dy, TCXVector3D& centre);

// The new view centre of a section step of `distance` world units along the
// line of sight (forward: away from the viewer). The matrices are those of the
// orthographic projection. False when the step cannot be computed.
bool SectionStepCentre(const TPickMatrices& view, const TViewParams& params, int width, int height,
                       double distance, bool forward, TCXVector3D& centre);

}  // namespace zt
