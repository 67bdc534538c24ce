// Runs every benchmark, then prints each one's time as a ratio to the memcpy baseline of the same run,
// and the game-frame budget lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Baseline.hpp"
#include "GameBudget.hpp"

namespace {

// Prints the normal console report, and also records each benchmark's per-iteration seconds for
// the ratio table printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            // Failed runs and runs of zero iterations are skipped, so there is no division by
            // zero.
            if (run.error_occurred || run.iterations == 0) continue;
            // Seconds per iteration; a median aggregate holds the median of the repetitions' totals.
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            // Entries are keyed by run name and kept in first-seen order, which is the order the
            // table prints.
            Times& t = entry(run.run_name.str());
            // Single repetitions collect into a list. Of the aggregates only the median is kept,
            // and mean or stddev are ignored.
            if (run.run_type == Run::RT_Iteration) {
                t.repetitions.push_back(seconds);
            } else if (run.aggregate_name == "median") {
                t.median = seconds;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        double baseline = 0;
        for (const auto& t : times_)
            if (t.name == bench::kBaselineName) baseline = median(t);
        // When the baseline is absent or zero, the table is replaced by one notice.
        if (baseline <= 0) {
            std::printf("\n%s did not run: no ratios\n", bench::kBaselineName);
            return;
        }
        std::printf("\nRatio of medians to %s (%.2f us):\n", bench::kBaselineName, baseline * 1e6);
        // The baseline itself prints 1.00x. A 50 us benchmark against a 20 us baseline prints
        // 2.50x.
        for (const auto& t : times_) std::printf("  %-40s %8.2fx\n", t.name.c_str(), median(t) / baseline);
    }

private:
    struct Times {
        std::string name;
        std::vector<double> repetitions;
        double median = 0;  // reported by the library when it aggregates repetitions
    };

    // Linear search, appending a new entry when the name is not found.
    Times& entry(const std::string& name) {
        auto it = std::find_if(times_.begin(), times_.end(), [&](const Times& t) { return t.name == name; });
        if (it != times_.end()) return *it;
        times_.push_back({name, {}, 0});
        return times_.back();
    }

    // The library's median wins when it is positive. Otherwise the median comes from the
    // repetitions, and an even count averages the middle two, so {1,3,4,8} gives 3.5.
    static double median(const Times& t) {
        if (t.median > 0) return t.median;
        std::vector<double> v = t.repetitions;
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    std::vector<Times> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Unknown flags end the program with exit code 1 before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Runs after all benchmarks, so the game replays gathered during them are complete.
    bench::printGameBudget();
    return 0;
}
