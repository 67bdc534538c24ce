/*
 * Reads and writes the framing of one ROM chunk: a type byte, a one-byte name length, the name, a
 * signed 32-bit payload length and the payload. read checks the header against the bytes
 * remaining, then builds the subclass of the chunk's type around a copy of the payload. write
 * checks every field before it puts out a byte, and kindName and label give the words used in
 * error messages.
 */
#include "vek/rom/RomChunk.hpp"

#include "plat/Printable.hpp"
#include "vek/rom/AudioChunk.hpp"
#include "vek/rom/DataChunk.hpp"
#include "vek/rom/FontChunk.hpp"
#include "vek/rom/SpriteChunk.hpp"
#include "vek/rom/TilemapChunk.hpp"
#include "vek/rom/TilesetChunk.hpp"

namespace vek::rom {

RomChunk::RomChunk(int chunkType, std::string name, Bytes data)
    : chunkType(chunkType), name(std::move(name)), data(std::move(data)) {}

std::string_view RomChunk::kindName(int chunkType) {
    switch (chunkType) {
        case TILESET: return "tileset";
        case TILEMAP: return "tile map";
        case SPRITE: return "sprite";
        case FONT: return "font";
        case DATA: return "data";
        case AUDIO: return "sound";
        default: return "unknown";
    }
}

std::string RomChunk::label(int chunkType, std::string_view name) {
    // The name goes through plat::printable because a stored name may hold any bytes.
    return std::string(kindName(chunkType)) + " chunk \"" + plat::printable(name) + "\"";
}

std::string RomChunk::where() const { return " in " + label(chunkType, name); }

std::unique_ptr<RomChunk> RomChunk::read(tools::ByteReader& input) {
    // Kept so a truncated header can be reported at the chunk's start.
    const std::size_t start = input.position();
    int type = 0;
    std::string name;
    std::int32_t length = 0;
    try {
        type = input.u8();
        const std::size_t nameLength = input.u8();
        name = input.string(nameLength);
        length = input.i32();
    } catch (const EofError& e) {
        // Any short read in the header becomes one EofError naming the chunk's offset.
        throw EofError(std::string(e.what()) + " in the chunk header at offset " + std::to_string(start));
    }
    const auto header = [&] { return "chunk \"" + plat::printable(name) + "\" (type " + std::to_string(type) + ")"; };
    // A length of 0x80000000 or more reads as negative in the signed field and is refused here.
    if (length < 0) throw Error("Invalid chunk length " + std::to_string(length) + " for " + header());
    // Checked before view(), so the message gives both the declared count and the remaining count.
    if (static_cast<std::size_t>(length) > input.remaining()) {
        throw EofError("Unexpected end of data: " + header() + " declares " + std::to_string(length) +
                       " payload bytes, " + std::to_string(input.remaining()) + " left");
    }
    // The payload is consumed whatever the type, so an unknown chunk is skipped whole.
    const std::span<const std::uint8_t> bytes = input.view(static_cast<std::size_t>(length));
    if (type < TILESET || type > AUDIO) return nullptr;  // consumed, never copied
    // Known types get their own copy, so the chunk never refers to the reader's buffer.
    Bytes payload(bytes.begin(), bytes.end());
    switch (type) {
        case TILESET: return std::make_unique<TilesetChunk>(std::move(name), std::move(payload));
        case TILEMAP: return std::make_unique<TilemapChunk>(std::move(name), std::move(payload));
        case SPRITE: return std::make_unique<SpriteChunk>(std::move(name), std::move(payload));
        case FONT: return std::make_unique<FontChunk>(std::move(name), std::move(payload));
        case DATA: return std::make_unique<DataChunk>(std::move(name), std::move(payload));
        case AUDIO: return std::make_unique<AudioChunk>(std::move(name), std::move(payload));
        // Unreachable after the range check above; it keeps every path returning.
        default: return nullptr;
    }
}

void RomChunk::write(tools::ByteWriter& output) const {
    // Every check comes before the first byte is written, so a refused chunk leaves the output
    // untouched.
    if (chunkType < 0 || chunkType > 255) {
        throw Error("Chunk type " + std::to_string(chunkType) + " of chunk \"" + plat::printable(name) +
                    "\" does not fit a byte");
    }
    if (name.size() > 255) {
        throw Error("Chunk name \"" + plat::printable(name) + "\" is " + std::to_string(name.size()) +
                    " bytes long, at most 255 fit");
    }
    // The length is written as a signed 32-bit value, so 0x7FFFFFFF bytes is the most that read()
    // will accept back.
    if (data.size() > 0x7FFFFFFFu) {
        throw Error("Payload of chunk \"" + plat::printable(name) + "\" is too long for its length field");
    }
    output.u8(static_cast<std::uint32_t>(chunkType));
    output.u8(static_cast<std::uint32_t>(name.size()));
    output.string(name);
    output.i32(static_cast<std::int32_t>(data.size()));
    output.bytes(data);
}

}  // namespace vek::rom
