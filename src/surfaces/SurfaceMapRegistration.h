#pragma once
// The registration of a surface map: from registration points (pixel
// positions with their world coordinates) to the image corners in the world
// and the texture transform, as a plain function on the points.
#include <string>
#include <vector>

#include "surfaces/CXSurfaceMap.h"

namespace zt {

inline constexpr const char* kFewRegistrationPoints = "Less Than Three Valid Registration Points";
inline constexpr const char* kFewDifferentPoints = "Less Than Three Valid Different Registration Points";
inline constexpr const char* kLinearPoints = "Registration Points Are Linear - Select Non-Linear Points";
inline constexpr const char* kNoWidthOrHeight = "Image has no Real Width or Height";

// One usable registration point: pixel position and world position (the
// components the projection axis does not read are 0).
struct TRegistrationSample {
    double PixelX = 0, PixelY = 0;
    TCXVector3D World;
};

// The points whose pixel texts and used world texts are numbers, in order.
// The projection axis (0 East, 1 North, 2 Plan, 3 None) chooses the world
// texts: None all three, East northing and RL, North easting and RL, Plan
// easting and northing.
std::vector<TRegistrationSample> RegistrationSamples(const std::vector<TRegistrationPoint>& points, int axis);

// Solves the registration of a width x height texture into the header:
// Corners, TexS (the three angles), TexT (the scales) and MatrixMode 1.
// False with the reason in *message (a refusal, nothing solved) when fewer
// than three usable or three different points remain, when they lie on one
// pixel line, or when the image has no extent in the world. The corners are
// written once they are known, also when the last check then refuses.
bool SolveRegistration(const std::vector<TRegistrationPoint>& points, int axis, int width, int height,
                       TCXSurfaceMapHeader& header, std::string* message);

}  // namespace zt
