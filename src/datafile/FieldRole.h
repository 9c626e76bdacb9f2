#pragma once
// What a field means to the layer that owns its table; stored in the descriptor's role byte.
#include <cstdint>

namespace zt {

enum TFieldRole : uint8_t {
    roleNone = 0,
    roleHole = 1,
    roleNorth = 2,
    roleEast = 3,
    roleRL = 4,
    roleTotalDepth = 5,
    roleSurveyDepth = 6,
    roleAzimuth = 7,
    roleDip = 8,
    roleFrom = 9,
    roleTo = 10,
    roleDepth = 11,
    roleColour = 12,
};

}  // namespace zt
