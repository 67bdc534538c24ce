#pragma once
// What a ROM holds, for people: a listing of its chunks and a contact sheet of its pictures. Both read
// the image as the game reads it, under the game's own heap limit, so they refuse exactly what the game
// refuses; then they decode one chunk at a time.
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace rompack {

// One line a chunk in stored order, duplicates and unknown types included: kind, name and payload
// size; then details (tile size and count, sprite size, frames and animations, font characters, sound
// format and length). Each line is written to `out` as it is made. vek::Error (or EofError) when the
// image is damaged or the game could not read it, and when `out` turns bad: the listing stops there.
void listRom(std::span<const std::uint8_t> image, std::ostream& out);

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
// vek::Error for an image as listRom refuses it, and for a sheet past those limits.
Picture contactSheet(std::span<const std::uint8_t> image, int scale);
// vek::Error when the file cannot be written.
void writePng(const Picture& picture, const std::string& path);

}  // namespace rompack
