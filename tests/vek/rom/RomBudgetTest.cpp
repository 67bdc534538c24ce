// What a ROM's chunks build is reckoned before it is built: a small image that declares millions of tiles,
// cells or frames is refused naming its chunk, without the memory it asks for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "QuoteBook.hpp"
#include "WordProvider.hpp"
#include "support/HeapPeak.hpp"
#include "support/RomBuilder.hpp"
#include "vek/Error.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/rom/RomBudget.hpp"
#include "vek/rom/RomChunk.hpp"
#include "vek/tools/ByteWriter.hpp"

using support::RomBuilder;
using testing::HasSubstr;
using vek::Bytes;
using vek::rom::Rom;
using vek::rom::RomBudget;
using vek::rom::RomChunk;

namespace {

Bytes le32(std::int32_t v) {
    vek::tools::ByteWriter w;
    w.i32(v);
    return w.take();
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A ROM image: the chunks of `before`, then one chunk whose payload is `head` and `fill` zero bytes,
// written in place so that a test of a large payload holds it only once.
Bytes imageWith(const RomBuilder& before, int type, const std::string& name, const Bytes& head, std::size_t fill) {
    Bytes image = before.bytes();
    image.reserve(image.size() + 6 + name.size() + head.size() + fill);
    image.push_back(static_cast<std::uint8_t>(type));
    image.push_back(static_cast<std::uint8_t>(name.size()));
    image.insert(image.end(), name.begin(), name.end());
    image = image + le32(static_cast<std::int32_t>(head.size() + fill)) + head;
    image.resize(image.size() + fill, 0);
    return image;
}

RomBuilder basePalette() { return std::move(RomBuilder().palette({0, 0xFFFFFF})); }

struct Shape {
    const char* what;
    std::function<Bytes()> image;  // made when the case runs: the images are large
    const char* chunk;             // how the message names the chunk
    const char* refusal = "Out of the ROM's memory budget";
    std::size_t allowed = std::size_t{4} << 20;  // the heap it may take before it is refused
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.what; }

}  // namespace

class TooLargeToBuild : public testing::TestWithParam<Shape> {};

// Each image holds every byte its counts need, so only the reckoning can refuse it, or is cut short
// only after them; before the change each of them went on to build gigabytes.
TEST_P(TooLargeToBuild, IsRefusedBeforeItIsBuilt) {
    const Shape& s = GetParam();
    const Bytes image = s.image();
    const std::size_t spent = support::peakAllocation([&] {
        try {
            Rom::fromBytes(image);
            ADD_FAILURE() << "read";
        } catch (const vek::Error& e) {
            EXPECT_THAT(e.what(), HasSubstr(s.refusal));
            EXPECT_THAT(e.what(), HasSubstr(s.chunk));
            if (std::string(s.refusal).starts_with("Out of")) {
                EXPECT_THAT(e.what(), HasSubstr("1073741824 allowed in all"));
            }
        }
    });
    EXPECT_LT(spent, s.allowed) << "refused only after it was built";
}

INSTANTIATE_TEST_SUITE_P(
    Rom, TooLargeToBuild,
    testing::Values(
        // 64 M one-pixel tiles: 64 MB of payload, some 7 GB of tiles.
        Shape{"one_pixel_tiles",
              [] {
                  return imageWith(basePalette(), 1, "t", Bytes{1, 1} + le32(64 << 20), 64 << 20);
              },
              "tileset chunk \"t\""},
        // 4096 x 4000 cells: 82 MB of payload, some 1.6 GB of cells.
        Shape{"tile_map_cells",
              [] {
                  return imageWith(std::move(basePalette().tileset("m", 1, {{1}})), 2, "m", le32(4096) + le32(4000),
                                   std::size_t{4096} * 4000 * 5);
              },
              "tile map chunk \"m\""},
        // 36 M frames of a 0 x 0 sprite: 144 MB of durations, some 1.15 GB of frames.
        Shape{"frames_of_an_empty_sprite",
              [] {
                  return imageWith(basePalette(), 3, "s", Bytes{0, 0} + le32(36 << 20), std::size_t{36 << 20} * 4 + 2);
              },
              "sprite chunk \"s\""},
        // The same frames, and the payload ends where the animation count should come.
        Shape{"frames_with_nothing_after_them",
              [] {
                  return imageWith(basePalette(), 3, "s", Bytes{0, 0} + le32(36 << 20), std::size_t{36 << 20} * 4);
              },
              "sprite chunk \"s\"", "Unexpected end of data",
              // the chunk's copy of its payload, and no frame
              (std::size_t{36 << 20} * 4) + (std::size_t{4} << 20)}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(RomBudget, ChunksAddUpAndTheOneThatPassesTheBudgetIsNamed) {
    // Each map of 0 x 16384 builds its 16384 empty rows from 8 payload bytes.
    RomBuilder b = basePalette();
    const Bytes oneMap = RomBuilder::tilemapPayload(0, 16384, {});
    for (int i = 0; i < 8; ++i) {
        const std::string name = "t" + std::to_string(i);
        b.tileset(name, 1, {{1}});
        b.chunk(RomChunk(2, name, oneMap));
    }
    const std::uint64_t last = RomBudget::footprint(2, oneMap) + RomBudget::chunkObject(2, 2, oneMap.size());
    ASSERT_GT(last, 16384u * 24);
    // The most taken at once is while the last map is built: with exactly that much it is read.
    const std::uint64_t peak = Rom::fromBytes(b.bytes())->budget.peak();
    ASSERT_GT(peak, 8 * last);
    EXPECT_NO_THROW(Rom::fromBytes(b.bytes(), false, peak));
    EXPECT_THAT([&] { Rom::fromBytes(b.bytes(), false, peak - 1); },
                testing::ThrowsMessage<vek::Error>(HasSubstr("tile map chunk \"t7\" would build " +
                                                             std::to_string(last) + " bytes of objects, " +
                                                             std::to_string(peak - last) + " taken before it")));
}

namespace {

// What one row of work keeps, and what it was charged for it at the end and at most at once.
struct Charged {
    std::shared_ptr<const void> kept;
    std::uint64_t spent = 0;
    std::uint64_t peak = 0;
};

// A row: its input, made before the heap is watched, and the work on it.
struct KeepRow {
    std::string what;
    std::function<Bytes()> input;
    std::function<Charged(const Bytes&)> run;
};

void PrintTo(const KeepRow& r, std::ostream* os) { *os << r.what; }

Charged readRom(const Bytes& image) {
    std::shared_ptr<const Rom> rom = Rom::fromBytes(image);
    return {rom, rom->budget.spent(), rom->budget.peak()};
}

// A row that reads the ROM image the builder makes.
KeepRow romRow(std::string what, std::function<RomBuilder()> build) {
    return {std::move(what), [build] { return build().bytes(); }, readRom};
}

std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
    } else {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
    }
    s += char(0x80 | (c & 0x3F));
    return s;
}

// 2000 chunks of each kind, all empty: what they keep is the tables' own record of them.
RomBuilder manySmallChunks() {
    RomBuilder b = basePalette();
    for (int i = 0; i < 2000; ++i) {
        const std::string n = "chunk number " + std::to_string(i);  // past a short string's room
        b.tileset(n, 1, {});
        b.tilemap(n, 0, 0, {});
        b.sprite(n, 0, 0, {});
        b.font(n, "", 1, {});
        b.data(n, "");
        b.sound(n, 1, 8000, 8, {});
    }
    return b;
}

// A tileset of 4000 tiles of 4 x 4.
RomBuilder& bigTileset(RomBuilder& b, const std::string& name) {
    return b.tileset(name, 4, std::vector<Bytes>(4000, Bytes(16, 1)));
}
RomBuilder bigTileset(RomBuilder&& b, const std::string& name) { return std::move(bigTileset(b, name)); }

// Words of 2 to 20 Cyrillic letters, one a line; a quote is ten of them on one line.
std::string russianLines(int count, char separator, int perLine) {
    static const char* const kLetters[] = {"а", "б", "в", "г", "д", "е", "ж", "з", "и", "к", "л", "м", "н"};
    std::string out;
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < 2 + i % 19; ++j) out += kLetters[(i * 7 + j) % 13];
        out += (i + 1) % perLine == 0 ? '\n' : separator;
    }
    return out;
}

// The game's start on a ROM with a large word list and many quotes: the image read, then the word source
// filled as the start fills it and the quotes split as the first room view splits them.
KeepRow startupRow() {
    return {"startup_with_a_large_word_list_and_many_quotes",
            [] {
                WordProvider::resetInstance();  // an earlier row's words go before the heap is watched
                return basePalette()
                    .data("russian.txt", russianLines(100000, '\n', 1))
                    .data("quotes.txt", russianLines(200000, ' ', 10))
                    .bytes();
            },
            [](const Bytes& image) {
                std::shared_ptr<Rom> rom = Rom::fromBytes(image);
                WordProvider::instance().initFrom(*rom);
                QuoteBook::of(*rom);
                return Charged{rom, rom->budget.spent(), rom->budget.peak()};
            }};
}

}  // namespace

class WhatDecodingKeeps : public testing::TestWithParam<KeepRow> {};

// What is charged covers what is really kept and what is held at the peak, never less, and is not wildly
// more: it counts the allocator's own rounding, which the counter of requested bytes does not see, and a
// sound's 16-bit copy, made at boot.
TEST_P(WhatDecodingKeeps, IsCoveredByTheCharge) {
    constexpr std::size_t kSlack = 16 << 10;  // the Rom object, names read before they are charged
    constexpr std::uint64_t kMultiple = 4;
    const KeepRow& row = GetParam();
    const Bytes input = row.input();
    support::resetHeapPeak();
    const std::size_t before = support::liveHeapBytes();
    const Charged charged = row.run(input);
    const std::size_t peak = support::peakHeapBytes() - before;
    const std::size_t kept = support::liveHeapBytes() - before;
    EXPECT_LE(kept, charged.spent + kSlack) << "kept more than it was charged";
    EXPECT_LE(peak, charged.peak + kSlack) << "held more at once than it was charged";
    EXPECT_LE(charged.spent, kMultiple * kept) << "charged for far more than it kept";
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, WhatDecodingKeeps,
    testing::Values(romRow("tiles", [] { return bigTileset(basePalette(), "x"); }),
                    romRow("cells",
                           [] {
                               return std::move(basePalette()
                                                    .tileset("x", 2, {Bytes(4, 1)})
                                                    .tilemap("x", 200, 100, std::vector<RomBuilder::Cell>(20000, {1})));
                           }),
                    romRow("frames_and_animations",
                           [] {
                               return std::move(basePalette().sprite(
                                   "x", 3, 3, std::vector<RomBuilder::Frame>(10000, {100, Bytes(9, 1)}),
                                   {{"a_rather_long_animation_name", 0, 1}, {"run", 1, 2}}));
                           }),
                    // The chunk's copy of its payload is as large as the frames, and lives while they are built.
                    romRow("large_frames",
                           [] {
                               return std::move(basePalette().sprite(
                                   "x", 255, 255, std::vector<RomBuilder::Frame>(16, {100, Bytes(255 * 255, 1)})));
                           }),
                    romRow("font_of_many_characters",
                           [] {
                               std::string characters;
                               for (char32_t c = 0x400; c < 0x400 + 20000; ++c) characters += utf8(c);
                               return std::move(basePalette().font("x", characters, 1, {}));
                           }),
                    romRow("data", [] { return std::move(basePalette().data("x", std::string(1 << 20, 'a'))); }),
                    romRow("sound", [] { return std::move(basePalette().sound("x", 1, 8000, 8, Bytes(1 << 20, 0))); }),
                    romRow("many_small_chunks", manySmallChunks),
                    // Each map keeps a colour map of its own, larger than the rest of it.
                    romRow("empty_tilesets_and_tile_maps",
                           [] {
                               RomBuilder b = basePalette();
                               for (int i = 0; i < 5000; ++i)
                                   b.tileset("t" + std::to_string(i), 1, {}).tilemap("t" + std::to_string(i), 0, 0, {});
                               return b;
                           }),
                    // Twelve of one tile map: only the last is kept.
                    romRow("a_replaced_tile_map",
                           [] {
                               RomBuilder b = basePalette();
                               b.tileset("x", 1, {{1}});
                               for (int i = 0; i < 12; ++i)
                                   b.tilemap("x", 200, 100, std::vector<RomBuilder::Cell>(20000, {0}));
                               return b;
                           }),
                    // Each tileset replaced while the tile map of its name holds it, then the map too: the two tilesets
                    // live at once until the map lets the old one go.
                    romRow("a_replaced_tileset_held_by_its_tile_map",
                           [] {
                               RomBuilder b = basePalette();
                               for (int i = 0; i < 8; ++i) bigTileset(b, "x").tilemap("x", 1, 1, {{0}});
                               return bigTileset(b, "x");
                           }),
                    romRow("a_replaced_tileset_held_by_its_font",
                           [] {
                               RomBuilder b = basePalette();
                               for (int i = 0; i < 8; ++i)
                                   bigTileset(b, "font:x").chunk(RomChunk(RomChunk::FONT, "x", {'a'}));
                               return b;
                           }),
                    startupRow()),
    [](const auto& info) { return info.param.what; });
