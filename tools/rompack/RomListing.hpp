#pragma once
// What a ROM file holds, for people: a listing of its chunks and a contact sheet of its pictures. Both
// start on the file as the game's boot does (GameStart::start: its file reader, its heap limit, the image
// freed once read, its boot's checks of the sounds, its words), so they refuse what the game refuses at
// boot, in its words. The listing is made as the game reads each chunk; the sheet, which is sized before
// it is drawn, reads the file again once the boot is let go, and decodes one chunk at a time.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "rompack/SourceText.hpp"

namespace rompack {

// One line a chunk in stored order, duplicates and unknown types included: kind, name and payload
// size; then details (tile size and count, sprite size, frames and animations, font characters, sound
// format and length). Each line is written to `out` whole as the game reads its chunk, from what the game
// built of it. vek::Error (or EofError) when the file is damaged or the game
// could not boot on it, and when `out` turns bad: the listing stops there, after the lines of the chunks
// read; plat::heap::OutOfHeap when it ran out of room, naming the chunk being built.
void listRom(const std::filesystem::path& file, std::ostream& out);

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
// What listRom refuses is refused here too, and a sheet past those limits (vek::Error). `opened`, when
// given, gets what the file read is.
Picture contactSheet(const std::filesystem::path& file, int scale, FileIdentity* opened = nullptr);
// vek::Error when the file cannot be written.
void writePng(const Picture& picture, const std::string& path);

}  // namespace rompack
