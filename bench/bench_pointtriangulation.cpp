// Triangulating points: both rules on 1,000,000 random points and on a grid,
// the plain (literal) forms of both on 10,000 points, the in-view insertion
// it replaced on the random points and the smaller grid, and, when CGAL is
// present (ZT_HAVE_CGAL), its Delaunay triangulation of the same points as
// the yardstick; the ratios are printed after the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "RatioReporter.h"
#include "surfaces/LiteralPointTriangulation.h"
#include "surfaces/PointTriangulation.h"
#include "surfaces/ReferenceInViewTriangulation.h"

#ifdef ZT_HAVE_CGAL
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#endif

using namespace zt;

namespace {

struct Points {
    std::vector<double> u, v;
    int n() const { return static_cast<int>(u.size()); }
};

const Points& Random(int n) {
    static std::vector<std::pair<int, Points>> cache;
    for (const auto& [k, p] : cache)
        if (k == n) return p;
    Points p;
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> d(0, 10000);
    for (int i = 0; i < n; ++i) p.u.push_back(500000 + d(rng)), p.v.push_back(7000000 + d(rng));
    cache.emplace_back(n, std::move(p));
    return cache.back().second;
}

// A grid in row order, as gridded survey files come.
const Points& Grid(int side) {
    static Points p;
    if (p.n() != side * side) {
        p = {};
        for (int i = 0; i < side * side; ++i) p.u.push_back(500000 + 10.0 * (i % side)), p.v.push_back(7000000 + 10.0 * (i / side));
    }
    return p;
}

void Count(benchmark::State& state, size_t triangles, int n) {
    state.counters["triangles"] = static_cast<double>(triangles);
    state.SetItemsProcessed(state.iterations() * n);
}

void InView(benchmark::State& state, const Points& p) {
    size_t t = 0;
    for (auto _ : state) t = WindowTriangles(p.u.data(), p.v.data(), p.n()).size();
    Count(state, t, p.n());
}

void Planar(benchmark::State& state, const Points& p, double radius = 0) {
    size_t t = 0;
    for (auto _ : state) t = PlanarTriangles(p.u.data(), p.v.data(), p.n(), radius).size();
    Count(state, t, p.n());
}

// Random points at the density of Random(1000000) (one per 10 x 10) over a
// square of n points, for the radius cases to show how they grow.
const Points& RandomDense(int n) {
    static std::vector<std::pair<int, Points>> cache;
    for (const auto& [k, p] : cache)
        if (k == n) return p;
    Points p;
    std::mt19937_64 rng(43);
    std::uniform_real_distribution<double> d(0, 10.0 * std::sqrt(double(n)));
    for (int i = 0; i < n; ++i) p.u.push_back(500000 + d(rng)), p.v.push_back(7000000 + d(rng));
    cache.emplace_back(n, std::move(p));
    return cache.back().second;
}

Points Collinear(int n) {
    Points p;
    for (int i = 0; i < n; ++i) p.u.push_back(500000 + 3.0 * i), p.v.push_back(7000000 - 2.0 * i);
    return p;
}

Points Circle(int n) {
    Points p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        p.u.push_back(500000 + 100 * std::cos(a)), p.v.push_back(7000000 + 100 * std::sin(a));
    }
    return p;
}

// A 0.1 grid at survey coordinates, in row order.
Points SurveyGrid(int side) {
    Points p;
    for (int i = 0; i < side * side; ++i) p.u.push_back(500000.1 + 0.1 * (i % side)), p.v.push_back(7000000.1 + 0.1 * (i / side));
    return p;
}

void BM_InViewRandom1M(benchmark::State& state) { InView(state, Random(1000000)); }
void BM_PlanarRandom1M(benchmark::State& state) { Planar(state, Random(1000000)); }
void BM_InViewGrid1000(benchmark::State& state) { InView(state, Grid(1000)); }
void BM_InViewGrid300(benchmark::State& state) { InView(state, Grid(300)); }

// A 0.1 survey grid in no order: its squares are on one circle up to rounding,
// and the ties send the insertion to the search through the circles' boxes.
const Points& TiedGrid(int side) {
    static Points p;
    if (p.n() != side * side) {
        p = {};
        std::vector<int> ids(side * side);
        for (int k = 0; k < side * side; ++k) ids[k] = k;
        std::shuffle(ids.begin(), ids.end(), std::mt19937(5));
        for (int k : ids) p.u.push_back(512345.1 + 0.1 * (k % side)), p.v.push_back(7012345.3 + 0.1 * (k / side));
    }
    return p;
}
void BM_InViewTiedGrid300(benchmark::State& state) { InView(state, TiedGrid(300)); }
void BM_InViewTiedGrid1000(benchmark::State& state) { InView(state, TiedGrid(1000)); }

// The in-view insertion before its bookkeeping was rebuilt, for the gain.
void ReferenceInView(benchmark::State& state, const Points& p) {
    size_t t = 0;
    for (auto _ : state) t = test::reference::ReferenceWindowTriangles(p.u.data(), p.v.data(), p.n()).size();
    Count(state, t, p.n());
}
void BM_ReferenceInViewRandom1M(benchmark::State& state) { ReferenceInView(state, Random(1000000)); }
void BM_ReferenceInViewGrid300(benchmark::State& state) { ReferenceInView(state, Grid(300)); }
void BM_PlanarGrid300(benchmark::State& state) { Planar(state, Grid(300)); }
void BM_PlanarGrid1000(benchmark::State& state) { Planar(state, Grid(1000)); }
void BM_InViewRandom10k(benchmark::State& state) { InView(state, Random(10000)); }
void BM_PlanarRandom10k(benchmark::State& state) { Planar(state, Random(10000)); }
// A search radius of two spacings (20): the time grows with the points.
void BM_PlanarRandom250kRadius2(benchmark::State& state) { Planar(state, RandomDense(250000), 20); }
void BM_PlanarRandom1MRadius2(benchmark::State& state) { Planar(state, RandomDense(1000000), 20); }
void BM_PlanarCollinear20k(benchmark::State& state) { Planar(state, Collinear(20000)); }
void BM_PlanarCircle2000(benchmark::State& state) { Planar(state, Circle(2000)); }
void BM_PlanarSurveyGrid1000(benchmark::State& state) { Planar(state, SurveyGrid(1000)); }

void BM_LiteralInViewRandom10k(benchmark::State& state) {
    const Points& p = Random(10000);
    size_t t = 0;
    for (auto _ : state) t = test::LiteralWindow(p.u, p.v).size();
    Count(state, t, p.n());
}

void BM_LiteralPlanarRandom10k(benchmark::State& state) {
    const Points& p = Random(10000);
    size_t t = 0;
    for (auto _ : state) t = test::LiteralPlanar(p.u, p.v, 0).size();
    Count(state, t, p.n());
}

void BM_MarkRepeatedPoints1M(benchmark::State& state) {
    const Points& p = Random(1000000);
    for (auto _ : state) benchmark::DoNotOptimize(MarkRepeatedPoints(p.u.data(), p.v.data(), nullptr, p.n()));
    state.SetItemsProcessed(state.iterations() * p.n());
}

#ifdef ZT_HAVE_CGAL
void Cgal(benchmark::State& state, const Points& p) {
    using K = CGAL::Exact_predicates_inexact_constructions_kernel;
    std::vector<K::Point_2> pts;
    pts.reserve(p.n());
    for (int i = 0; i < p.n(); ++i) pts.emplace_back(p.u[i], p.v[i]);
    size_t t = 0;
    for (auto _ : state) {
        CGAL::Delaunay_triangulation_2<K> dt(pts.begin(), pts.end());
        t = dt.number_of_faces();
    }
    Count(state, t, p.n());
}
void BM_CgalRandom1M(benchmark::State& state) { Cgal(state, Random(1000000)); }
void BM_CgalGrid300(benchmark::State& state) { Cgal(state, Grid(300)); }
void BM_CgalGrid1000(benchmark::State& state) { Cgal(state, Grid(1000)); }
#endif

}  // namespace

BENCHMARK(BM_InViewRandom1M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlanarRandom1M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InViewGrid1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InViewGrid300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InViewTiedGrid300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InViewTiedGrid1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReferenceInViewRandom1M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReferenceInViewGrid300)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlanarGrid300)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlanarGrid1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlanarSurveyGrid1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlanarRandom250kRadius2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlanarRandom1MRadius2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlanarCollinear20k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanarCircle2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InViewRandom10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanarRandom10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralInViewRandom10k)->Unit(benchmark::kMillisecond)->Iterations(1);
// About a quarter of an hour.
BENCHMARK(BM_LiteralPlanarRandom10k)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MarkRepeatedPoints1M)->Unit(benchmark::kMillisecond);
#ifdef ZT_HAVE_CGAL
BENCHMARK(BM_CgalRandom1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalGrid300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalGrid1000)->Unit(benchmark::kMillisecond);
#endif

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_InViewRandom1M", "BM_CgalRandom1M");
    reporter.PrintRatio("BM_PlanarRandom1M", "BM_CgalRandom1M");
    reporter.PrintRatio("BM_InViewGrid1000", "BM_CgalGrid1000");
    reporter.PrintRatio("BM_InViewGrid300", "BM_CgalGrid300");
    reporter.PrintRatio("BM_ReferenceInViewRandom1M", "BM_InViewRandom1M");
    reporter.PrintRatio("BM_ReferenceInViewGrid300", "BM_InViewGrid300");
    reporter.PrintRatio("BM_PlanarGrid300", "BM_CgalGrid300");
    reporter.PrintRatio("BM_PlanarGrid1000", "BM_CgalGrid1000");
    reporter.PrintRatio("BM_PlanarRandom1MRadius2", "BM_CgalRandom1M");
    reporter.PrintRatio("BM_LiteralInViewRandom10k", "BM_InViewRandom10k");
    reporter.PrintRatio("BM_LiteralPlanarRandom10k", "BM_PlanarRandom10k");
    benchmark::Shutdown();
    return 0;
}
