#pragma once
// Type 3: the frames of a sprite and its named animations.
#include <memory>

#include "vek/rom/RomChunk.hpp"

namespace vek::display {
class Sprite;
}

namespace vek::rom {

class SpriteChunk : public RomChunk {
public:
    static constexpr std::string_view kClassName = "vek.rom.SpriteChunk";

    SpriteChunk(std::string name, Bytes data) : RomChunk(SPRITE, std::move(name), std::move(data)) {}

    // Throws vek::Error for a frame or animation count the payload cannot hold, before anything is
    // allocated. A negative frame count means no frames; a width or height of 0 gives empty frames.
    std::shared_ptr<display::Sprite> getSprite() const;

    std::string_view className() const override { return kClassName; }
};

}  // namespace vek::rom
