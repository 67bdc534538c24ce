/*
 * Turns a font chunk's UTF-8 payload into a text::Font over the tileset that precedes it in the
 * ROM.
 */
#include "vek/rom/FontChunk.hpp"

#include "plat/Printable.hpp"
#include "vek/text/Font.hpp"
#include "vek/text/Utf16.hpp"
#include "vek/tiles/Tileset.hpp"

namespace vek::rom {

std::shared_ptr<text::Font> FontChunk::getFont(std::shared_ptr<tiles::Tileset> tileset) const {
    return decoding([&] {
        // The chunk name is made printable before it goes into the message.
        if (!tileset) throw Error("No tileset \"font:" + plat::printable(name) + "\" before it");
        // The payload is only viewed here; utf8ToU16 makes the converted copy.
        const std::string_view utf8(reinterpret_cast<const char*>(data.data()), data.size());
        return std::make_shared<text::Font>(name, std::move(tileset), utf8ToU16(utf8));
    });
}

// fromBytes takes the bytes first, while the constructor takes the name first.
std::unique_ptr<FontChunk> FontChunk::fromBytes(Bytes bytes, std::string name) {
    return std::make_unique<FontChunk>(std::move(name), std::move(bytes));
}

}  // namespace vek::rom
