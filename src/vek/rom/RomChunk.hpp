#pragma once
// One named chunk of a ROM image: a type byte, a name and a payload that its subclass decodes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "vek/Error.hpp"
#include "vek/tools/ByteReader.hpp"
#include "vek/tools/ByteWriter.hpp"

namespace vek::rom {

class RomChunk {
public:
    static constexpr std::string_view kClassName = "vek.rom.RomChunk";

    // Chunk type values as stored in the file.
    static constexpr int TILESET = 1;
    static constexpr int TILEMAP = 2;
    static constexpr int SPRITE = 3;
    static constexpr int FONT = 4;
    static constexpr int DATA = 5;
    static constexpr int AUDIO = 6;

    RomChunk(int chunkType, std::string name, Bytes data);
    virtual ~RomChunk() = default;

    int chunkType;
    std::string name;  // UTF-8 bytes exactly as stored
    Bytes data;        // the payload

    // Reads one chunk at the reader's position. Unknown types come back as nullptr, their bytes
    // consumed and never copied. Throws vek::Error for a negative payload length and vek::EofError for a
    // header or payload cut short; the text names the chunk.
    static std::unique_ptr<RomChunk> read(tools::ByteReader& input);
    // Throws vek::Error, writing nothing, when the type or the name does not fit its byte.
    void write(tools::ByteWriter& output) const;
    // How many bytes write() puts out: type and name-length bytes, the name, a 32-bit length, the payload.
    std::size_t writtenSize() const { return 2 + name.size() + 4 + data.size(); }

    virtual std::string_view className() const { return kClassName; }

    // "tileset", "tile map", ... for messages; "unknown" for other types.
    static std::string_view kindName(int chunkType);
    // "tileset chunk \"dungeon\"", the name made printable (plat::printable).
    static std::string label(int chunkType, std::string_view name);
    // " in tileset chunk \"dungeon\"": appended to decoding errors.
    std::string where() const;

    friend bool operator==(const RomChunk& a, const RomChunk& b) {
        return a.chunkType == b.chunkType && a.name == b.name && a.data == b.data;
    }

protected:
    // Runs a decoder and adds the chunk's kind and name to any failure, keeping the error's class. Should
    // the tables read before it leave no room for the words, their refusal is the error instead.
    template <class F>
    auto decoding(F&& decode) const {
        try {
            return decode();
        } catch (const EofError& e) {
            throw EofError(e.what() + where());
        } catch (const Error& e) {
            throw Error(e.what() + where());
        }
    }
};

}  // namespace vek::rom
