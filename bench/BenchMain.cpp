// Runs every benchmark, then prints each one's time as a ratio to the memcpy baseline of the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Baseline.hpp"

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            // With repetitions, the fastest run stands for the benchmark: the others met more interference.
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            auto it = std::find_if(times_.begin(), times_.end(), [&](const auto& t) { return t.first == run.run_name.str(); });
            if (it == times_.end()) {
                times_.emplace_back(run.run_name.str(), seconds);
            } else {
                it->second = std::min(it->second, seconds);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        double baseline = 0;
        for (const auto& [name, seconds] : times_)
            if (name == bench::kBaselineName) baseline = seconds;
        if (baseline <= 0) {
            std::printf("\n%s did not run: no ratios\n", bench::kBaselineName);
            return;
        }
        std::printf("\nRatio to %s (%.2f us):\n", bench::kBaselineName, baseline * 1e6);
        for (const auto& [name, seconds] : times_) std::printf("  %-40s %8.2fx\n", name.c_str(), seconds / baseline);
    }

private:
    std::vector<std::pair<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
