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
        std::size_t frameTotal = 0;
        if (frameCount > 0) {
            // Compared by division, so no product of counts can wrap.
            if (std::uint64_t(frameCount) > in.remaining() / (4 + frameBytes)) {
                throw Error("Frame count " + std::to_string(frameCount) + " needs " +
                            std::to_string(std::uint64_t(frameCount) * (4 + frameBytes)) + " bytes, " +
                            std::to_string(in.remaining()) + " left");
            }
            frameTotal = std::size_t(frameCount);
        }
        const std::size_t framesAt = in.position();
        // What follows the frames is walked before any frame is built: a payload cut short after millions
        // of frames is refused without them.
        in.skip(frameTotal * (4 + frameBytes));
        const int animationCount = in.u16();
        if (std::uint64_t(animationCount) > in.remaining() / kAnimationMinBytes) {
            throw Error("Animation count " + std::to_string(animationCount) + " needs at least " +
                        std::to_string(animationCount * kAnimationMinBytes) + " bytes, " +
                        std::to_string(in.remaining()) + " left");
        }
        for (int i = 0; i < animationCount; ++i) {
            // Field by field, as they are read below, so a cut is told at the same offset.
            in.skip(in.u16());
            in.skip(3);
            in.skip(3);
            in.skip(1);
        }

        in.seek(std::int64_t(framesAt));
        std::vector<display::SpriteFrame> frames;
        frames.reserve(frameTotal);
        for (std::size_t i = 0; i < frameTotal; ++i) {
            const std::int32_t duration = in.i32();
            frames.emplace_back(in.bytes(frameBytes), duration);
        }
        in.skip(2);  // the animation count, read above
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
