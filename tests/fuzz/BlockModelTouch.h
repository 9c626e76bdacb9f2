#pragma once
// What the view does with a block model once it is loaded, for the block model
// harnesses: statistics in every stretch mode, the arrays of every display, a
// section, picks, trims, inversion, saving, the trimmed export and the UBC export.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "blockmodel/BlockMem.h"
#include "datafile/TrianglePlane.h"

namespace zt::fuzz {

// An orthographic view of the model's box seen from above, on a 64 x 64 viewport.
struct TopView {
    double mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double pj[16] = {};
    int vp[4] = {0, 0, 64, 64};

    explicit TopView(const TCXBlockMem& m) {
        const TCXVector3D& lo = m.Header.BoxCorners[0];
        const TCXVector3D& hi = m.Header.BoxCorners[7];
        auto span = [](double a, double b) { return std::isfinite(b - a) && b - a > 0 ? b - a : 1.0; };
        const double sx = span(lo.x, hi.x), sy = span(lo.y, hi.y), sz = span(lo.z, hi.z);
        // glOrtho(lo.x, lo.x + sx, lo.y, lo.y + sy, -(hi.z + 1), -(lo.z - 1)) in column order.
        pj[0] = 2.0 / sx;
        pj[5] = 2.0 / sy;
        pj[10] = -2.0 / (sz + 2.0);
        pj[12] = -(2.0 * lo.x + sx) / sx;
        pj[13] = -(2.0 * lo.y + sy) / sy;
        pj[14] = (hi.z + lo.z) / (sz + 2.0);
        pj[15] = 1.0;
    }
};

inline void TouchDisplays(TCXBlockMem& m) {
    const TopView v(m);
    for (uint8_t mode : {uint8_t{dmBlock}, uint8_t{dmCutoff}, uint8_t{dmSliceClip}, uint8_t{dmInterpolatedFaces},
                         uint8_t{dmContour}}) {
        m.SetDisplayMode(mode);
        m.BlockDrawCache();
        TCXVector3D point;
        double depth = 0;
        for (int p : {0, 17, 32, 63}) m.PickBlock(v.mv, v.pj, v.vp, p, 63 - p, &point, &depth);
    }
    // A section through the middle of the box, leaning on every axis.
    const TCXVector3D& lo = m.Header.BoxCorners[0];
    const TCXVector3D& hi = m.Header.BoxCorners[7];
    const TCXVector3D c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    TTrianglePlane plane(c.x, c.y, c.z, c.x + 1, c.y, c.z + 0.5, c.x, c.y + 1, c.z + 0.25);
    plane.ComputePlane();
    if (m.SetDisplayMode(dmSection)) {
        m.PlaneCutsModel(&plane);
        m.SectionDrawCache(&plane);
        TCXVector3D point;
        double depth = 0;
        m.PickSection(&plane, v.mv, v.pj, v.vp, 32, 32, &point, &depth);
    }
    m.SetDisplayMode(dmBlock);
}

inline void TouchBlockModel(TCXBlockMem& m) {
    if (!m.IsLoaded()) return;
    // Paging: the first, the last and one past the last window.
    float window[kWindowSize];
    for (int64_t first : {int64_t{0}, m.BlockCount - 1, m.BlockCount}) m.LoadWindow(first, window);

    for (uint8_t s : {uint8_t{smLinear}, uint8_t{smEqualArea}, uint8_t{smLogLinear}}) {
        m.CalcStatistics();
        m.SetStretchMode(s);
        TouchDisplays(m);
    }
    for (uint8_t scheme = 0; scheme < 4; ++scheme) m.SetColourScheme(scheme);
    m.SetClipValues(m.GetDataMin() + (m.GetDataMax() - m.GetDataMin()) / 4, m.GetDataMax());
    m.SetCutoff((m.GetDataMin() + m.GetDataMax()) / 2);

    // Trims of one block on each side where the model is wide enough.
    int nx = 0, ny = 0, nz = 0;
    m.GetDimensions(&nx, &ny, &nz);
    const int tx = nx > 2 ? 1 : 0, ty = ny > 2 ? 1 : 0, tz = nz > 2 ? 1 : 0;
    m.SetTrim(tx, tx, ty, ty, tz, tz);
    TouchDisplays(m);

    // Export Trimmed Model, as the view does it; the copy is saved and opened again.
    const TCXBlockFileHeader& h = m.Header;
    const int cx = nx - 2 * tx, cy = ny - 2 * ty, cz = nz - 2 * tz;
    if (cx > 0 && cy > 0 && cz > 0 && h.BlockEdgeX.size() == static_cast<size_t>(nx) &&
        h.BlockEdgeY.size() == static_cast<size_t>(ny) && h.BlockEdgeZ.size() == static_cast<size_t>(nz)) {
        const std::vector<float> wx(h.BlockWidthX.begin() + tx, h.BlockWidthX.begin() + tx + cx);
        const std::vector<float> wy(h.BlockWidthY.begin() + ty, h.BlockWidthY.begin() + ty + cy);
        const std::vector<float> wz(h.BlockWidthZ.begin() + tz, h.BlockWidthZ.begin() + tz + cz);
        const std::string trimmedPath = ScratchPath("trimmed.zbm");
        {
            TCXBlockMem trimmed(h.BlockEdgeX[tx], h.BlockEdgeY[ty], h.BlockEdgeZ[tz], cx, wx.data(), cy,
                                wy.data(), cz, wz.data());
            if (trimmed.IsLoaded() && m.CopyTrimmedValues(&trimmed, tx, cx, ty, cy, tz, cz))
                trimmed.SaveToFile(trimmedPath);
        }
        TCXBlockMem reopened(trimmedPath.c_str());
        if (reopened.IsLoaded()) reopened.BlockDrawCache();
    }
    m.ResetTrim();

    m.InvertValues();
    m.ExportUBC(ScratchPath("export.msh"), ScratchPath("export.mod"));
    m.SaveToFile(ScratchPath("saved.zbm"));
}

}  // namespace zt::fuzz
