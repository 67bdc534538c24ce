#pragma once
// One animated instance of a sprite in the display tree: plays a named animation over time and draws its
// current frame. A new object shows frame 0 and does not play until its owner sets `playing`.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "vek/display/Object.hpp"
#include "vek/display/Sprite.hpp"

namespace vek::display {

enum class PingPongCycle { F, B };  // running forward, running backward

class SpriteObject : public Object {
public:
    // width and height take the sprite's size; the object starts on the animation "_all" over every frame.
    explicit SpriteObject(std::shared_ptr<Sprite> sprite, std::shared_ptr<const ColorMap> colorMap = nullptr);

    bool flipX = false;
    bool flipY = false;
    bool playing = false;
    bool loop = true;   // otherwise an animation stops at its end
    std::any priority;  // kept for users; nothing here reads it
    std::shared_ptr<Sprite> sprite;
    bool wrap = false;
    double frameTime = 0;  // seconds accumulated towards the next frame step
    int currentFrameIndex = 0;
    // Called when an animation that does not loop ends.
    std::function<void()> stopped;

    // Updates the children, then advances frames while playing.
    void update(double dt) override;
    // One step of the current animation.
    void nextFrame();
    // Selects the sprite's animation of that name; choosing the current one again restarts it only with force.
    // An unknown name is traced and changes nothing.
    void setAnimation(const std::string& name, bool force = false);

    // Null when the sprite has no frame of that number.
    const SpriteFrame* currentFrame() const;
    const std::optional<std::string>& currentAnimaionName() const { return currentAnimationName_; }
    const SpriteAnimation& animation() const { return *animation_; }
    PingPongCycle pingPongCycle() const { return pingPongCycle_; }

    // Draws the current frame at (floor(x), floor(y)), x and y defaulting to the object's own.
    static void drawSpriteObject(FrameBuffer& fb, const SpriteObject& object, std::optional<double> x = std::nullopt,
                                 std::optional<double> y = std::nullopt);

private:
    PingPongCycle pingPongCycle_ = PingPongCycle::F;
    std::shared_ptr<const SpriteAnimation> animation_;
    std::optional<std::string> currentAnimationName_;
};

}  // namespace vek::display
