/*
 * setPixel is overridden to record each colour call, while the base class keeps the indices.
 * beginFrame and endFrame bracket a frame: the first clears the pixel record and the second counts
 * finished frames. at, dump and countNonZero read the stored indices for assertions.
 */
#include "support/RecordingFrameBuffer.hpp"

#include <algorithm>

namespace support {

RecordingFrameBuffer::RecordingFrameBuffer(int width, int height, std::shared_ptr<vek::Palette> palette)
    : FrameBuffer(width, height, std::move(palette)) {}

int RecordingFrameBuffer::at(int x, int y) const {
    // Reads outside the buffer give 0, so dump shows '.' past the edges.
    if (!checkBounds(x, y)) return 0;
    // Row-major: index x + y * width, computed in size_t.
    return indecies()[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width())];
}

std::string RecordingFrameBuffer::dump(int x, int y, int w, int h) const {
    std::string out;
    for (int row = y; row < y + h; ++row) {
        if (row != y) out += '\n';
        for (int col = x; col < x + w; ++col) {
            const int v = at(col, row);
            // Example: 7 gives '7', 12 gives 'c', 40 gives '?'.
            out += v == 0 ? '.' : v < 10 ? static_cast<char>('0' + v) : v < 36 ? static_cast<char>('a' + v - 10) : '?';
        }
    }
    return out;
}

int RecordingFrameBuffer::countNonZero() const {
    // Counts over the whole stored buffer, with no scroll applied.
    return static_cast<int>(std::count_if(indecies().begin(), indecies().end(), [](std::uint8_t v) { return v != 0; }));
}

void RecordingFrameBuffer::setPixel(int x, int y, const vek::Color32* color) { pixels.push_back({x, y, color}); }

// Each frame starts a fresh record: long kernel runs would otherwise grow it without bound.
void RecordingFrameBuffer::beginFrame() {
    inFrame = true;
    pixels.clear();
}

void RecordingFrameBuffer::endFrame() {
    inFrame = false;
    ++frames;
}

std::shared_ptr<vek::Palette> greyPalette(int n, int step) {
    std::vector<vek::Color32> colors;
    for (int i = 0; i < n; ++i) {
        // Each channel is i * step masked to one byte, so with step 16, index 16 wraps to 0, the
        // same grey as index 0.
        const std::uint32_t c = static_cast<std::uint32_t>(i * step) & 0xFF;
        colors.push_back(vek::Color32::ofRGB8(c << 16 | c << 8 | c));
    }
    return std::make_shared<vek::Palette>(std::move(colors));
}

}  // namespace support
