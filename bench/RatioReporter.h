#pragma once
// A console reporter that keeps each benchmark's real time per iteration, so
// that a benchmark program can print the ratio of a path to its limit after the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zt::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // By function name; with repetitions the median stands for the benchmark.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            times_[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Time of a over time of b, when both ran.
    std::optional<double> Ratio(const std::string& a, const std::string& b) const {
        const auto ia = times_.find(a), ib = times_.find(b);
        if (ia == times_.end() || ib == times_.end() || ib->second <= 0) return std::nullopt;
        return ia->second / ib->second;
    }

    // "a / b = ratio" on a line of its own, when both ran.
    void PrintRatio(const std::string& a, const std::string& b, int decimals = 2) const {
        if (const auto r = Ratio(a, b))
            std::printf("%-26s / %-26s = %.*f\n", a.c_str(), b.c_str(), decimals, *r);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace zt::bench
