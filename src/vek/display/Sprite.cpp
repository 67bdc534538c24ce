#include "vek/display/Sprite.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "vek/Error.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/display/SpriteObject.hpp"
#include "vek/tools/Numbers.hpp"

namespace vek::display {

namespace {

// v wrapped into 0..n-1 for n > 0.
std::int64_t wrapInto(std::int64_t v, std::int64_t n) {
    v %= n;
    return v < 0 ? v + n : v;
}

// Pixel by pixel, reading past the end of the data as transparent.
void drawShortFrame(FrameBuffer& fb, const std::vector<std::uint8_t>& data, int sw, int sh, int x, int y,
                    std::int64_t r0, std::int64_t r1, std::int64_t c0, std::int64_t c1, bool flipX, bool flipY,
                    bool wrap, const ColorMap* colorMap) {
    const int fw = fb.width(), fh = fb.height();
    for (std::int64_t r = r0; r < r1; ++r) {
        const std::int64_t sy = flipY ? sh - 1 - wrapInto(r, sh) : wrapInto(r, sh);
        const std::size_t rowStart = static_cast<std::size_t>(sy * sw);
        const int screenY = static_cast<int>(wrap ? wrapInto(y + r, fh) : y + r);
        std::int64_t screenX = wrap ? wrapInto(x + c0, fw) : x + c0;
        std::int64_t cx = wrapInto(c0, sw);
        for (std::int64_t c = c0; c < c1; ++c) {
            const std::int64_t sx = flipX ? sw - 1 - cx : cx;
            const std::size_t at = rowStart + static_cast<std::size_t>(sx);
            int p = at < data.size() ? data[at] : 0;
            if (p != 0) {
                if (colorMap) p = colorMap->get(p);
                if (p != 0) fb.setIndex(static_cast<int>(screenX), screenY, p);
            }
            if (++cx == sw) cx = 0;
            if (++screenX == fw && wrap) screenX = 0;
        }
    }
}

}  // namespace

Sprite::Sprite(std::string name_, int width_, int height_, std::vector<SpriteFrame> frames_, AnimationMap animations_)
    : name(std::move(name_)),
      frames(std::move(frames_)),
      animations(std::move(animations_)),
      width(width_),
      height(height_) {
    if (width < 0 || height < 0)
        throw Error("Invalid sprite size " + std::to_string(width) + "x" + std::to_string(height));
    for (const auto& frame : frames) checkFrame(frame.data);
}

void Sprite::checkFrame(const std::vector<std::uint8_t>& data) const {
    if (data.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw Error("Invalid frame size");
}

void Sprite::addFrame(std::vector<std::uint8_t> data, int durationMs) {
    checkFrame(data);
    frames.emplace_back(std::move(data), durationMs);
}

void Sprite::addAnimation(const std::string& animationName, int from, int to, int direction) {
    animations[animationName] =
        std::make_shared<const SpriteAnimation>(SpriteAnimation{animationName, from, to, direction});
}

std::shared_ptr<SpriteObject> Sprite::createObject(double x, double y, std::shared_ptr<const ColorMap> colorMap) {
    auto self = weak_from_this().lock();
    if (!self) throw Error("Sprite \"" + name + "\" must be shared to create objects");
    auto object = std::make_shared<SpriteObject>(std::move(self), std::move(colorMap));
    object->x = x;
    object->y = y;
    return object;
}

void Sprite::drawSprite(FrameBuffer& fb, const Sprite& sprite, int x, int y, std::optional<int> width,
                        std::optional<int> height, int frame, bool flipX, bool flipY, bool wrap,
                        const ColorMap* colorMap) {
    const int sw = sprite.width, sh = sprite.height;
    const int fw = fb.width(), fh = fb.height();
    // No frame, or a size that tiling would divide by: nothing to draw.
    if (frame < 0 || static_cast<std::size_t>(frame) >= sprite.frames.size()) return;
    if (sw <= 0 || sh <= 0 || fw <= 0 || fh <= 0) return;
    const std::vector<std::uint8_t>& data = sprite.frames[static_cast<std::size_t>(frame)].data;
    const std::int64_t w = width.value_or(sw), h = height.value_or(sh);

    // Without wrap, only the rows and columns that land on the screen can show; with wrap every one does.
    // Rows are cut by the drawing's own row number too (r < fh), not only by the screen row.
    std::int64_t r0 = 0, r1 = h, c0 = 0, c1 = w;
    if (!wrap) {
        r0 = std::max<std::int64_t>(0, -static_cast<std::int64_t>(y));
        r1 = std::min<std::int64_t>({h, fh, static_cast<std::int64_t>(fh) - y});
        c0 = std::max<std::int64_t>(0, -static_cast<std::int64_t>(x));
        c1 = std::min<std::int64_t>(w, static_cast<std::int64_t>(fw) - x);
    }
    // Frame data edited to a shorter length reads as transparent past its end: pixel by pixel then.
    if (data.size() < static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh)) {
        drawShortFrame(fb, data, sw, sh, x, y, r0, r1, c0, c1, flipX, flipY, wrap, colorMap);
        return;
    }
    // A stored 0 is transparent, and so is a colour the map turns into 0.
    const auto skip = colorMap ? FrameBuffer::Skip::AnyZero : FrameBuffer::Skip::StoredZero;
    const std::ptrdiff_t step = flipX ? -1 : 1;
    for (std::int64_t r = r0; r < r1; ++r) {
        const std::int64_t sy = flipY ? sh - 1 - wrapInto(r, sh) : wrapInto(r, sh);
        const std::uint8_t* row = data.data() + sy * sw;
        const int screenY = static_cast<int>(wrap ? wrapInto(y + r, fh) : y + r);
        std::int64_t screenX = wrap ? wrapInto(x + c0, fw) : x + c0;
        std::int64_t cx = wrapInto(c0, sw);
        // Runs along which both the frame's column and the screen's advance by one: cut where the frame
        // repeats and, with wrap, where the screen comes round.
        for (std::int64_t c = c0; c < c1;) {
            std::int64_t n = std::min(c1 - c, sw - cx);
            if (wrap) n = std::min(n, fw - screenX);
            fb.setIndexRow(static_cast<int>(screenX), screenY, row + (flipX ? sw - 1 - cx : cx), step,
                           static_cast<int>(n), colorMap, skip);
            c += n;
            cx += n;
            if (cx == sw) cx = 0;
            screenX += n;
            if (screenX == fw && wrap) screenX = 0;
        }
    }
}

void Sprite::drawSpritePivot(FrameBuffer& fb, const Sprite& sprite, int x, int y, double pivotX, double pivotY,
                             std::optional<int> width, std::optional<int> height, int frame, bool flipX, bool flipY,
                             bool wrap, const ColorMap* colorMap) {
    drawSprite(fb, sprite, tools::floorToInt(x - sprite.width * pivotX), tools::floorToInt(y - sprite.height * pivotY),
               width, height, frame, flipX, flipY, wrap, colorMap);
}

}  // namespace vek::display
