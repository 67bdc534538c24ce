#include "vek/rom/SpriteChunk.hpp"

#include "vek/display/Sprite.hpp"

namespace vek::rom {

namespace {
constexpr std::uint64_t kAnimationMinBytes = 2 + 3 + 3 + 1;  // name length, from, to, direction
}

std::shared_ptr<display::Sprite> SpriteChunk::getSprite() const {
    return decoding([&] {
        tools::ByteReader in(data);
        const int width = in.u8();
        const int height = in.u8();
        const std::int32_t frameCount = in.i32();
        const std::size_t frameBytes = std::size_t(width) * std::size_t(height);
        std::vector<display::SpriteFrame> frames;
        if (frameCount > 0) {
            // Compared by division, so no product of counts can wrap.
            if (std::uint64_t(frameCount) > in.remaining() / (4 + frameBytes)) {
                throw Error("Frame count " + std::to_string(frameCount) + " needs " +
                            std::to_string(std::uint64_t(frameCount) * (4 + frameBytes)) + " bytes, " +
                            std::to_string(in.remaining()) + " left");
            }
            frames.reserve(std::size_t(frameCount));
            for (std::int32_t i = 0; i < frameCount; ++i) {
                const std::int32_t duration = in.i32();
                frames.emplace_back(in.bytes(frameBytes), duration);
            }
        }
        const int animationCount = in.u16();
        if (std::uint64_t(animationCount) > in.remaining() / kAnimationMinBytes) {
            throw Error("Animation count " + std::to_string(animationCount) + " needs at least " +
                        std::to_string(animationCount * kAnimationMinBytes) + " bytes, " +
                        std::to_string(in.remaining()) + " left");
        }
        display::Sprite::AnimationMap animations;
        for (int i = 0; i < animationCount; ++i) {
            auto animation = std::make_shared<display::SpriteAnimation>();
            animation->name = in.string(in.u16());
            animation->from = static_cast<int>(in.u24());
            animation->to = static_cast<int>(in.u24());
            animation->direction = in.i8();
            // A later animation of the same name replaces the earlier one.
            animations[animation->name] = std::move(animation);
        }
        return std::make_shared<display::Sprite>(name, width, height, std::move(frames), std::move(animations));
    });
}

}  // namespace vek::rom
