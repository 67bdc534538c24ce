// What a ROM's chunks build is reckoned before it is built: a small image that declares millions of tiles,
// cells or frames is refused naming its chunk, without the memory it asks for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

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
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.what; }

}  // namespace

class TooLargeToBuild : public testing::TestWithParam<Shape> {};

// Each image holds every byte its counts need, so only the reckoning can refuse it; before the change
// each of them went on to build gigabytes.
TEST_P(TooLargeToBuild, IsRefusedBeforeItIsBuilt) {
    const Shape& s = GetParam();
    const Bytes image = s.image();
    const std::size_t spent = support::peakAllocation([&] {
        try {
            Rom::fromBytes(image);
            ADD_FAILURE() << "read";
        } catch (const vek::Error& e) {
            EXPECT_THAT(e.what(), HasSubstr("Out of the ROM's memory budget"));
            EXPECT_THAT(e.what(), HasSubstr(s.chunk));
            EXPECT_THAT(e.what(), HasSubstr("1073741824 allowed in all"));
        }
    });
    EXPECT_LT(spent, std::size_t{4} << 20) << "refused only after it was built";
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
              "sprite chunk \"s\""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(RomBudget, ChunksAddUpAndTheOneThatPassesTheBudgetIsNamed) {
    // Each map of 0 x 16384 builds its 16384 empty rows from 8 payload bytes.
    RomBuilder b = basePalette();
    b.tileset("t", 1, {{1}});
    const Bytes oneMap = RomBuilder::tilemapPayload(0, 16384, {});
    for (int i = 0; i < 8; ++i) b.chunk(RomChunk(2, "t", oneMap));
    const std::uint64_t each = RomBudget::footprint(2, oneMap);
    ASSERT_GT(each, 16384u * 24);

    EXPECT_NO_THROW(Rom::fromBytes(b.bytes(), false, each * 9));
    EXPECT_THAT([&] { Rom::fromBytes(b.bytes(), false, each * 7 + each / 2); },
                testing::ThrowsMessage<vek::Error>(HasSubstr(
                    "tile map chunk \"t\" would build " + std::to_string(each) + " bytes of objects, " +
                    std::to_string(each * 7 + RomBudget::footprint(1, RomBuilder::tilesetPayload(1, 1, 1, {{1}}))) +
                    " taken before it")));
}

// The reckoning follows what is really built: never less, and not wildly more (it counts the allocator's
// own rounding, which the counter of requested bytes does not see).
TEST(RomBudget, FootprintCoversWhatDecodingKeeps) {
    const struct {
        const char* what;
        int type;
        Bytes payload;
    } cases[] = {
        {"tiles", 1, RomBuilder::tilesetPayload(2, 2, 20000, std::vector<Bytes>(20000, Bytes(4, 1)))},
        {"cells", 2, RomBuilder::tilemapPayload(200, 100, std::vector<RomBuilder::Cell>(20000, {1}))},
        {"frames and animations", 3,
         RomBuilder::spritePayload(3, 3, 10000, std::vector<RomBuilder::Frame>(10000, {100, Bytes(9, 1)}),
                                   {{"a_rather_long_animation_name", 0, 1}, {"run", 1, 2}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RomBuilder b = basePalette();
        b.tileset("x", 2, {Bytes(4, 1)});
        b.chunk(RomChunk(c.type, "x", c.payload));
        const Bytes image = b.bytes();
        const std::size_t before = support::liveHeapBytes();
        const auto rom = Rom::fromBytes(image);
        const std::size_t kept = support::liveHeapBytes() - before;
        const std::uint64_t reckoned = RomBudget::footprint(c.type, c.payload);
        EXPECT_GE(reckoned, kept);
        EXPECT_LE(reckoned, kept * 5 / 2);
    }
}
