#pragma once
// The eight collar marker shapes, drawn on a painter: 1 circle, 2 square,
// 3 plus, 4 diagonal cross, 5 triangle up, 6 triangle down, 7 diamond,
// 8 hexagon; other kinds draw nothing. Colours are 0x00BBGGRR.
#include <cstdint>

class QPainter;

namespace zt {

class TSymbol {
public:
    TSymbol() = default;
    void DrawSymbol(QPainter& canvas, uint32_t penColour, float size, uint32_t brushColour, int x, int y,
                    int16_t kind) const;

    int16_t MaxKind = 9;
};

}  // namespace zt
