#pragma once
// What a ROM holds, for people: a listing of its chunks and a contact sheet of its pictures.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "vek/rom/RomChunk.hpp"

namespace rompack {

// The image taken apart in stored order, duplicates and unknown types included.
struct RomView {
    std::vector<std::uint32_t> palette;  // 0xRRGGBB
    std::vector<std::unique_ptr<vek::rom::RomChunk>> chunks;
    std::vector<int> unknownTypes;  // chunk types the reader skipped
};

// vek::Error (or EofError) when the image is damaged.
RomView readImage(std::span<const std::uint8_t> image);

// One line a chunk: kind, name and payload size; then details (tile size and count, sprite size,
// frames and animations, font characters, sound format and length).
std::string listRom(const RomView& rom);

// Every tileset, sprite frame and font glyph, labelled, on the clear colour, scaled: RGB rows.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB
};
// The sheet's limits, at its scale: far beyond the default ROM's sheet, and small enough to draw
// without gigabytes. A larger sheet is refused with its size, before anything is drawn.
constexpr std::uint64_t kMaxSheetSide = 16384;
constexpr std::uint64_t kMaxSheetPixels = std::uint64_t{32} << 20;
// vek::Error for a sheet past those limits.
Picture contactSheet(const RomView& rom, int scale);
// vek::Error when the file cannot be written.
void writePng(const Picture& picture, const std::string& path);

}  // namespace rompack
