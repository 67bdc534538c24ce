// The packer, --list and --sheet decide on a ROM as the game's start decides, by running it: the room it
// has, the files it reads, what it asks of a ROM by name, and what its boot refuses of a sound.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "GameStart.hpp"
#include "NeedsKit.hpp"
#include "RomNeeds.hpp"
#include "WordProvider.hpp"
#include "plat/Heap.hpp"
#include "rompack/PackError.hpp"
#include "rompack/Packer.hpp"
#include "rompack/RomListing.hpp"
#include "rompack/ToolPlatform.hpp"
#include "support/FreshDir.hpp"
#include "support/RomBuilder.hpp"
#include "vek/Error.hpp"
#include "vek/rom/Rom.hpp"

namespace {

const char* kPalette = "0 . 000000\n1 k 101018\n2 # ffffff\n";

class Start : public testing::Test {
protected:
    void write(const std::string& name, const std::string& bytes) const { fresh_.write(name, bytes); }
    void write(const std::string& name, std::span<const std::uint8_t> bytes) const {
        fresh_.write(name, std::string(bytes.begin(), bytes.end()));
    }
    std::string path(const std::string& name) const { return fresh_.path(name); }
    // The tool's exit code, and what it wrote to its output and error in `said`.
    int tool(const std::string& args, std::string& said) const {
        const std::string out = path("tool.out");
        const int status =
            std::system(("'" + std::string(ROMPACK_BINARY) + "' " + args + " > '" + out + "' 2>&1").c_str());
        said = fresh_.text("tool.out");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The refusal of a pack into "rom.bin", or "" when it packs; `line` gets the manifest line it names.
    std::string refusal(std::uint64_t budget = vek::rom::Rom::kBudgetBytes, std::optional<int>* line = nullptr) const {
        try {
            rompack::Packer(path("manifest"), budget).pack(path("rom.bin"));
            return "";
        } catch (const rompack::PackError& e) {
            EXPECT_EQ(e.file, path("manifest"));
            if (line)
                *line = e.line;
            else
                EXPECT_EQ(e.line, std::nullopt) << e.what();
            return e.what();
        }
    }
    support::FreshDir fresh_{"rompack_start"};
};

std::string listOf(const std::string& file) {
    std::ostringstream out;
    rompack::listRom(file, out);
    return out.str();
}

// The game's boot on the file as far as its words, within `budget`: whether it got there.
bool gameStarts(const std::string& file, std::size_t budget) {
    try {
        const rompack::ToolPlatform platform;
        GameStart::start(file, budget);
        return true;
    } catch (const vek::Error&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The packer's start is the game's on the file the packer wrote, so it has the room the game has: the
// least budget in which the game starts on that file is the packer's too, to within a few kilobytes of
// what the test's own calls hold, for an image of 800 KB.
TEST_F(Start, PackerHasTheRoomTheGame) {
    std::string words;
    for (int i = 0; i < 100000; ++i) words += "abcdefg\n";
    write("w.txt", words);
    write("palette.txt", kPalette);
    write("manifest", needs_kit::withNeeds(fresh_, "palette palette.txt\ndata russian.txt w.txt\n"));
    rompack::Packer(path("manifest")).pack(path("packed.bin"));
    std::size_t fails = 0, starts = std::size_t{32} << 20;
    ASSERT_TRUE(gameStarts(path("packed.bin"), starts));
    while (starts - fails > 1) {
        const std::size_t mid = fails + (starts - fails) / 2;
        (gameStarts(path("packed.bin"), mid) ? starts : fails) = mid;
    }
    const std::size_t slack = std::size_t{8} << 10;
    EXPECT_EQ(refusal(starts + slack), "");
    EXPECT_THAT(refusal(starts - slack),
                testing::HasSubstr("the game could not start on the packed ROM: Out of memory while building the "
                                   "word list"));
}

// What a game cannot be played without is refused as the game says it when it asks: each asset of the
// kit's own list left out in turn (the font's glyph tileset aside: the font's line refuses that), then a
// word list and quotes of no words, at their lines.
TEST_F(Start, WhatTheGameRefusesIsRefusedInItsWords) {
    write("palette.txt", kPalette);
    for (const needs_kit::Need& need : needs_kit::needs()) {
        if (std::string_view(need.name) == "font:russian") continue;
        SCOPED_TRACE(need.name);
        write("manifest", needs_kit::withNeeds(fresh_, "palette palette.txt\n", {need.name}));
        EXPECT_EQ(refusal(), path("manifest") + ": the game could not start on the packed ROM: No " + need.kind +
                                 " \"" + need.name + "\" in the ROM");
    }
    const struct {
        const char* name;
        const char* text;
        const char* says;
    } empty[] = {
        {"russian.txt", "", "WordProvider: the word list is empty"},
        {"quotes.txt", "\n\n", "The data \"quotes.txt\" holds no words"},
    };
    for (const auto& c : empty) {
        SCOPED_TRACE(c.name);
        write("t.txt", c.text);
        write("manifest",
              needs_kit::withNeeds(fresh_, "palette palette.txt\n\ndata " + std::string(c.name) + " t.txt\n"));
        std::optional<int> line;
        EXPECT_EQ(refusal(vek::rom::Rom::kBudgetBytes, &line),
                  path("manifest") + ":3: the game could not start on the packed ROM: " + c.says);
        EXPECT_EQ(line, 3);
    }
}

// The shapes the game relies on are checked on every pack, against the font the game draws with,
// whatever a manifest line asks: each refusal names the line of the chunk at fault.
TEST_F(Start, WhatTheGameCannotShowIsRefused) {
    std::string lowerCase = "size 8\n";
    for (const char* letter : {"U+0020", "а", "б", "в", "г", "ж"}) {
        lowerCase += std::string("glyph ") + letter + "\n";
        for (int row = 0; row < 8; ++row) lowerCase += "........\n";
    }
    std::string small = "size 8\ntile 0\n", one = "size 16\ntile 0\n";
    for (int row = 0; row < 8; ++row) small += "kkkkkkkk\n";
    for (int row = 0; row < 16; ++row) one += std::string(16, 'k') + "\n";
    small += "tile 1..39 = 0\n";
    write("palette.txt", kPalette);
    write("small.txt", small);
    write("one.txt", one);
    write("lower.txt", lowerCase);
    const std::string font = "tileset font:russian needs/glyphs.txt\nfont russian needs/glyphs.txt\n";
    const struct {
        const char* what;
        std::string lines;  // after the palette
        std::string text;   // t.txt
        int line;
        std::string says;
    } cases[] = {
        {"dungeon of 8 px tiles", "tileset dungeon small.txt\n", "", 2,
         "The tileset \"dungeon\" has tiles of 8 px a side, and the rooms lay out tiles of 16"},
        {"dungeon of one tile", "tileset dungeon one.txt\n", "", 2,
         "The tileset \"dungeon\" has 1 tiles, and the rooms draw tiles up to 39"},
        {"game font of lower-case letters", "tileset font:russian lower.txt\nfont russian lower.txt\n", "", 3,
         "The font \"russian\" has no glyph for 'В', which the game's text \"В игре не задействована мышь.\" "
         "draws"},
        {"quote of an emoji, checked on no line", font + "data quotes.txt t.txt\n", "аб 😀", 3,
         "The font \"russian\" has no glyph for U+D83D, which the quote at line 1 of the data \"quotes.txt\" "
         "draws"},
        {"word the font lacks, checked against another font", font + "data russian.txt t.txt\n", "аб\nжж😀", 3,
         "The font \"russian\" has no glyph for U+D83D, which the word at line 2 of the data \"russian.txt\" "
         "draws"},
        {"empty word", font + "data russian.txt t.txt\n", "аб\n\nвг", 4,
         "The word at line 2 of the data \"russian.txt\" is empty, and the boss's lock, drawn from every word, "
         "could be one that no typing matches"},
        {"list of one empty line", font + "data russian.txt t.txt\n", "\n\n", 4,
         "The word at line 1 of the data \"russian.txt\" is empty"},
        {"capital word", font + "data russian.txt t.txt\n", "аб\nКот", 4,
         "The word \"Кот\" at line 2 of the data \"russian.txt\" is not lower case, and the boss's lock, drawn "
         "from every word, is matched against the typed line, which is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("t.txt", c.text);
        write("manifest", needs_kit::withNeeds(fresh_, "palette palette.txt\n" + c.lines));
        std::optional<int> line;
        EXPECT_THAT(refusal(vek::rom::Rom::kBudgetBytes, &line),
                    testing::StartsWith(path("manifest") + ":" + std::to_string(c.line) +
                                        ": the game could not start on the packed ROM: " + c.says));
        EXPECT_EQ(line, c.line);
    }
}

// What the game plays without packs, and is told, in the game's table's order: the splash, the hearts and
// the map's icons, and every sound.
TEST_F(Start, WhatTheGameGoesWithoutIsTold) {
    write("palette.txt", kPalette);
    write("manifest", needs_kit::withNeeds(fresh_, "palette palette.txt\n"));
    rompack::Packer packer(path("manifest"));
    ASSERT_NO_THROW(packer.pack(path("rom.bin")));
    std::vector<std::string> lacking;
    for (const char* sprite :
         {"vek_logo", "ui_live", "map_room", "map_enter", "map_player", "map_lock", "map_question"})
        lacking.push_back("No sprite \"" + std::string(sprite) + "\" in the ROM");
    for (const char* sound : {"shot", "hurt", "hit", "collect", "key", "died", "puff", "step", "unlock"})
        lacking.push_back("No sound \"" + std::string(sound) + "\" in the ROM");
    EXPECT_EQ(packer.lacking(), lacking);

    std::string said;
    EXPECT_EQ(tool("'" + path("manifest") + "' '" + path("rom.bin") + "'", said), 0) << said;
    EXPECT_THAT(said, testing::HasSubstr("rompack: warning: No sprite \"map_room\" in the ROM: the game goes "
                                         "without it\n"));
}

// A sound the game's boot refuses is refused by --list and --sheet, in the words the game's box shows.
TEST_F(Start, ListingRefusesWhatTheBootRefuses) {
    const struct {
        int channels;
        int rate;
        const char* says;
    } cases[] = {
        {1, 0, "Cannot load the sound: Invalid sample rate 0.000000 in sound chunk \"s\""},
        {200, 8000, "Only mono and stereo are supported in sound chunk \"s\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        write("rom.bin", support::RomBuilder()
                             .palette({0, 0xFFFFFF})
                             .sound("s", c.channels, c.rate, 8, vek::Bytes(400, 0))
                             .compressed());
        EXPECT_THAT([&] { listOf(path("rom.bin")); }, testing::ThrowsMessage<vek::Error>(testing::StrEq(c.says)));
        EXPECT_THAT([&] { rompack::contactSheet(path("rom.bin"), 3); },
                    testing::ThrowsMessage<vek::Error>(testing::StrEq(c.says)));
        std::string said;
        // The tools name the file they refuse; the listing has gone out as far as the game read.
        EXPECT_EQ(tool("--list '" + path("rom.bin") + "'", said), 1);
        EXPECT_THAT(said, testing::StartsWith("palette 2 colours\n"));
        EXPECT_THAT(said, testing::EndsWith("\nrompack: " + path("rom.bin") + ": " + c.says + "\n"));
        EXPECT_EQ(tool("--sheet '" + path("rom.bin") + "' '" + path("sheet.png") + "'", said), 1);
        EXPECT_EQ(said, "rompack: " + path("rom.bin") + ": " + c.says + "\n");
    }
}

// The image as one zlib stream of at least `bytes`: empty stored blocks, then the image deflated, as a
// writer that flushes often might make it.
void writeLongStream(const std::string& path, std::span<const std::uint8_t> image, std::uint64_t bytes) {
    z_stream zs{};
    ASSERT_EQ(deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string data(deflateBound(&zs, static_cast<uLong>(image.size())), '\0');
    zs.next_in = const_cast<Bytef*>(image.data());
    zs.avail_in = static_cast<uInt>(image.size());
    zs.next_out = reinterpret_cast<Bytef*>(data.data());
    zs.avail_out = static_cast<uInt>(data.size());
    ASSERT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    data.resize(zs.total_out);
    deflateEnd(&zs);
    const uLong sum = adler32(adler32(0, nullptr, 0), image.data(), static_cast<uInt>(image.size()));
    for (int shift = 24; shift >= 0; shift -= 8) data += static_cast<char>((sum >> shift) & 0xFF);
    // A block that is not the last, stored, of no bytes: its header in the first byte, then LEN and NLEN.
    std::string run;
    for (int i = 0; i < (1 << 20) / 5; ++i) run += std::string("\x00\x00\x00\xff\xff", 5);
    std::ofstream out(path, std::ios::binary);
    out.write("\x78\xda", 2);
    for (std::uint64_t written = 2; written + data.size() < bytes; written += run.size())
        out.write(run.data(), static_cast<std::streamsize>(run.size()));
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    ASSERT_TRUE(out.good());
}

// The tools read a file as the game reads rom.bin, up to its limit and piece by piece: the default ROM
// written as a stream of 257 MiB, past the 256 MiB an image may hold, is listed and drawn as the default.
TEST_F(Start, ToolsReadTheFilesTheGameReads) {
    const char* buildDir = std::getenv("VEK_BINARY_DIR");
    const std::string rom = std::string(buildDir ? buildDir : ".") + "/rom.bin";
    std::ifstream in(rom, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(file.empty()) << rom;
    const vek::rom::InflatedImage image =
        vek::rom::Rom::inflate(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    const std::uint64_t size = (std::uint64_t{256} << 20) + (std::uint64_t{1} << 20);
    writeLongStream(path("long.bin"), image, size);
    ASSERT_GE(std::filesystem::file_size(path("long.bin")), size);

    std::string listed, expected;
    ASSERT_EQ(tool("--list '" + rom + "'", expected), 0) << expected;
    EXPECT_EQ(tool("--list '" + path("long.bin") + "'", listed), 0);
    EXPECT_EQ(listed, expected);
    std::string said;
    ASSERT_EQ(tool("--sheet '" + rom + "' '" + path("default.png") + "'", said), 0) << said;
    EXPECT_EQ(tool("--sheet '" + path("long.bin") + "' '" + path("long.png") + "'", said), 0) << said;
    EXPECT_EQ(fresh_.text("long.png"), fresh_.text("default.png"));
}

// The start makes the ROM's sounds as the game's boot makes them, the platform's 16-bit copy of each
// included, and they stay while the words are built: a ROM's 1 MiB of 8-bit samples, in two sounds, take
// 2 MiB more, which is the most the start needs, and are refused, named as the boot names it, where that is
// not there.
TEST_F(Start, TheSoundsAreMadeAsTheBootMakesThem) {
    constexpr std::size_t kFrames = std::size_t{1} << 20;
    write("rom.bin", support::RomBuilder()
                         .palette({0, 0xFFFFFF})
                         .sound("s", 1, 8000, 8, vek::Bytes(kFrames / 2, 0))
                         .sound("t", 1, 8000, 8, vek::Bytes(kFrames / 2, 0))
                         .compressed());
    const rompack::ToolPlatform platform;
    std::size_t withRom = 0, withSounds = 0;
    {
        const GameStart::Read read = GameStart::readFile(path("rom.bin"), std::size_t{16} << 20);
        withRom = plat::heap::live();
    }
    {
        const GameStart::Started started = GameStart::start(path("rom.bin"), std::size_t{16} << 20);
        ASSERT_EQ(started.sounds.size(), 2u);
        withSounds = plat::heap::live();
    }
    EXPECT_GE(withSounds - withRom, 2 * kFrames);
    // The least room the start needs is the sounds': just under it, they are what is refused.
    std::size_t fails = 0, starts = std::size_t{16} << 20;
    while (starts - fails > 1) {
        const std::size_t mid = fails + (starts - fails) / 2;
        (gameStarts(path("rom.bin"), mid) ? starts : fails) = mid;
    }
    EXPECT_THAT([&] { GameStart::start(path("rom.bin"), fails); },
                testing::ThrowsMessage<std::bad_alloc>(testing::StrEq("Out of memory while building the audio cache")));
}
}  // namespace
