#include "blockmodel/ExampleModel.h"

#include <cmath>
#include <vector>

#include "blockmodel/BlockMem.h"

namespace zt {

float ExampleBlockValue(int ix, int iy, int iz, int nx, int ny, int nz) {
    // Fractions of the model along each axis, at the block centre.
    const double fx = (ix + 0.5) / nx, fy = (iy + 0.5) / ny, fz = (iz + 0.5) / nz;
    // Ground falls from 95% of the height in the west to 75% in the east.
    if (fz > 0.95 - 0.2 * fx) return kBlockNullValue;
    const double dx = (fx - 0.5) / 0.30, dy = (fy - 0.5) / 0.20, dz = (fz - 0.45) / 0.25;
    const double r2 = dx * dx + dy * dy + dz * dz;
    return static_cast<float>(0.1 + 4.0 * std::exp(-r2) + 0.5 * (1.0 - fz));
}

namespace {

// The example model; cutOpen leaves the rows south of the middle out of view.
bool WriteExample(const std::string& path, int nx, int ny, int nz, bool cutOpen) {
    if (nx <= 0 || ny <= 0 || nz <= 0) return false;
    const std::vector<float> wx(nx, 10.0f), wy(ny, 10.0f), wz(nz, 5.0f);
    TCXBlockMem model(1000.0, 2000.0, 100.0, nx, wx.data(), ny, wy.data(), nz, wz.data());
    if (!model.IsLoaded() || !model.RewindPagingFile()) return false;
    for (int iz = 0; iz < nz; ++iz)
        for (int iy = 0; iy < ny; ++iy)
            for (int ix = 0; ix < nx; ++ix)
                if (!model.WriteValue(ExampleBlockValue(ix, iy, iz, nx, ny, nz))) return false;
    model.CalcStatistics();
    model.ApplyColourScheme();
    if (cutOpen) {
        model.SetVisibleRange(0, nx - 1, ny / 2, ny - 1, 0, nz - 1);
        model.SetSliceFace(bfSouth);
    }
    return model.SaveToFile(path);
}

}  // namespace

bool WriteExampleBlockModel(const std::string& path, int nx, int ny, int nz) {
    return WriteExample(path, nx, ny, nz, false);
}

bool WriteBundledExampleModel(const std::string& path) { return WriteExample(path, 40, 40, 20, true); }

}  // namespace zt
