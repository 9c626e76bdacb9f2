// The pick that follows the line under the mouse against the walk of every
// drawn block: the same hit, point and depth bit for bit, on random models
// seen from random places in every face display, trims and visible ranges
// included, and on views whose block edges fall exactly on pixels.
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "BlockModelTestUtil.h"
#include "blockmodel/BlockMem.h"

using namespace zt;
using namespace zt::test;

namespace {

// The matrices stay unset until LookAt fills mv and Perspective or Ortho fills pj, so both must
// run before a View is used. The 160 x 120 viewport has the 4:3 shape that RandomView gives its
// projections; another size here needs both changed as well.
struct View {
    double mv[16];
    double pj[16];
    int vp[4] = {0, 0, 160, 120};
};

// Column-major look-at from eye to centre with z up (y up when looking
// straight down or up).
void LookAt(const double eye[3], const double centre[3], double mv[16]) {
    double f[3] = {centre[0] - eye[0], centre[1] - eye[1], centre[2] - eye[2]};
    const double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    for (double& v : f) v /= fl;
    double up[3] = {0, 0, 1};
    // Looking along z, the cross product of the view direction with z up shrinks towards zero and
    // the division by sl would blow up. With y up, f = (0, 0, -1) gives s = (1, 0, 0) and u = (0,
    // 1, 0), so world x runs right and world y runs up in the window.
    if (std::fabs(f[2]) > 0.99) up[1] = 1, up[2] = 0;
    double s[3] = {f[1] * up[2] - f[2] * up[1], f[2] * up[0] - f[0] * up[2], f[0] * up[1] - f[1] * up[0]};
    const double sl = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    for (double& v : s) v /= sl;
    const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
    // The rows of the rotation are s, u and -f, stored column by column. The last column is minus
    // the eye expressed in those axes, so the eye maps to the origin and points ahead of it get a
    // negative eye z.
    const double m[16] = {s[0],
                          u[0],
                          -f[0],
                          0,
                          s[1],
                          u[1],
                          -f[1],
                          0,
                          s[2],
                          u[2],
                          -f[2],
                          0,
                          -(s[0] * eye[0] + s[1] * eye[1] + s[2] * eye[2]),
                          -(u[0] * eye[0] + u[1] * eye[1] + u[2] * eye[2]),
                          f[0] * eye[0] + f[1] * eye[1] + f[2] * eye[2],
                          1};
    std::copy(m, m + 16, mv);
}

// The angle fovy is in radians, unlike the degrees of gluPerspective. Eye z = -zn maps to depth -1
// and -zf to +1 after the division by w, which is -z here.
void Perspective(double fovy, double aspect, double zn, double zf, double pj[16]) {
    const double f = 1.0 / std::tan(fovy / 2);
    const double p[16] = {
        f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (zf + zn) / (zn - zf), -1, 0, 0, 2 * zf * zn / (zn - zf), 0};
    std::copy(p, p + 16, pj);
}

// The planes n and f are distances along the view direction, as in glOrtho. A negative n puts the
// near plane behind the eye, which an orthographic view allows.
void Ortho(double l, double r, double b, double t, double n, double f, double pj[16]) {
    const double p[16] = {2 / (r - l),
                          0,
                          0,
                          0,
                          0,
                          2 / (t - b),
                          0,
                          0,
                          0,
                          0,
                          -2 / (f - n),
                          0,
                          -(r + l) / (r - l),
                          -(t + b) / (t - b),
                          -(f + n) / (f - n),
                          1};
    std::copy(p, p + 16, pj);
}

// The corners lo and hi span the whole model, even when RandomModel has narrowed the visible
// range, so points drawn from this box may fall on blocks that are not shown.
struct Model {
    std::unique_ptr<TCXBlockMem> m;
    double lo[3], hi[3];
};

// Every choice comes from the one generator, so adding, dropping or reordering a draw changes all
// models and views that follow it in the test.
Model RandomModel(std::mt19937& rng) {
    std::uniform_int_distribution<int> count(1, 9);
    const int nx = count(rng), ny = count(rng), nz = count(rng);
    std::uniform_real_distribution<float> width(0.5f, 3.0f), value(0.0f, 10.0f), chance(0.0f, 1.0f);
    std::vector<float> wx(nx), wy(ny), wz(nz), values(size_t(nx) * ny * nz);
    // Some models have equal widths, so that faces of many blocks line up.
    const bool even = chance(rng) < 0.4f;
    for (auto* w : {&wx, &wy, &wz})
        for (float& v : *w) v = even ? 1.0f : width(rng);
    // Each model gets its own share of null blocks, from none up to 60 percent, so both dense
    // models and ones with many holes to look through occur.
    const float nulls = chance(rng) * 0.6f;
    for (float& v : values) v = chance(rng) < nulls ? kBlockNullValue : value(rng);
    Model out;
    out.m = MakeModel(nx, ny, nz, values, wx, wy, wz, 100.0, -50.0, 20.0);
    out.m->CalcStatistics();
    out.m->ApplyColourScheme();
    // The far corner is the origin plus the sum of the widths on each axis: three widths of 1 from
    // x = 100 give lo = 100 and hi = 103.
    const int n[3] = {nx, ny, nz};
    const std::vector<float>* w[3] = {&wx, &wy, &wz};
    const double origin[3] = {100.0, -50.0, 20.0};
    for (int a = 0; a < 3; ++a) {
        out.lo[a] = origin[a];
        out.hi[a] = origin[a];
        for (int i = 0; i < n[a]; ++i) out.hi[a] += (*w[a])[size_t(i)];
    }
    // A visible range inside the model now and then (trims and slabs).
    if (chance(rng) < 0.4f) {
        // Both ends are drawn from 0 to n - 1 and swapped when out of order, so the range is
        // inside the model with low <= high. Equal draws give a slab one block thick.
        int r[6];
        for (int a = 0; a < 3; ++a) {
            std::uniform_int_distribution<int> at(0, n[a] - 1);
            r[2 * a] = at(rng);
            r[2 * a + 1] = at(rng);
            if (r[2 * a] > r[2 * a + 1]) std::swap(r[2 * a], r[2 * a + 1]);
        }
        out.m->SetVisibleRange(r[0], r[1], r[2], r[3], r[4], r[5]);
    }
    return out;
}

View RandomView(std::mt19937& rng, const Model& model) {
    std::uniform_real_distribution<double> unit(-1.0, 1.0), chance(0.0, 1.0);
    const double centre[3] = {(model.lo[0] + model.hi[0]) / 2, (model.lo[1] + model.hi[1]) / 2,
                              (model.lo[2] + model.hi[2]) / 2};
    // The longest side sets the scale for eye distance and clipping planes, so that small and
    // large models fill the window alike.
    double size = 0;
    for (int a = 0; a < 3; ++a) size = std::max(size, model.hi[a] - model.lo[a]);
    View v;
    double dir[3];
    // Directions shorter than about 0.32 are drawn again, which keeps the division by dl well away
    // from zero.
    do {
        for (double& d : dir) d = unit(rng);
    } while (dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2] < 0.1);
    const double dl = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
    // Mostly from outside; now and then from inside the model, where the
    // pick must fall back on the walk.
    const double distance = chance(rng) < 0.15 ? size * 0.2 : size * (1.5 + 2 * chance(rng));
    const double eye[3] = {centre[0] + dir[0] / dl * distance, centre[1] + dir[1] / dl * distance,
                           centre[2] + dir[2] / dl * distance};
    LookAt(eye, centre, v.mv);
    // An eye placed outside is at most 3.5 sizes from the centre, and the box reaches less than
    // 0.9 sizes from there, so the model ends well before the far plane at 10 sizes. The
    // orthographic window is 2 by 1.5 sizes, again 4:3.
    if (chance(rng) < 0.5)
        Perspective(0.6 + chance(rng), 160.0 / 120.0, size * 0.05, size * 10, v.pj);
    else
        Ortho(-size, size, -size * 0.75, size * 0.75, -size * 10, size * 10, v.pj);
    return v;
}

// The comparison is exact, with no tolerance. As both picks start from the same -7 values, one
// that wrote its outputs on a miss would differ from one that left them alone.
struct Pick {
    bool found = false;
    TCXVector3D point{-7, -7, -7};
    double depth = -7;
    bool operator==(const Pick& o) const {
        return found == o.found && point.x == o.point.x && point.y == o.point.y && point.z == o.point.z &&
               depth == o.depth;
    }
};

// Runs both picks on each mouse position and adds the walk's hits to the caller's running count.
// The ASSERT leaves only this helper, so a caller that wants to stop at the first difference has
// to ask HasFatalFailure.
void ExpectSamePicks(TCXBlockMem& m, const View& v, const std::vector<std::pair<int, int>>& mice,
                     const char* what, int* hits) {
    for (auto [x, y] : mice) {
        Pick ray, walk;
        ray.found = m.PickBlock(v.mv, v.pj, v.vp, x, y, &ray.point, &ray.depth);
        walk.found = m.PickBlockByWalk(v.mv, v.pj, v.vp, x, y, &walk.point, &walk.depth);
        *hits += walk.found;
        ASSERT_TRUE(ray == walk) << what << " mode " << int(m.GetDisplayMode()) << " at " << x << "," << y
                                 << ": ray " << ray.found << " " << ray.point.x << "," << ray.point.y << ","
                                 << ray.point.z << " d " << ray.depth << ", walk " << walk.found << " "
                                 << walk.point.x << "," << walk.point.y << "," << walk.point.z << " d "
                                 << walk.depth;
    }
}

}  // namespace

TEST(BlockMemPickRay, SameAnswerAsTheWalkOnRandomModelsAndViews) {
    // The fixed seed repeats the same cases on every run with the same standard library; the
    // distributions may give other numbers with another one. In all, 60 models x 4 modes x 4 views
    // x 40 mice make 38,400 comparisons.
    std::mt19937 rng(20261231);
    std::uniform_int_distribution<int> mx(0, 159), my(0, 119);
    const uint8_t modes[] = {dmBlock, dmCutoff, dmSliceClip, dmInterpolatedFaces};
    int hits = 0, tries = 0;
    for (int model = 0; model < 60; ++model) {
        Model mod = RandomModel(rng);
        TCXBlockMem& m = *mod.m;
        for (uint8_t mode : modes) {
            m.SetDisplayMode(mode);
            // The cutoff is drawn from the same 0 to 10 as the block values, so it can split a
            // model anywhere.
            if (mode == dmCutoff) m.SetCutoff(std::uniform_real_distribution<float>(0.0f, 10.0f)(rng));
            for (int view = 0; view < 4; ++view) {
                const View v = RandomView(rng, mod);
                // Half the mice anywhere, half on points of the model's box.
                std::vector<std::pair<int, int>> mice;
                for (int k = 0; k < 20; ++k) mice.push_back({mx(rng), my(rng)});
                for (int k = 0; k < 20; ++k) {
                    double p[3], w[3];
                    for (int a = 0; a < 3; ++a)
                        p[a] = std::uniform_real_distribution<double>(mod.lo[a], mod.hi[a])(rng);
                    // gluProject counts window y from the bottom, the same convention the picks
                    // get their mouse in. The rounded pixel may lie outside the viewport, which is
                    // fine because only agreement is tested.
                    gluProject(p[0], p[1], p[2], v.mv, v.pj, v.vp, &w[0], &w[1], &w[2]);
                    mice.push_back({int(std::lround(w[0])), int(std::lround(w[1]))});
                }
                ExpectSamePicks(m, v, mice, "random view", &hits);
                tries += int(mice.size());
                if (HasFatalFailure()) return;
            }
        }
        // Both picks leave the iterator reset.
        int xlo, xhi, ylo, yhi, zlo, zhi;
        m.GetVisibleRange(&xlo, &xhi, &ylo, &yhi, &zlo, &zhi);
        EXPECT_EQ(m.IteratorX, xlo);
        EXPECT_EQ(m.IteratorY, ylo);
        EXPECT_EQ(m.IteratorZ, zlo);
    }
    // The cases must have hit blocks often enough to mean something.
    EXPECT_GT(hits, tries / 4);
}

TEST(BlockMemPickRay, EdgesOnPixelsAndTiesGoToTheWalksFirstBlock) {
    // Blocks one unit wide seen straight down and straight along x with one
    // pixel a unit: every block edge lies on a pixel row or column, and the
    // mouse sits on edges and corners shared by two or four blocks.
    std::vector<float> values(6 * 5 * 4);
    // Blocks 3, 10, 17 and so on are null, and the others cycle through 0 to 4. As 7 and 5 share
    // no factor with the row length 6, the pattern shifts from row to row.
    for (size_t i = 0; i < values.size(); ++i) values[i] = i % 7 == 3 ? kBlockNullValue : float(i % 5);
    auto m = MakeModel(6, 5, 4, values);
    m->CalcStatistics();
    m->ApplyColourScheme();
    std::vector<std::pair<int, int>> mice;
    // Ten columns by nine rows give 90 positions, including some beside the model.
    for (int x = -1; x <= 8; ++x)
        for (int y = -1; y <= 7; ++y) mice.push_back({x, y});
    // World x lands on window x + 2, so the block edges at x = 0 to 6 fall on pixel columns 2 to
    // 8.
    View down;
    const double eyeDown[3] = {3, 2.5, 50}, at[3] = {3, 2.5, 0};
    LookAt(eyeDown, at, down.mv);
    Ortho(-5, 5, -5, 5, 1, 100, down.pj);
    // Ten pixels across the ten world units of the projection make one pixel a unit; the default
    // 160 x 120 viewport would not.
    down.vp[0] = down.vp[1] = 0;
    down.vp[2] = down.vp[3] = 10;
    // Seen from the west, world y runs from right to left and world z lands on window y = z + 3,
    // which puts the layer edges 0 to 4 on pixel rows 3 to 7.
    View side;
    const double eyeSide[3] = {-50, 2.5, 2}, atSide[3] = {0, 2.5, 2};
    LookAt(eyeSide, atSide, side.mv);
    Ortho(-5, 5, -5, 5, 1, 100, side.pj);
    std::copy(down.vp, down.vp + 4, side.vp);
    int hits = 0;
    for (uint8_t mode : {dmBlock, dmCutoff, dmInterpolatedFaces}) {
        m->SetDisplayMode(mode);
        m->SetCutoff(2.0f);
        ExpectSamePicks(*m, down, mice, "from above", &hits);
        ExpectSamePicks(*m, side, mice, "from the west", &hits);
        // Trimming moves the outer faces to blocks that were inside before. ResetTrim then
        // restores the full range, without which the next mode would start trimmed.
        m->SetVisibleRange(1, 4, 1, 3, 0, 2);
        ExpectSamePicks(*m, down, mice, "trimmed, from above", &hits);
        m->ResetTrim();
    }
    // Three modes with three sets of 90 mice make 810 picks; the floor keeps the test from passing
    // on misses alone.
    EXPECT_GT(hits, 100);
}
