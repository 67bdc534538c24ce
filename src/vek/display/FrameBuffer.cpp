#include "vek/display/FrameBuffer.hpp"

#include <algorithm>

#include "vek/ColorMap.hpp"
#include "vek/tools/WideInts.hpp"

namespace vek::display {

namespace {
std::int64_t wrapAxis(std::int64_t v, std::int64_t size) {
    if (size <= 0) return v;  // nothing to wrap into: the bounds test drops the pixel
    if (v < 0) v = size + v % size;
    if (v >= size) v = v % size;
    return v;
}
}  // namespace

FrameBuffer::FrameBuffer(int width, int height, std::shared_ptr<Palette> palette)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      palette_(std::move(palette)),
      indecies_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), IndexByte{0}),
      data_(indecies_.data()),
      stride_(static_cast<std::size_t>(width_)) {
    if (palette_ && palette_->size() > 0) {
        colors_ = palette_->colors().data();
        colorCount_ = static_cast<unsigned>(palette_->size());
    }
}

FrameBuffer::~FrameBuffer() = default;

int FrameBuffer::getIndex(int x, int y) const {
    const std::int64_t pos = static_cast<std::int64_t>(x) + static_cast<std::int64_t>(y) * width_;
    if (pos < 0 || pos >= static_cast<std::int64_t>(indecies_.size())) return 0;
    return static_cast<int>(indecies_[static_cast<std::size_t>(pos)]);
}

void FrameBuffer::setPixelRow(int x, int y, const Color32* const* colors, int n) {
    for (int i = 0; i < n; ++i) setPixel(x + i, y, colors[i]);
}

void FrameBuffer::beginFrame() {}

void FrameBuffer::clear(int index) { std::fill(indecies_.begin(), indecies_.end(), static_cast<IndexByte>(index)); }

void FrameBuffer::endFrame() {}

FrameBuffer::Runs FrameBuffer::keptAlong(int scroll, int size) const {
    Runs r;
    if (size <= 0) return r;
    constexpr std::int64_t lo = tools::kIntMin, hi = tools::kIntMax;
    if (wrap) {
        r.count = 1;
        r.from[0] = lo;
        r.to[0] = hi;
        return r;
    }
    // v lands when v + scroll, modulo 2^32, is below size: the size values from the one that meets 0.
    const std::int64_t first = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(scroll));
    const std::int64_t last = first + size - 1;
    if (last <= hi) {
        r.count = 1;
        r.from[0] = first;
        r.to[0] = last;
    } else {
        r.count = 2;
        r.from[0] = lo;
        r.to[0] = lo + (last - hi) - 1;
        r.from[1] = first;
        r.to[1] = hi;
    }
    return r;
}

void FrameBuffer::setIndexWrapped(int x, int y, int index) {
    const std::int64_t px = wrapAxis(static_cast<std::int64_t>(x) + scrollX, width_);
    const std::int64_t py = wrapAxis(static_cast<std::int64_t>(y) + scrollY, height_);
    if (px < 0 || px >= width_ || py < 0 || py >= height_) {
        ++dropped_;
        return;
    }
    store(static_cast<unsigned>(px), static_cast<unsigned>(py), index);
}

bool FrameBuffer::clipRow(int x, int y, int n, unsigned& px, unsigned& py, int& first, int& count) const {
    if (n <= 0) return false;
    py = static_cast<unsigned>(y) + static_cast<unsigned>(scrollY);
    if (py >= static_cast<unsigned>(height_)) return false;
    // Column of pixel i: (p0 + i) modulo 2^32, as setIndex computes it. The pixels on the buffer form one
    // run: from the start when p0 is on it, else from where the column comes round to 0.
    const std::uint32_t p0 = static_cast<std::uint32_t>(x) + static_cast<std::uint32_t>(scrollX);
    const std::uint64_t w = static_cast<std::uint64_t>(width_), all = static_cast<std::uint64_t>(n);
    std::uint64_t from = 0, to = 0;
    if (p0 < w) {
        to = std::min(all, w - p0);
    } else {
        from = (std::uint64_t{1} << 32) - p0;
        if (from >= all) return false;
        to = std::min(all, from + w);
    }
    if (to <= from) return false;
    px = static_cast<std::uint32_t>(p0 + from);
    first = static_cast<int>(from);
    count = static_cast<int>(to - from);
    return true;
}

void FrameBuffer::setIndexRow(int x, int y, const std::uint8_t* src, std::ptrdiff_t step, int n, const ColorMap* map,
                              Skip skip) {
    if (wrap) {
        // Each pixel wraps on its own; no code of the system turns wrap on.
        for (int i = 0; i < n; ++i) {
            const int stored = src[i * step];
            if ((skip == Skip::StoredZero || skip == Skip::AnyZero) && stored == 0) continue;
            const int p = map ? map->get(stored) : stored;
            if ((skip == Skip::FinalZero || skip == Skip::AnyZero) && p == 0) continue;
            setIndex(static_cast<int>(static_cast<unsigned>(x) + static_cast<unsigned>(i)), y, p);
        }
        return;
    }
    unsigned px, py;
    int first, m;
    if (!clipRow(x, y, n, px, py, first, m)) {
        if (n > 0) dropped_ += static_cast<std::uint64_t>(n);
        return;
    }
    dropped_ += static_cast<std::uint64_t>(n - m);
    src += static_cast<std::ptrdiff_t>(first) * step;

    // One loop per mode, so the loop itself holds no tests of the mode.
    auto dispatch = [&]<Skip S>() {
        map ? writeRow<S, true>(px, py, src, step, m, map) : writeRow<S, false>(px, py, src, step, m, map);
    };
    switch (skip) {
        case Skip::None: dispatch.template operator()<Skip::None>(); break;
        case Skip::StoredZero: dispatch.template operator()<Skip::StoredZero>(); break;
        case Skip::FinalZero: dispatch.template operator()<Skip::FinalZero>(); break;
        case Skip::AnyZero: dispatch.template operator()<Skip::AnyZero>(); break;
    }
}

template <FrameBuffer::Skip S, bool Mapped>
void FrameBuffer::writeRow(unsigned px, unsigned py, const std::uint8_t* src, std::ptrdiff_t step, int n,
                           const ColorMap* map) {
    // Plain bytes: the compiler keeps the loop tight for stores of those, not of the enum.
    std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(data_ + px + static_cast<std::size_t>(py) * stride_);
    const int x0 = static_cast<int>(px), y = static_cast<int>(py);
    // In locals: the byte stores could alias the fields, which would be reloaded after each.
    const Color32* const colors = colors_;
    const unsigned colorCount = colorCount_;
    auto left = [](int stored, int p) {
        return (S == Skip::StoredZero && stored == 0) || (S == Skip::FinalZero && p == 0) ||
               (S == Skip::AnyZero && (stored == 0 || p == 0));
    };
    auto indexOf = [map](int stored) { return Mapped ? map->get(stored) : stored; };
    // Each stretch of drawn pixels goes to the platform as one run, in blocks of at most kRun.
    constexpr int kRun = 256;
    const Color32* run[kRun];
    for (int i = 0; i < n;) {
        if constexpr (S != Skip::None) {
            while (i < n && left(src[i * step], indexOf(src[i * step]))) ++i;
        }
        const int from = i, end = std::min(n, i + kRun);
        for (; i < end; ++i) {
            const int stored = src[i * step];
            const int p = indexOf(stored);
            if (left(stored, p)) break;
            bytes[i] = static_cast<std::uint8_t>(p);
            run[i - from] = static_cast<unsigned>(p) < colorCount ? colors + p : nullptr;
        }
        if (i > from) setPixelRow(x0 + from, y, run, i - from);
    }
}

}  // namespace vek::display
