/*
 * Reads ROM images through Rom::fromBytes and checks the objects it builds from them. An image
 * holds a magic, a palette of blue-green-red triples, then typed chunks that become tilesets, tile
 * maps, sprites, fonts, data blobs and sounds. Images come from RomBuilder, from raw chunk bytes
 * written by RomChunk, or from valid images that are cut short or given impossible sizes. The
 * tests pin the read-order rules: a tile map or font needs its tileset earlier in the image, a
 * repeated name replaces the earlier entry in its place, and unknown chunk types are skipped with
 * one trace line. Damaged images must throw vek::Error naming the fault and the chunk, and
 * compressed images must inflate to the same bytes.
 */
#include "vek/rom/Rom.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/RecordingFrameBuffer.hpp"
#include "support/RomBuilder.hpp"
#include "vek/Error.hpp"
#include "vek/Palette.hpp"
#include "vek/Trace.hpp"
#include "vek/audio/AudioData.hpp"
#include "vek/display/Sprite.hpp"
#include "vek/rom/RomChunk.hpp"
#include "vek/text/Font.hpp"
#include "vek/tiles/Tilemap.hpp"
#include "vek/tiles/Tileset.hpp"

using support::RomBuilder;
using vek::Bytes;
using vek::rom::Rom;
using vek::rom::RomChunk;
using testing::HasSubstr;

namespace {

// Builds a square tile of size * size bytes, all zero but the first, so tiles differ only by that
// byte; tile(2, 3) gives {3, 0, 0, 0}.
Bytes tile(int size, std::uint8_t first) {
    Bytes t(std::size_t(size * size), 0);
    t[0] = first;
    return t;
}

// Quiets the trace of skipped chunks and keeps what it said.
struct TraceCapture {
    std::vector<std::string> lines;
    // The lambda keeps this object's address, so every trace line lands in lines until the
    // destructor reinstalls the sink that setTraceSink returned here; the object must stay where
    // it was built.
    vek::TraceSink previous = vek::setTraceSink([this](const std::string& l) { lines.push_back(l); });
    ~TraceCapture() { vek::setTraceSink(previous); }
};

}  // namespace

TEST(Rom, MagicAndEmptyPaletteGiveAnEmptyRom) {
    // The five bytes are the magic and a palette count of 0, the smallest image that reads; no
    // chunks follow, so every table stays empty.
    const auto rom = Rom::fromBytes(Bytes{0x4D, 0x4F, 0x52, 0x56, 0});
    EXPECT_EQ(rom->palette->size(), 0);
    EXPECT_TRUE(rom->tilesets.empty() && rom->tilemaps.empty() && rom->sprites.empty() && rom->fonts.empty() &&
                rom->data.empty() && rom->audio.empty());
}

TEST(Rom, PaletteColoursAreStoredBlueGreenRed) {
    // Each colour takes three bytes in the order blue, green, red and gets alpha 0, so 0x10 0x20
    // 0x30 reads as r 0x30, g 0x20, b 0x10.
    const auto rom = Rom::fromBytes(Bytes{0x4D, 0x4F, 0x52, 0x56, 2, 0x10, 0x20, 0x30, 0xFF, 0xFF, 0xFF});
    ASSERT_EQ(rom->palette->size(), 2);
    const vek::Color32* c = rom->palette->get(0);
    EXPECT_EQ(c->b(), 0x10);
    EXPECT_EQ(c->g(), 0x20);
    EXPECT_EQ(c->r(), 0x30);
    EXPECT_EQ(c->a(), 0);
    EXPECT_EQ(rom->palette->get(1)->r(), 0xFF);
}

class FullRom : public testing::Test {
protected:
    // Built once per test by an immediately called lambda. Tile map cells are {index, flipX,
    // flipY, rot90cw}, with flag values other than 1 to test the exactly-1 rule; the second "run"
    // animation and the second "quotes.txt" chunk test replacement by name, and "empty" and
    // "nothing" test zero frames and a zero-length payload.
    RomBuilder builder = [] {
        RomBuilder b;
        b.palette({0x000000, 0x101018, 0xFFFFFF})
            .tileset("dungeon", 2, {tile(2, 1), tile(2, 2), tile(2, 3)})
            .tilemap("dungeon", 2, 1, {{1, 1, 2, 0}, {2, 2, 1, 1}})
            .font("zeta", "AБ", 2, {tile(2, 8), tile(2, 7)})
            .font("russian", "абв", 2, {tile(2, 8), tile(2, 8), tile(2, 8)})
            .sprite("knight", 2, 1, {{125, {1, 2}}, {250, {3, 4}}},
                    {{"run", 0, 1, 2}, {"idle", 0, 0, 0}, {"run", 1, 1, 1}})
            .sprite("empty", 3, 3, {})
            .data("quotes.txt", "first")
            .data("russian.txt", "слово\n")
            .data("quotes.txt", "second")
            .data("nothing", "")
            .sound("shot", 2, 22050, 16, {0x00, 0x80, 0xFF, 0x7F});
        return b;
    }();
};

TEST_F(FullRom, DecodesEveryKindOfChunk) {
    const auto rom = builder.build();
    ASSERT_EQ(rom->palette->size(), 3);

    const auto dungeon = rom->tilesets.get("dungeon");
    ASSERT_TRUE(dungeon);
    EXPECT_EQ(dungeon->tileSize, 2);
    ASSERT_EQ(dungeon->numTiles(), 3);
    // tile(2, 3) was written third, so get(2) checks that tiles keep their chunk order.
    EXPECT_EQ(dungeon->get(2)->indecies, tile(2, 3));

    // The tile map takes the tileset of its own name; only a flag byte of exactly 1 sets a flag.
    const auto map = rom->tilemaps.get("dungeon");
    ASSERT_TRUE(map);
    // The map shares the very tileset object stored under "dungeon"; the shared pointers are
    // compared by address.
    EXPECT_EQ(map->tileset, dungeon);
    EXPECT_EQ(map->hTiles, 2);
    EXPECT_EQ(map->vTiles, 1);
    const auto a = map->get(0, 0), b = map->get(1, 0);
    ASSERT_TRUE(a && b);
    // Cell {1, 1, 2, 0}: index 1, a flipX byte of 1 sets the flag, a flipY byte of 2 does not, and
    // rot90cw is 0.
    EXPECT_EQ(a->index, 1);
    EXPECT_TRUE(a->flipX);
    EXPECT_FALSE(a->flipY);  // stored as 2
    EXPECT_FALSE(a->rot90cw);
    // Cell {2, 2, 1, 1}: the flipX byte of 2 stays false while flipY and rot90cw bytes of 1 set
    // their flags.
    EXPECT_EQ(b->index, 2);
    EXPECT_FALSE(b->flipX);
    EXPECT_TRUE(b->flipY);
    EXPECT_TRUE(b->rot90cw);

    // A font takes the tileset "font:" + its name, which stays in the tilesets too.
    const auto russian = rom->fonts.get("russian");
    ASSERT_TRUE(russian);
    EXPECT_EQ(russian->characters, u"абв");
    EXPECT_EQ(russian->tileset, rom->tilesets.get("font:russian"));
    EXPECT_EQ(russian->firstTileIndex, 0);
    EXPECT_EQ(rom->fonts.begin()->first, "zeta");  // chunk order, not name order

    const auto knight = rom->sprites.get("knight");
    ASSERT_TRUE(knight);
    EXPECT_EQ(knight->name, "knight");
    EXPECT_EQ(knight->width, 2);
    EXPECT_EQ(knight->height, 1);
    ASSERT_EQ(knight->frames.size(), 2u);
    EXPECT_EQ(knight->frames[1].duration, 250);
    EXPECT_EQ(knight->frames[1].data, (Bytes{3, 4}));
    // Three animations were written under two names, so the map holds two.
    ASSERT_EQ(knight->animations.size(), 2u);
    const auto& run = *knight->animations.at("run");  // the later "run" replaced the first
    EXPECT_EQ(run.from, 1);
    EXPECT_EQ(run.to, 1);
    EXPECT_EQ(run.direction, 1);
    // A sprite written with no frames and no animations still reads, with both lists empty.
    const auto empty = rom->sprites.get("empty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->frames.empty());
    EXPECT_TRUE(empty->animations.empty());

    // A later data chunk of the same name wins and keeps the first one's place.
    EXPECT_EQ(rom->data.keys(), (std::vector<std::string>{"quotes.txt", "russian.txt", "nothing"}));
    EXPECT_EQ(*rom->data.find("quotes.txt"), (Bytes{'s', 'e', 'c', 'o', 'n', 'd'}));
    // A zero-length payload still makes an entry, found as an empty byte vector rather than
    // missing.
    ASSERT_TRUE(rom->data.find("nothing"));
    EXPECT_TRUE(rom->data.find("nothing")->empty());

    const auto shot = rom->audio.get("shot");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->name, "shot");
    EXPECT_EQ(shot->channels, 2);
    EXPECT_EQ(shot->rate, 22050);
    EXPECT_EQ(shot->bps, 16);
    // Four sample bytes over two channels of 16 bits make one frame; its channel 1 is 0xFF 0x7F,
    // little-endian 32767.
    EXPECT_EQ(shot->length, 1);
    EXPECT_EQ(shot->getSampleInt(1, 0), 32767);
}

TEST_F(FullRom, CompressedImageInflatesToTheSameRom) {
    // The second argument makes fromBytes inflate the image before reading it; the key lists check
    // that chunk order survives, with the font tilesets after "dungeon" in the order their fonts
    // were written.
    const auto rom = Rom::fromBytes(builder.compressed(), true);
    EXPECT_EQ(Rom::inflate(builder.compressed()), builder.bytes());
    EXPECT_EQ(rom->sprites.keys(), (std::vector<std::string>{"knight", "empty"}));
    EXPECT_EQ(rom->fonts.keys(), (std::vector<std::string>{"zeta", "russian"}));
    EXPECT_EQ(rom->tilesets.keys(), (std::vector<std::string>{"dungeon", "font:zeta", "font:russian"}));
}

TEST(Rom, MapsAndSpritesWithOneSideZeroAreReadAndDrawNothing) {
    // Zero sides read without error: the 0 x 3 and 3 x 0 maps are given no cells and the 0 x 4
    // sprite's frames are empty.
    const auto rom = RomBuilder()
                         .palette({0, 0xFFFFFF})
                         .tileset("tall", 2, {tile(2, 1)})
                         .tilemap("tall", 0, 3, {})
                         .tileset("wide", 2, {tile(2, 1)})
                         .tilemap("wide", 3, 0, {})
                         .sprite("flat", 0, 4, {{100, {}}, {200, {}}})
                         .build();
    const auto tall = rom->tilemaps.get("tall"), wide = rom->tilemaps.get("wide");
    ASSERT_TRUE(tall && wide);
    EXPECT_EQ(tall->hTiles, 0);
    EXPECT_EQ(tall->vTiles, 3);
    EXPECT_EQ(wide->hTiles, 3);
    EXPECT_EQ(wide->vTiles, 0);
    const auto flat = rom->sprites.get("flat");
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->width, 0);
    EXPECT_EQ(flat->height, 4);
    ASSERT_EQ(flat->frames.size(), 2u);
    EXPECT_EQ(flat->frames[1].duration, 200);

    // Rendering all three onto an 8 x 8 buffer must write no pixel at all.
    support::RecordingFrameBuffer fb(8, 8);
    tall->render(fb);
    wide->render(fb);
    vek::display::Sprite::drawSprite(fb, *flat, 0, 0, 8, 8);  // an area larger than the frame would tile it
    EXPECT_EQ(fb.countNonZero(), 0);
}

TEST(Rom, UnknownChunkTypesAreSkipped) {
    // Installed first so the skip's trace line can be counted and is kept off the output.
    TraceCapture trace;
    // Type 9 is not one of the six kinds; the chunk after it must still be read, so the reader has
    // to step over the unknown payload.
    const auto rom = RomBuilder().chunk(RomChunk(9, "future", {1, 2, 3})).data("after", "x").build();
    EXPECT_EQ(rom->data.keys(), std::vector<std::string>{"after"});
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_THAT(trace.lines[0], HasSubstr("unknown type"));
}

TEST(RomChunk, WriteThenReadGivesAnEqualChunkOfItsClass) {
    // Pairs each chunk type from 1 to 6 with the class name the reader gives it.
    const struct {
        int type;
        std::string_view className;
    } kinds[] = {{1, "vek.rom.TilesetChunk"}, {2, "vek.rom.TilemapChunk"}, {3, "vek.rom.SpriteChunk"},
                 {4, "vek.rom.FontChunk"},    {5, "vek.rom.DataChunk"},    {6, "vek.rom.AudioChunk"}};
    for (const auto& k : kinds) {
        // The Cyrillic name tests the length byte: 12 letters of two UTF-8 bytes each plus ':'
        // give 25.
        const RomChunk written(k.type, "шрифт:русский", {1, 2, 3});
        vek::tools::ByteWriter w;
        written.write(w);
        EXPECT_EQ(w.data()[1], std::string("шрифт:русский").size());  // the length counts UTF-8 bytes
        const Bytes b = w.take();
        vek::tools::ByteReader r(b);
        // read returns a pointer that is null for unrecognised types, so it is checked before
        // being dereferenced.
        const auto read = RomChunk::read(r);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, written);
        EXPECT_EQ(read->className(), k.className);
        // atEnd shows that read consumed exactly the bytes write produced, no more and no fewer.
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(RomChunk, ReadConsumesAChunkOfUnknownTypeAndWriteRefusesWhatDoesNotFit) {
    vek::tools::ByteWriter w;
    // Types 0 and 7 lie outside 1 to 6: read returns null for each but still consumes its header
    // and payload, so the second read starts on the second chunk and the reader ends at the end.
    RomChunk(0, "zero", {}).write(w);
    RomChunk(7, "seven", {9, 9}).write(w);
    const Bytes b = w.take();
    vek::tools::ByteReader r(b);
    EXPECT_EQ(RomChunk::read(r), nullptr);
    EXPECT_EQ(RomChunk::read(r), nullptr);
    EXPECT_TRUE(r.atEnd());

    vek::tools::ByteWriter out;
    // Name length and type are each one byte in the header, so a 256-byte name or type 256 cannot
    // be written and throws before anything reaches out.
    EXPECT_THROW(RomChunk(5, std::string(256, 'n'), {}).write(out), vek::Error);
    EXPECT_THROW(RomChunk(256, "big", {}).write(out), vek::Error);
    EXPECT_EQ(out.size(), 0u);  // nothing half-written
}

// Damaged images: each fails with a vek::Error whose text says what and where.
struct Damaged {
    // what names the case in output and in the generated test name; message lists substrings that
    // must all appear in the error text.
    const char* what;
    Bytes rom;
    std::vector<std::string> message;  // substrings
};

// Lets gtest print a failing case by its description instead of dumping the byte vector.
void PrintTo(const Damaged& d, std::ostream* os) { *os << d.what; }

class RomRejects : public testing::TestWithParam<Damaged> {};

TEST_P(RomRejects, WithAClearMessage) {
    try {
        // The result is discarded because only the throw matters; an exception of another type
        // escapes the catch and fails the test.
        Rom::fromBytes(GetParam().rom);
        FAIL() << "no error";
    } catch (const vek::Error& e) {
        for (const auto& part : GetParam().message) EXPECT_THAT(e.what(), HasSubstr(part));
    }
}

namespace {

// Encodes one chunk with a correct header, so payloads that are wrong on purpose still get past
// the header checks.
Bytes chunkBytes(int type, const std::string& name, const Bytes& payload) {
    vek::tools::ByteWriter w;
    RomChunk(type, name, payload).write(w);
    return w.take();
}

// Puts a valid magic and a two-colour palette before the chunks, which are appended unchanged, so
// each damaged case fails inside a chunk and not before.
Bytes withChunks(std::initializer_list<Bytes> chunks) {
    RomBuilder b;
    b.palette({0, 0xFFFFFF});
    for (const auto& c : chunks) b.raw(c);
    return b.bytes();
}

// A valid tileset "t" of one 2 x 2 tile; tilesetPayload takes tile size, tile height, tile count
// and the tiles.
const Bytes kTileset2 = chunkBytes(1, "t", RomBuilder::tilesetPayload(2, 2, 1, {tile(2, 1)}));

// Drops the last n bytes; n must not exceed the size, since size() - n would wrap.
Bytes cut(Bytes b, std::size_t n) {
    b.resize(b.size() - n);
    return b;
}

}  // namespace

// Each case damages one field: four 0xFF bytes read as length -1, little-endian; control and NUL
// bytes in names appear escaped as \x7f or \x00; a tile map placed before its tileset, or a font
// with no "font:" tileset, fails on lookup; sizes whose cell bytes exceed or wrap past the payload
// are refused, and so is a cell-less map of 2147483647 rows, unlike the 0 x 3 map above; cut()
// trims payloads so that counts promise more than remains.
INSTANTIATE_TEST_SUITE_P(
    Rom, RomRejects,
    testing::Values(
        Damaged{"bad magic", {'X', 'X', 'X', 'X', 0}, {"Invalid magic number"}},
        Damaged{"too short for a magic", {0x4D, 0x4F}, {"Invalid magic number"}},
        Damaged{"palette cut short", {0x4D, 0x4F, 0x52, 0x56, 2, 1, 2, 3, 4}, {"Unexpected end of data", "palette"}},
        Damaged{"chunk header cut short",
                cut(withChunks({chunkBytes(5, "words", {})}), 2),
                {"Unexpected end of data", "chunk header"}},
        Damaged{"negative payload length",
                withChunks({{5, 1, 'd', 0xFF, 0xFF, 0xFF, 0xFF}}),
                {"Invalid chunk length -1", "\"d\"", "type 5"}},
        Damaged{"payload past the end",
                cut(withChunks({chunkBytes(5, "words", {1, 2, 3})}), 1),
                {"Unexpected end of data", "\"words\"", "type 5", "declares 3"}},
        Damaged{"control bytes in a chunk name",
                withChunks({{5, 3, 'd', 0x7F, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}}),
                {"Invalid chunk length -1 for chunk \"d\\x7f\\x01\""}},
        Damaged{"NUL in the name of a decoded chunk",
                withChunks({chunkBytes(4, std::string("a\0b", 3), {'a'})}),
                {"No tileset \"font:a\\x00b\" before it in font chunk \"a\\x00b\""}},
        Damaged{"tile map before its tileset",
                withChunks({chunkBytes(2, "t", RomBuilder::tilemapPayload(1, 1, {{1}})), kTileset2}),
                {"No tileset \"t\"", "tile map chunk \"t\""}},
        Damaged{"font without its tileset",
                withChunks({kTileset2, chunkBytes(4, "t", {'a'})}),
                {"No tileset \"font:t\"", "font chunk \"t\""}},
        Damaged{"negative tile map size",
                withChunks({kTileset2, chunkBytes(2, "t", RomBuilder::tilemapPayload(-1, 4, {}))}),
                {"Invalid tile map size -1 x 4", "tile map chunk \"t\""}},
        Damaged{"tile map larger than its payload",
                withChunks({kTileset2, chunkBytes(2, "t", RomBuilder::tilemapPayload(100000, 100000, {{1}}))}),
                {"Tile map size 100000 x 100000", "tile map chunk \"t\""}},
        // 1718039348 * 2147418113 * 5 wraps to 4 in 64 bits: the one cell given would have passed.
        Damaged{"tile map whose cell bytes wrap",
                withChunks({kTileset2, chunkBytes(2, "t", RomBuilder::tilemapPayload(1718039348, 2147418113, {{1}}))}),
                {"Tile map size 1718039348 x 2147418113 needs", "tile map chunk \"t\""}},
        Damaged{"tile map whose cell bytes wrap, sides swapped",
                withChunks({kTileset2, chunkBytes(2, "t", RomBuilder::tilemapPayload(2147418113, 1718039348, {{1}}))}),
                {"Tile map size 2147418113 x 1718039348 needs", "tile map chunk \"t\""}},
        Damaged{"empty tile map of countless rows",
                withChunks({kTileset2, chunkBytes(2, "t", RomBuilder::tilemapPayload(0, 0x7FFFFFFF, {}))}),
                {"Tile map size 0 x 2147483647 is too large for a map without cells", "tile map chunk \"t\""}},
        Damaged{"tile count the payload cannot hold",
                withChunks({chunkBytes(1, "t", RomBuilder::tilesetPayload(16, 16, 0x7FFFFFFF, {tile(16, 1)}))}),
                {"Tile count 2147483647", "tileset chunk \"t\""}},
        Damaged{"tile of size 0",
                withChunks({chunkBytes(1, "t", RomBuilder::tilesetPayload(0, 0, 5, {}))}),
                {"Invalid tile size 0", "tileset chunk \"t\""}},
        Damaged{"tiles not square",
                withChunks({chunkBytes(1, "t", RomBuilder::tilesetPayload(2, 3, 1, {Bytes(6)}))}),
                {"Invalid data size for the tile (2 x 2 = 4 bytes expected)", "tileset chunk \"t\""}},
        Damaged{"tiles cut short",
                withChunks({chunkBytes(1, "t", cut(RomBuilder::tilesetPayload(2, 2, 1, {tile(2, 1)}), 1))}),
                {"Tile count 1", "tileset chunk \"t\""}},
        Damaged{"frame count the payload cannot hold",
                withChunks({chunkBytes(3, "s", RomBuilder::spritePayload(8, 8, 1000000, {{1, Bytes(64)}}, {}))}),
                {"Frame count 1000000", "sprite chunk \"s\""}},
        Damaged{"animation count the payload cannot hold",
                withChunks({chunkBytes(3, "s", cut(RomBuilder::spritePayload(1, 1, 0, {}, {{"idle"}}), 10))}),
                {"Animation count 1", "sprite chunk \"s\""}},
        Damaged{"animation name cut short",
                withChunks({chunkBytes(3, "s", cut(RomBuilder::spritePayload(1, 1, 0, {}, {{"a_long_name"}}), 7))}),
                {"Unexpected end of data", "sprite chunk \"s\""}},
        Damaged{"sound data past its payload",
                withChunks({chunkBytes(6, "shot", cut(RomBuilder::soundPayload(1, 8000, 8, Bytes(10)), 1))}),
                {"Unexpected end of data", "sound chunk \"shot\""}},
        Damaged{"sound header cut short",
                withChunks({chunkBytes(6, "shot", {1, 2})}),
                {"Unexpected end of data", "sound chunk \"shot\""}}),
    [](const testing::TestParamInfo<Damaged>& info) {
        // Test names must be identifiers, so every character that is not a letter or digit becomes
        // '_'; the cast to unsigned char keeps std::isalnum defined for bytes above 127.
        std::string n = info.param.what;
        for (auto& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST(Rom, InflateGrowsItsBufferForImagesThatCompressFarBeyondTheGuess) {
    // Squeezes about a thousandfold: the buffer doubles many times and must keep every byte in order.
    Bytes image(3'000'000);
    // i / 100000 makes 30 runs of 100000 equal bytes, values 0 to 29, which the next lines require
    // to deflate to under 1% of the size.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i / 100000);
    const Bytes packed = Rom::deflate(image);
    ASSERT_LT(packed.size() * 100, image.size());
    EXPECT_EQ(Rom::inflate(packed), image);
    // An empty image must also survive the round trip, the case where the inflated size is zero.
    EXPECT_EQ(Rom::inflate(Rom::deflate(Bytes{})), Bytes{});
}

TEST(Rom, DamagedCompressedImagesFail) {
    // Dropping the last 5 bytes damages the compressed stream, and the second image was never
    // compressed at all; both must fail with the same message.
    const Bytes image = RomBuilder().palette({0}).data("d", std::string(1000, 'x')).compressed();
    EXPECT_THAT([&] { Rom::fromBytes(cut(image, 5), true); },
                testing::ThrowsMessage<vek::Error>(HasSubstr("Invalid compressed ROM")));
    EXPECT_THAT([&] { Rom::fromBytes(RomBuilder().bytes(), true); },
                testing::ThrowsMessage<vek::Error>(HasSubstr("Invalid compressed ROM")));
}
