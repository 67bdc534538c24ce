#pragma once
// A frame buffer for tests: keeps the indices (as every frame buffer does) and records each setPixel call.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vek/Palette.hpp"
#include "vek/display/FrameBuffer.hpp"

namespace support {

class RecordingFrameBuffer : public vek::display::FrameBuffer {
public:
    struct Pixel {
        int x;
        int y;
        const vek::Color32* color;  // nullptr: the palette has no colour for the index
    };

    RecordingFrameBuffer(int width, int height, std::shared_ptr<vek::Palette> palette = nullptr);

    // The stored index at (x, y), no scroll or wrap; 0 outside.
    int at(int x, int y) const;
    // Rows of the w x h block at (x, y) joined by '\n': '.' for 0, '1'..'9', then 'a'..'z' for 10..35, '?' above.
    std::string dump(int x, int y, int w, int h) const;
    std::string dump() const { return dump(0, 0, width(), height()); }
    // Number of pixels whose stored index is not 0.
    int countNonZero() const;

    void setPixel(int x, int y, const vek::Color32* color) override;
    void beginFrame() override;
    void endFrame() override;

    std::vector<Pixel> pixels;  // every setPixel call since the last beginFrame, in order
    int frames = 0;             // endFrame calls
    bool inFrame = false;
};

// A palette of n grey colours: index i is 0xRRGGBB with every channel i * step.
std::shared_ptr<vek::Palette> greyPalette(int n, int step = 16);

}  // namespace support
