/*
 * Keeps every replay in one function-local static vector, which the game benchmark appends to and
 * printGameBudget reads after the runs. For each of four fixed scene kinds, it takes every
 * replay's median frame time, worst frame and median allocations. It then takes the median of each
 * across replays and prints the times as percentages of a 1/60 s frame. A last line gives the
 * boot's median as a multiple of the inflate's median.
 */
#include "GameBudget.hpp"

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

// One frame at 60 per second, about 16666.7 us.
constexpr double kBudgetMicros = 1e6 / 60.0;
const char* const kScenes[] = {"room fight", "boss fight", "console after lsrom", "map"};

// Takes the vector by value, so sorting never reorders the caller's data. An empty vector yields
// 0.
template <class T>
double median(std::vector<T> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? static_cast<double>(v[n / 2])
                 : (static_cast<double>(v[n / 2 - 1]) + static_cast<double>(v[n / 2])) / 2;
}

}  // namespace

std::vector<Replay>& replays() {
    static std::vector<Replay> all;
    return all;
}

void printGameBudget() {
    const auto& all = replays();
    if (all.empty()) return;
    std::printf("\nGame frames, %zu replay(s), medians over the replays:\n", all.size());
    for (const char* scene : kScenes) {
        std::vector<double> medians, worsts, allocs;
        for (const Replay& r : all) {
            const auto it = r.scenes.find(scene);
            // Replays that never showed this scene are left out rather than counted as zero.
            if (it == r.scenes.end() || it->second.micros.empty()) continue;
            medians.push_back(median(it->second.micros));
            worsts.push_back(*std::max_element(it->second.micros.begin(), it->second.micros.end()));
            allocs.push_back(median(it->second.allocations));
        }
        if (medians.empty()) {
            std::printf("budget %s: no frames\n", scene);
            continue;
        }
        const double m = median(medians), w = median(worsts);
        // A median of 5000 us, for example, prints as 30.00%.
        std::printf("budget %s: median %.1f us (%.2f%%), worst %.1f us (%.2f%%), %g allocs/frame\n", scene, m,
                    100 * m / kBudgetMicros, w, 100 * w / kBudgetMicros, median(allocs));
    }
    std::vector<double> boot, inflate;
    for (const Replay& r : all) {
        boot.push_back(r.bootSeconds);
        inflate.push_back(r.inflateSeconds);
    }
    const double i = median(inflate);
    // Without a positive inflate time the ratio would divide by zero, so the boot lines are
    // skipped.
    if (i <= 0) return;
    std::printf("boot: %.2fx inflate\n", median(boot) / i);
    std::printf("  (Main::start %.2f ms, the inflate alone %.2f ms)\n", median(boot) * 1e3, i * 1e3);
}

}  // namespace bench
