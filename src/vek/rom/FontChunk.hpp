#pragma once
// Type 4: the UTF-8 characters of a font, glyph i being tile i of its tileset.
#include <memory>

#include "vek/rom/RomChunk.hpp"

namespace vek::tiles {
class Tileset;
}
namespace vek::text {
class Font;
}

namespace vek::rom {

class FontChunk : public RomChunk {
public:
    static constexpr std::string_view kClassName = "vek.rom.FontChunk";

    FontChunk(std::string name, Bytes data) : RomChunk(FONT, std::move(name), std::move(data)) {}

    // Damaged UTF-8 decodes to U+FFFD rather than failing.
    std::shared_ptr<text::Font> getFont(std::shared_ptr<tiles::Tileset> tileset) const;
    static std::unique_ptr<FontChunk> fromBytes(Bytes bytes, std::string name);

    std::string_view className() const override { return kClassName; }
};

}  // namespace vek::rom
