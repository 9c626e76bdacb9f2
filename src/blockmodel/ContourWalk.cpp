#include "blockmodel/ContourWalk.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>

#include "blockmodel/McTriangleTable.h"

namespace zt {

namespace {

// Corners of a cube column at block column i: bit 0 the block of layer k, row
// j; bit 1 layer k + 1, row j; bit 2 layer k, row j + 1; bit 3 layer k + 1,
// row j + 1. The case of the cube between columns i and i + 1 from the two
// column codes: corners 0, 3, 4, 7 on the left, 1, 2, 5, 6 on the right.
struct CaseOfColumns {
    uint8_t c[16][16];
    CaseOfColumns() {
        for (int l = 0; l < 16; ++l)
            for (int r = 0; r < 16; ++r) {
                int v = 0;
                if (l & 1) v |= 1 << 0;
                if (l & 2) v |= 1 << 3;
                if (l & 4) v |= 1 << 4;
                if (l & 8) v |= 1 << 7;
                if (r & 1) v |= 1 << 1;
                if (r & 2) v |= 1 << 2;
                if (r & 4) v |= 1 << 5;
                if (r & 8) v |= 1 << 6;
                c[l][r] = static_cast<uint8_t>(v);
            }
    }
};

const CaseOfColumns& Cases() {
    static const CaseOfColumns cases;
    return cases;
}

}  // namespace

void ContourCentres(double edge0, const float* widths, int n, std::vector<double>& centres) {
    centres.resize(n > 0 ? static_cast<size_t>(n) : 0);
    if (n <= 0) return;
    double c = edge0 + widths[0] * 0.5;
    centres[0] = c;
    for (int i = 0; i + 1 < n; ++i) {
        c += widths[i] * 0.5 + widths[i + 1] * 0.5;
        centres[static_cast<size_t>(i) + 1] = c;
    }
}

void ContourLayerPair(const TContourGrid& g, const float* lower, const float* upper, int k, float value,
                      std::vector<double>& out) {
    const int nx = g.nx, ny = g.ny;
    if (nx < 2 || ny < 2 || k < 0 || k + 1 >= g.nz) return;
    const TMcTriangleTable& table = McTriangleTable();
    const CaseOfColumns& cases = Cases();
    const double zs[2] = {g.cz[k], g.cz[k + 1]};
    // Corners at or above the value along one row of the two layers: bit 0
    // layer k, bit 1 layer k + 1. Each row is classified once and serves the
    // cubes on both of its sides; a row pair all on one side holds no cut.
    std::vector<uint8_t> rowLo(static_cast<size_t>(nx)), rowHi(static_cast<size_t>(nx));
    auto classify = [&](int j, uint8_t* code, int& any, int& all) {
        const float* a = lower + static_cast<size_t>(j) * static_cast<size_t>(nx);
        const float* b = upper + static_cast<size_t>(j) * static_cast<size_t>(nx);
        int o = 0, n = 3;
        for (int i = 0; i < nx; ++i) {
            const int v = (a[i] >= value) | (b[i] >= value) << 1;
            code[i] = static_cast<uint8_t>(v);
            o |= v;
            n &= v;
        }
        any = o;
        all = n;
    };
    int anyLo, allLo, anyHi, allHi;
    classify(0, rowLo.data(), anyLo, allLo);
    for (int j = 0; j + 1 < ny; ++j, std::swap(rowLo, rowHi), anyLo = anyHi, allLo = allHi) {
        classify(j + 1, rowHi.data(), anyHi, allHi);
        if ((anyLo | anyHi) == 0 || (allLo & allHi) == 3) continue;
        const size_t row = static_cast<size_t>(j) * static_cast<size_t>(nx);
        const float* a0 = lower + row;
        const float* b0 = upper + row;
        const float* a1 = a0 + nx;
        const float* b1 = b0 + nx;
        const uint8_t* lo = rowLo.data();
        const uint8_t* hi = rowHi.data();
        const double ys[2] = {g.cy[j], g.cy[j + 1]};
        for (int i = 0; i + 1 < nx; ++i) {
            const int c = cases.c[lo[i] | hi[i] << 2][lo[i + 1] | hi[i + 1] << 2];
            if (c == 0 || c == 255) continue;
            const float u[8] = {a0[i], a0[i + 1], b0[i + 1], b0[i], a1[i], a1[i + 1], b1[i + 1], b1[i]};
            const double xs[2] = {g.cx[i], g.cx[i + 1]};
            const uint8_t* r = table[c];
            const int n = r[0];
            const size_t at = out.size();
            out.resize(at + static_cast<size_t>(9 * n));
            double* p = out.data() + at;
            // Each cut edge is interpolated once per cube, however many of
            // the cube's triangles use it.
            double cut[8][8][3];
            uint64_t done = 0;
            for (int t = 0; t < 3 * n; ++t, p += 3) {
                int a = r[1 + t] >> 4, b = r[1 + t] & 15;
                // From the corner below the value to the one at or above it,
                // whichever way the table names the edge: the point of an edge
                // is then the same in every cube that holds it.
                if (u[a] >= value) std::swap(a, b);
                double* q = cut[a][b];
                const uint64_t bit = uint64_t{1} << (a * 8 + b);
                if (!(done & bit)) {
                    done |= bit;
                    const uint8_t* oa = kMcCornerOffset[a];
                    const uint8_t* ob = kMcCornerOffset[b];
                    const double pa[3] = {xs[oa[0]], ys[oa[1]], zs[oa[2]]};
                    const double pb[3] = {xs[ob[0]], ys[ob[1]], zs[ob[2]]};
                    const double ua = u[a], ub = u[b];
                    double f = ua != ub ? (double(value) - ua) / (ub - ua) : 0.0;
                    // A value that is not a number lies below every contour; its
                    // points go to the other end, as next to a null block.
                    if (std::isnan(f)) f = 1.0;
                    for (int d = 0; d < 3; ++d) q[d] = pa[d] + f * (pb[d] - pa[d]);
                }
                p[0] = q[0];
                p[1] = q[1];
                p[2] = q[2];
            }
        }
    }
}

void ContourAllLayers(const TContourGrid& g, const float* values, float value, int threads,
                      std::vector<double>& out) {
    if (g.nx < 2 || g.ny < 2 || g.nz < 2 || !values) return;
    const size_t layer = static_cast<size_t>(g.nx) * static_cast<size_t>(g.ny);
    const int pairs = g.nz - 1;
    threads = std::clamp(threads, 1, pairs);
    if (threads == 1) {
        for (int k = 0; k < pairs; ++k)
            ContourLayerPair(g, values + layer * k, values + layer * (k + 1), k, value, out);
        return;
    }
    // The threads take layer pairs one at a time, each into its own list (the
    // surface is not spread evenly over the layers); the lists are joined in
    // layer order.
    std::vector<std::vector<double>> parts(static_cast<size_t>(pairs));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int k; (k = next.fetch_add(1)) < pairs;)
            ContourLayerPair(g, values + layer * k, values + layer * (k + 1), k, value,
                             parts[static_cast<size_t>(k)]);
    };
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(threads - 1));
    for (int t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    for (std::thread& w : workers) w.join();
    size_t total = out.size();
    for (const auto& p : parts) total += p.size();
    out.reserve(total);
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
}

bool ContourTriangleNormal(const double t[9], double n[3]) {
    const double ax = t[3] - t[0], ay = t[4] - t[1], az = t[5] - t[2];
    const double bx = t[6] - t[0], by = t[7] - t[1], bz = t[8] - t[2];
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    const double len = std::sqrt(cx * cx + cy * cy + cz * cz);
    if (!(len > 0.0) || !std::isfinite(len)) return false;
    n[0] = cx / len;
    n[1] = cy / len;
    n[2] = cz / len;
    return true;
}

}  // namespace zt
