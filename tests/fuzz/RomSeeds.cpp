// Writes the fuzzer's seed corpus: small valid ROM images, plain and compressed, one per file.
#include <cstdio>
#include <string>
#include <vector>

#include "support/RomBuilder.hpp"
#include "support/SeedFiles.hpp"

using support::RomBuilder;
using vek::Bytes;

int main(int argc, char** argv) {
    // When no directory comes back, the program ends with 2 before anything is written; a failed
    // write ends it with 1, so the two codes tell the cases apart.
    const auto dir = support::seedDir(argc, argv);
    if (!dir) return 2;
    // Sixteen bytes, all 3, used twice as the tiles of the dungeon tileset.
    const Bytes tile4(16, 3);
    // Six builders, one seed image each; the first holds only a palette, the smallest image here.
    std::vector<RomBuilder> roms(6);
    roms[0].palette({0x000000});
    roms[1]
        .palette({0x000000, 0x101018, 0xFFFFFF})
        .tileset("dungeon", 4, {tile4, tile4})
        .tilemap("dungeon", 2, 2, {{1, 1, 0, 0}, {0, 0, 1, 0}, {2, 0, 0, 1}, {1, 2, 2, 2}});
    // Four glyph byte strings, one for each character of the four-character string.
    roms[2].palette({0, 0xE04040}).font("russian", "абв?", 2, {Bytes(4, 8), Bytes(4, 8), Bytes(4, 1), Bytes(4, 0)});
    roms[3]
        .palette({0, 0xF0C040})
        .sprite("knight", 2, 2, {{125, {0, 1, 2, 3}}, {250, {3, 2, 1, 0}}}, {{"idle", 0, 0, 0}, {"run", 0, 1, 2}});
    roms[4]
        .palette({0})
        .data("russian.txt", "слово\nдом\n")
        .data("quotes.txt", "")
        .sound("shot", 1, 8000, 8, {0x80, 0x7F, 0x00})
        .sound("step", 2, 22050, 16, {0, 0x80, 0xFF, 0x7F});
    // One image with every chunk kind the other seeds use except the tilemap, and a 24-bit sound.
    roms[5]
        .palette({0, 0xFFFFFF})
        .tileset("a", 2, {Bytes(4, 1)})
        .font("kernal", "AB", 1, {{1}, {2}})
        .sprite("vek_logo", 1, 1, {{100, {1}}})
        .data("d", "x")
        .sound("s", 1, 100, 24, {1, 2, 3});
    int written = 0;
    for (std::size_t i = 0; i < roms.size(); ++i) {
        // Each image is written twice, plain as seedN.rom and compressed as seedN.z, so twelve
        // files in all.
        const Bytes forms[] = {roms[i].bytes(), roms[i].compressed()};
        for (int c = 0; c < 2; ++c) {
            // A failing write stops the loop at once; the files already written stay.
            if (!support::writeSeed(*dir, "seed" + std::to_string(i) + (c ? ".z" : ".rom"), forms[c])) return 1;
            ++written;
        }
    }
    std::printf("%d seed ROMs written to %s\n", written, dir->c_str());
    return 0;
}
