#pragma once
// A sprite asset: equal-sized frames of palette indices and named animations over ranges of them,
// with the drawing operations. ROM sprites are shared objects that live for the whole run.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vek/ColorMap.hpp"
#include "vek/display/SpriteAnimation.hpp"
#include "vek/display/SpriteFrame.hpp"

namespace vek::display {

class FrameBuffer;
class SpriteObject;

class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    // Records are shared: a playing object keeps the one it started even if the name is later replaced.
    using AnimationMap = std::map<std::string, std::shared_ptr<const SpriteAnimation>>;

    // Every frame must hold width * height bytes, else vek::Error "Invalid frame size" and no sprite is made.
    // Negative sizes are refused too.
    Sprite(std::string name, int width, int height, std::vector<SpriteFrame> frames = {}, AnimationMap animations = {});

    std::string name;
    std::vector<SpriteFrame> frames;  // frame number = position
    AnimationMap animations;
    int width;
    int height;

    // Checks the size ("Invalid frame size", nothing appended) and appends a frame.
    void addFrame(std::vector<std::uint8_t> data, int durationMs);
    // Stores a new record under name, replacing one of the same name.
    void addAnimation(const std::string& name, int from, int to, int direction);

    // A new object of this sprite at (x, y). The sprite must be owned by a std::shared_ptr.
    std::shared_ptr<SpriteObject> createObject(double x = 0, double y = 0,
                                               std::shared_ptr<const ColorMap> colorMap = nullptr);

    // Draws one frame with its top-left corner at (x, y). An area larger than the frame repeats it; flips mirror
    // within the sprite's own size. A stored 0 and a mapped 0 are both transparent. A missing frame draws nothing.
    static void drawSprite(FrameBuffer& fb, const Sprite& sprite, int x = 0, int y = 0,
                           std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt,
                           int frame = 0, bool flipX = false, bool flipY = false, bool wrap = true,
                           const ColorMap* colorMap = nullptr);
    // Places the point (pivotX, pivotY) of the frame, as fractions of the sprite's own size, on (x, y).
    static void drawSpritePivot(FrameBuffer& fb, const Sprite& sprite, int x, int y, double pivotX = 0.5,
                                double pivotY = 0.5, std::optional<int> width = std::nullopt,
                                std::optional<int> height = std::nullopt, int frame = 0, bool flipX = false,
                                bool flipY = false, bool wrap = true, const ColorMap* colorMap = nullptr);

private:
    void checkFrame(const std::vector<std::uint8_t>& data) const;
};

}  // namespace vek::display
