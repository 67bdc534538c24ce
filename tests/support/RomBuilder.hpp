#pragma once
// Writes small valid ROM images through RomChunk::write, for tests of every area that needs assets.
//   auto rom = support::RomBuilder().palette({0x000000, 0xFFFFFF}).data("words.txt", "a\nb").build();
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vek/rom/Rom.hpp"
#include "vek/rom/RomChunk.hpp"
#include "vek/tools/ByteReader.hpp"

namespace support {

class RomBuilder {
public:
    struct Cell {
        int index = 0;
        int flipX = 0;  // stored bytes: only 1 counts as set
        int flipY = 0;
        int rot90cw = 0;
    };
    struct Frame {
        std::int32_t durationMs = 100;
        vek::Bytes pixels;  // width * height indices
    };
    struct Animation {
        std::string name;
        std::uint32_t from = 0;
        std::uint32_t to = 0;
        int direction = 0;
    };

    // Colours as 0xRRGGBB, stored blue first.
    RomBuilder& palette(const std::vector<std::uint32_t>& rgb);
    RomBuilder& tileset(const std::string& name, int tileSize, const std::vector<vek::Bytes>& tiles);
    RomBuilder& tilemap(const std::string& name, int hTiles, int vTiles, const std::vector<Cell>& cells);
    // The tileset "font:" + name, then the font chunk.
    RomBuilder& font(const std::string& name, const std::string& charactersUtf8, int glyphSize,
                     const std::vector<vek::Bytes>& glyphs);
    RomBuilder& sprite(const std::string& name, int width, int height, const std::vector<Frame>& frames,
                       const std::vector<Animation>& animations = {});
    RomBuilder& data(const std::string& name, const std::string& bytes);
    RomBuilder& sound(const std::string& name, int channels, int rate, int bps, const vek::Bytes& samples);
    RomBuilder& chunk(const vek::rom::RomChunk& chunk);
    // Raw bytes after what is written so far (damaged images).
    RomBuilder& raw(const vek::Bytes& bytes);

    // Payload encoders, for tests that shape a chunk themselves.
    static vek::Bytes tilesetPayload(int tileSize, int tileHeight, std::int32_t count,
                                     const std::vector<vek::Bytes>& tiles);
    static vek::Bytes tilemapPayload(std::int32_t hTiles, std::int32_t vTiles, const std::vector<Cell>& cells);
    static vek::Bytes spritePayload(int width, int height, std::int32_t frameCount, const std::vector<Frame>& frames,
                                    const std::vector<Animation>& animations);
    static vek::Bytes soundPayload(int channels, int rate, int bps, const vek::Bytes& samples);

    vek::Bytes bytes() const;       // the ROM image
    vek::Bytes compressed() const;  // as "rom.bin" holds it
    std::shared_ptr<vek::rom::Rom> build() const;

private:
    std::vector<std::uint32_t> palette_;
    vek::Bytes chunks_;
};

}  // namespace support
