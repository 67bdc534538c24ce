/*
 * Walks the display tree depth first in child order, turning each visible bitmap into a draw item
 * whose rectangle spans its two mapped corners; an invisible container hides its whole subtree.
 * composeStage fills the image with the opaque background, then paints the items in that order, so
 * later children cover earlier ones, sampling the source at each destination pixel centre.
 */
#include "plat/StageLayout.hpp"

#include <algorithm>
#include <cmath>

#include "plat/Bitmap.hpp"
#include "plat/Stage.hpp"

namespace plat {

namespace {

void collect(const DisplayObject& o, std::vector<DrawItem>& out) {
    if (!o.visible) return;
    if (const auto* b = dynamic_cast<const Bitmap*>(&o)) {
        if (!b->bitmapData) return;
        const Point a = b->localToGlobal({0, 0});
        const Point z = b->localToGlobal(
            {static_cast<double>(b->bitmapData->width()), static_cast<double>(b->bitmapData->height())});
        out.push_back(
            {b->bitmapData, {std::fmin(a.x, z.x), std::fmin(a.y, z.y), std::fabs(z.x - a.x), std::fabs(z.y - a.y)}});
        return;
    }
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        for (std::size_t i = 0; i < c->numChildren(); ++i) collect(*c->getChildAt(i), out);
    }
}

// Pixel centres inside [lo, hi): the nearest-neighbour rule a renderer applies.
void span(double lo, double hi, int limit, int& first, int& end) {
    // Example: lo 1.2, hi 3.7 gives ceil(0.7) = 1 and ceil(3.2) = 4, so pixels 1 to 3, whose
    // centres 1.5, 2.5, 3.5 lie inside; results clamp to [0, limit] and NaN becomes 0.
    const double f = std::ceil(lo - 0.5), e = std::ceil(hi - 0.5);
    first = !(f > 0) ? 0 : (f >= limit ? limit : static_cast<int>(f));
    end = !(e > 0) ? 0 : (e >= limit ? limit : static_cast<int>(e));
}

}  // namespace

std::vector<DrawItem> layoutStage(const Stage& stage) {
    std::vector<DrawItem> items;
    collect(stage, items);
    return items;
}

std::vector<std::uint32_t> composeStage(const Stage& stage, std::uint32_t background) {
    const int w = stage.stageWidth(), h = stage.stageHeight();
    std::vector<std::uint32_t> image(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                     0xFF000000u | (background & 0xFFFFFFu));
    for (const DrawItem& item : layoutStage(stage)) {
        if (!(item.dest.width > 0) || !(item.dest.height > 0)) continue;
        int x0, x1, y0, y1;
        span(item.dest.x, item.dest.x + item.dest.width, w, x0, x1);
        span(item.dest.y, item.dest.y + item.dest.height, h, y0, y1);
        const BitmapData& d = *item.data;
        const double sx = d.width() / item.dest.width, sy = d.height() / item.dest.height;
        for (int y = y0; y < y1; ++y) {
            // Example: dest.y 10 and height 20 over a 10-row source give sy 0.5; row 15 samples
            // 5.5 * 0.5, source row 2.
            const int v = std::min(d.height() - 1, static_cast<int>((y + 0.5 - item.dest.y) * sy));
            const std::uint32_t* src = d.pixels() + static_cast<std::size_t>(v) * static_cast<std::size_t>(d.width());
            std::uint32_t* dst = image.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
            for (int x = x0; x < x1; ++x) {
                const int u = std::min(d.width() - 1, static_cast<int>((x + 0.5 - item.dest.x) * sx));
                dst[x] = src[u] | 0xFF000000u;
            }
        }
    }
    return image;
}

}  // namespace plat
