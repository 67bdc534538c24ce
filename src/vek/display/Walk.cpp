#include "vek/display/Walk.hpp"

#include <algorithm>
#include <utility>

#include "vek/tools/WideInts.hpp"

namespace vek::display {

namespace {
using tools::i128;
using tools::i64;
using tools::kIntMax;
using tools::kIntMin;

i128 floorDiv(i128 a, i128 b) {
    // Steps of one, the painter's: no 128-bit division.
    if (b == 1) return a;
    if (b == -1) return -a;
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
i128 ceilDiv(i128 a, i128 b) { return -floorDiv(-a, b); }
}  // namespace

Walk::Steps Walk::landing(const FrameBuffer::Runs& kept) const {
    Steps found;
    if (extent <= 0 || count <= 0 || step == 0) return found;
    for (int r = 0; r < kept.count; ++r) {
        // The second copy of each run only matters to a step that reaches past the top of the int range.
        for (const i128 shift : {i128{0}, i128{1} << 32}) {
            const i128 lo = std::max<i128>(kept.from[r] + shift - extent + 1, kIntMin);
            const i128 hi = std::min<i128>(kept.to[r] + shift, kIntMax);
            if (lo > hi) continue;
            // lo <= p0 + step * n <= hi, solved for n on either sign of step.
            const i128 a = step > 0 ? lo : hi, b = step > 0 ? hi : lo;
            const i128 first = std::max<i128>(ceilDiv(a - p0, step), 0);
            const i128 last = std::min<i128>(floorDiv(b - p0, step), count - 1);
            if (first > last) continue;
            found.from[found.count] = static_cast<i64>(first);
            found.to[found.count] = static_cast<i64>(last);
            ++found.count;
        }
    }
    // Sorted and merged: a step in two of them is still taken once, in order.
    std::pair<i64, i64> parts[4];
    for (int i = 0; i < found.count; ++i) {
        int at = i;
        for (; at > 0 && parts[at - 1].first > found.from[i]; --at) parts[at] = parts[at - 1];
        parts[at] = {found.from[i], found.to[i]};
    }
    Steps merged;
    for (int i = 0; i < found.count; ++i) {
        const auto [from, to] = parts[i];
        if (merged.count > 0 && from <= merged.to[merged.count - 1] + 1) {
            merged.to[merged.count - 1] = std::max(merged.to[merged.count - 1], to);
        } else {
            merged.from[merged.count] = from;
            merged.to[merged.count] = to;
            ++merged.count;
        }
    }
    return merged;
}

}  // namespace vek::display
