// Triangulating points: the in-view insertion on 1,000,000 random points and
// on a 1000 x 1000 grid, the planar sector rule on random points, and the
// plain (literal) forms of both rules on 10,000 points for comparison.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "RatioReporter.h"
#include "surfaces/LiteralPointTriangulation.h"
#include "surfaces/PointTriangulation.h"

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

void BM_InViewRandom1M(benchmark::State& state) {
    const Points& p = Random(1000000);
    size_t t = 0;
    for (auto _ : state) t = WindowTriangles(p.u.data(), p.v.data(), p.n()).size();
    Count(state, t, p.n());
}

void BM_InViewGrid1000(benchmark::State& state) {
    const Points& p = Grid(1000);
    size_t t = 0;
    for (auto _ : state) t = WindowTriangles(p.u.data(), p.v.data(), p.n()).size();
    Count(state, t, p.n());
}

void BM_InViewRandom10k(benchmark::State& state) {
    const Points& p = Random(10000);
    size_t t = 0;
    for (auto _ : state) t = WindowTriangles(p.u.data(), p.v.data(), p.n()).size();
    Count(state, t, p.n());
}

void BM_LiteralInViewRandom10k(benchmark::State& state) {
    const Points& p = Random(10000);
    size_t t = 0;
    for (auto _ : state) t = test::LiteralWindow(p.u, p.v).size();
    Count(state, t, p.n());
}

void BM_PlanarRandom(benchmark::State& state) {
    const Points& p = Random(static_cast<int>(state.range(0)));
    size_t t = 0;
    for (auto _ : state) t = PlanarTriangles(p.u.data(), p.v.data(), p.n(), 0).size();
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

}  // namespace

BENCHMARK(BM_InViewRandom1M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InViewGrid1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InViewRandom10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralInViewRandom10k)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlanarRandom)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LiteralPlanarRandom10k)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MarkRepeatedPoints1M)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_LiteralInViewRandom10k", "BM_InViewRandom10k");
    benchmark::Shutdown();
    return 0;
}
