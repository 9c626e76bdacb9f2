#pragma once
// One entry of the 3D view's layer list, and the layer kinds.
#include <cstdint>
#include <cstring>
#include <string>

#include "datafile/LayerKind.h"

namespace zt {

struct TLayerRecord {
    int16_t Kind = 0;
    void* Layer = nullptr;  // the layer object of that kind, owned by the view through this entry
    uint8_t Visible = 1;
    uint8_t EditTarget = 0;
    uint8_t Pickable = 1;
    uint8_t Locked = 0;
    int32_t ListIndex = 0;
    char FileName[260] = {};

    // Copies at most 259 characters and always terminates.
    void SetFileName(const std::string& name) {
        std::memset(FileName, 0, sizeof FileName);
        std::strncpy(FileName, name.c_str(), sizeof FileName - 1);
    }
};

inline constexpr const char* kDefaultGraphicLayerName = "Default Graphic Layer";

}  // namespace zt
