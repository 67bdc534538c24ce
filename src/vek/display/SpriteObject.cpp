#include "vek/display/SpriteObject.hpp"

#include <cmath>
#include <utility>

#include "vek/Trace.hpp"
#include "vek/tools/Numbers.hpp"

namespace vek::display {

SpriteObject::SpriteObject(std::shared_ptr<Sprite> sprite_, std::shared_ptr<const ColorMap> colorMap_)
    : sprite(std::move(sprite_)), stopped([] {}) {
    const int frameCount = sprite ? static_cast<int>(sprite->frames.size()) : 0;
    animation_ = std::make_shared<const SpriteAnimation>(SpriteAnimation{"_all", 0, frameCount - 1, 0});
    width = sprite ? sprite->width : 0;
    height = sprite ? sprite->height : 0;
    colorMap = std::move(colorMap_);
    // The object is neither copied nor moved (Object forbids it), so `this` stays valid for the function's life.
    selfRender = [this](FrameBuffer& fb, double ax, double ay) { drawSpriteObject(fb, *this, ax, ay); };
}

const SpriteFrame* SpriteObject::currentFrame() const {
    if (!sprite || currentFrameIndex < 0 || static_cast<std::size_t>(currentFrameIndex) >= sprite->frames.size())
        return nullptr;
    return &sprite->frames[static_cast<std::size_t>(currentFrameIndex)];
}

void SpriteObject::update(double dt) {
    Object::update(dt);
    if (!sprite || !playing) return;
    // Non-finite time would never be used up by the loop below.
    if (!std::isfinite(dt)) return;
    const SpriteFrame* frame = currentFrame();
    if (frame) {
        // Read once: steps within one update all use the duration of the frame current when it began.
        const double d = frame->duration / 1000.0;
        if (d > 0) {
            // Time so large that subtracting a frame changes nothing would loop forever; keep only the remainder.
            if (frameTime - d == frameTime) frameTime = std::fmod(frameTime, d);
            while (d < frameTime) {
                frameTime -= d;
                nextFrame();
            }
        } else if (frameTime > 0) {
            // A frame without a positive duration lasts one update.
            frameTime = 0;
            nextFrame();
        }
    }
    // A frame the sprite does not have does not step: there is no duration to wait for.
    frameTime += dt;
}

void SpriteObject::nextFrame() {
    const SpriteAnimation& a = *animation_;
    const bool pingPong = a.direction == SpriteAnimation::PING_PONG;
    int step = 1;
    if (a.direction == SpriteAnimation::BACKWARD || (pingPong && pingPongCycle_ == PingPongCycle::B)) step = -1;

    // 64 bits: a range ending near the int limit must not overflow the step.
    const long long next = static_cast<long long>(currentFrameIndex) + step;
    if (next > a.to) {
        currentFrameIndex = a.to;
    } else if (next < a.from) {
        currentFrameIndex = a.from;
    } else {
        currentFrameIndex = static_cast<int>(next);
        return;
    }

    if (pingPong && pingPongCycle_ == PingPongCycle::F) {
        pingPongCycle_ = PingPongCycle::B;
    } else if (!loop) {
        playing = false;
        const auto onStopped = stopped;
        if (onStopped) onStopped();
    } else if (pingPong) {
        pingPongCycle_ = PingPongCycle::F;
    } else {
        currentFrameIndex = a.firstFrame();
    }
}

void SpriteObject::setAnimation(const std::string& name, bool force) {
    std::shared_ptr<const SpriteAnimation> a;
    if (sprite) {
        const auto it = sprite->animations.find(name);
        if (it != sprite->animations.end()) a = it->second;
    }
    if (!a) {
        trace("No animation named <" + name + ">");
        return;
    }
    if (a->name != animation_->name || force) {
        frameTime = 0;
        currentFrameIndex = a->firstFrame();
        if (a->direction == SpriteAnimation::PING_PONG) pingPongCycle_ = PingPongCycle::F;
    }
    animation_ = std::move(a);
    currentAnimationName_ = name;
}

void SpriteObject::drawSpriteObject(FrameBuffer& fb, const SpriteObject& o, std::optional<double> x,
                                    std::optional<double> y) {
    if (!o.sprite) return;
    Sprite::drawSprite(fb, *o.sprite, tools::floorToInt(x.value_or(o.x)), tools::floorToInt(y.value_or(o.y)),
                       tools::floorToInt(o.width), tools::floorToInt(o.height), o.currentFrameIndex, o.flipX, o.flipY,
                       o.wrap, o.colorMap.get());
}

}  // namespace vek::display
