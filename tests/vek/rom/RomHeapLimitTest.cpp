// What reading a ROM builds is held to a limit on the heap it takes beyond the image, counted in the
// allocator's real blocks: the allocation that would pass it is refused, naming the chunk being built,
// and an entry a later chunk replaces is freed before its replacement is built.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "plat/Heap.hpp"
#include "support/HeapPeak.hpp"
#include "support/RomBuilder.hpp"
#include "vek/Error.hpp"
#include "vek/Trace.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/rom/RomChunk.hpp"
#include "vek/tools/ByteWriter.hpp"

using support::RomBuilder;
using testing::HasSubstr;
using vek::Bytes;
using vek::rom::Rom;
using vek::rom::RomChunk;

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

RomBuilder basePalette() { return std::move(RomBuilder().palette({0, 0xFFFFFF})); }

std::vector<RomBuilder::Frame> frames(int count, int width, int height) {
    return std::vector<RomBuilder::Frame>(std::size_t(count),
                                          {100, Bytes(std::size_t(width) * std::size_t(height), 1)});
}

// One chunk of each kind, each building some megabytes from its payload.
RomBuilder& bigTileset(RomBuilder& b, const std::string& name) {
    return b.tileset(name, 2, std::vector<Bytes>(40000, Bytes(4, 1)));
}
RomBuilder& bigTilemap(RomBuilder& b) { return b.tilemap("m", 200, 200, std::vector<RomBuilder::Cell>(40000, {0})); }
RomBuilder& bigSprite(RomBuilder& b) { return b.sprite("s", 1, 1, frames(40000, 1, 1)); }
RomBuilder& bigFont(RomBuilder& b) { return b.font("f", std::string(1 << 20, 'a'), 1, {}); }
RomBuilder& bigData(RomBuilder& b) { return b.data("d", std::string(2 << 20, 'a')); }
RomBuilder& bigSound(RomBuilder& b) { return b.sound("a", 1, 8000, 8, Bytes(2 << 20, 1)); }

struct Kind {
    const char* what;
    std::function<RomBuilder&(RomBuilder&)> add;     // one large chunk, named as `chunk` says
    std::function<RomBuilder&(RomBuilder&)> before;  // what it needs before it, if anything
    const char* chunk;
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.what; }

const Kind kKinds[] = {
    {"tileset", [](RomBuilder& b) -> RomBuilder& { return bigTileset(b, "t"); }, {}, "tileset chunk \"t\""},
    {"tile_map", bigTilemap, [](RomBuilder& b) -> RomBuilder& { return b.tileset("m", 1, {{1}}); },
     "tile map chunk \"m\""},
    {"sprite", bigSprite, {}, "sprite chunk \"s\""},
    {"font", bigFont, [](RomBuilder& b) -> RomBuilder& { return b.tileset("font:f", 1, {{1}}); }, "font chunk \"f\""},
    {"data", bigData, {}, "data chunk \"d\""},
    {"sound", bigSound, {}, "sound chunk \"a\""},
};

// The heap reading takes at most, beyond what was live, and what it keeps.
struct Spent {
    std::size_t peak = 0;
    std::size_t kept = 0;
};

Spent reading(const Bytes& image, std::size_t budget = Rom::kBudgetBytes) {
    support::resetHeapPeak();
    const std::size_t before = support::liveHeapBytes();
    const support::HeapCap cap(budget);
    const std::shared_ptr<Rom> rom = Rom::fromBytes(image);
    return {support::peakHeapBytes() - before, support::liveHeapBytes() - before};
}

}  // namespace

class EachKind : public testing::TestWithParam<Kind> {
protected:
    Bytes imageOf(int copies) const {
        RomBuilder b = basePalette();
        if (GetParam().before) GetParam().before(b);
        for (int i = 0; i < copies; ++i) GetParam().add(b);
        return b.bytes();
    }
};

// Read with a third of the room its chunk needs, it is refused as it is built, in an error that names it,
// and never holds more than its limit allows.
TEST_P(EachKind, PastItsLimitIsRefusedNamingItsChunk) {
    const Bytes image = imageOf(1);
    const std::size_t needs = reading(image).peak;
    ASSERT_GT(needs, kMiB) << "the case builds too little to show anything";
    const std::size_t budget = needs / 3;
    support::resetHeapPeak();
    const std::size_t before = support::liveHeapBytes();
    EXPECT_THAT(
        [&] {
            const support::HeapCap cap(budget);
            Rom::fromBytes(image);
        },
        testing::ThrowsMessage<plat::heap::OutOfHeap>(
            testing::StrEq(std::string("Out of memory while building ") + GetParam().chunk)));
    // The message alone is made past the limit.
    EXPECT_LE(support::peakHeapBytes() - before, budget + 4096);
    EXPECT_EQ(support::liveHeapBytes(), before) << "what it built was not all freed";
}

// Six chunks of one kind and name, each replacing the one before: the entry is freed before its replacement
// is built and each chunk's copy of its payload goes once it is decoded, so six read in the room of one, and
// the ROM keeps one.
TEST_P(EachKind, ReplacedSixTimesReadsInTheRoomOfOne) {
    const Spent one = reading(imageOf(1));
    const Bytes six = imageOf(6);
    Spent spent;
    EXPECT_NO_THROW(spent = reading(six, one.peak + one.peak / 4));
    EXPECT_LE(spent.kept, one.kept + 4096);
}

INSTANTIATE_TEST_SUITE_P(Rom, EachKind, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.what); });

// A replaced tileset that a tile map or font still holds stays alive through it, and no longer.
TEST(RomHeapLimit, AReplacedTilesetLivesAsLongAsWhatHoldsIt) {
    RomBuilder one = basePalette();
    const Spent tileset = reading(bigTileset(one, "x").bytes());
    // Each tileset held by the map of its name, then the map replaced too: two tilesets at once at most.
    RomBuilder held = basePalette();
    for (int i = 0; i < 6; ++i) bigTileset(held, "x").tilemap("x", 1, 1, {{0}});
    bigTileset(held, "x");
    Spent spent;
    EXPECT_NO_THROW(spent = reading(held.bytes(), 2 * tileset.peak + tileset.peak / 4));
    // The last map holds the sixth tileset, the table the seventh.
    EXPECT_GT(spent.kept, tileset.kept * 3 / 2);
    EXPECT_LE(spent.kept, 2 * tileset.kept + 4096);
}

// A replaced tileset of many small tiles gives its pages back once, however many replacements follow.
TEST(RomHeapLimit, AReplacedEntryGivesItsPagesBackOnce) {
    RomBuilder b = basePalette();
    b.tileset("t", 1, std::vector<Bytes>(400000, Bytes{1})).data("after", "x").tileset("t", 1, {{1}});
    for (int i = 0; i < 100; ++i) b.data("d", "x");
    const Bytes image = b.bytes();
    plat::heap::giveBack();  // whatever was due before
    const std::size_t before = plat::heap::giveBacks();
    Rom::fromBytes(image);
    EXPECT_EQ(plat::heap::giveBacks(), before + 1);
}

// The limit is the counted heap itself: read with a little more than the peak it reaches, a ROM reads;
// with a little less, the allocation that would pass it is refused. A little: the peak of one read and the
// next differ by what the allocator held before, a few blocks.
TEST(RomHeapLimit, ReadsJustWithinItsPeakAndNotJustBelow) {
    RomBuilder b = basePalette();
    bigSprite(bigTileset(b, "t"));
    const Bytes image = b.bytes();
    const std::size_t peak = reading(image).peak;
    EXPECT_NO_THROW(reading(image, peak + peak / 32));
    EXPECT_THROW(reading(image, peak - peak / 32), plat::heap::OutOfHeap);
}

namespace {

// Quiets the trace and keeps what it said.
struct TraceCapture {
    std::vector<std::string> lines;
    vek::TraceSink previous = vek::setTraceSink([this](const std::string& l) { lines.push_back(l); });
    ~TraceCapture() { vek::setTraceSink(previous); }
};

}  // namespace

// Skipped chunks of unknown types are told of in one line, with their count and the first one's offset,
// whether the image then reads or is refused.
TEST(RomHeapLimit, SkippedChunksAreTracedOnce) {
    RomBuilder b = basePalette();  // 4 + 1 + 6 bytes before the first chunk
    for (int i = 0; i < 5000; ++i) b.chunk(RomChunk(9 + i % 200, "", {}));
    const Bytes good = RomBuilder(b).data("after", "x").bytes();
    const Bytes damaged = RomBuilder(b).raw({RomChunk::DATA, 1}).bytes();
    const struct {
        const Bytes& image;
        bool reads;
    } cases[] = {{good, true}, {damaged, false}};
    for (const auto& c : cases) {
        TraceCapture trace;
        if (c.reads) {
            EXPECT_EQ(Rom::fromBytes(c.image)->data.keys(), std::vector<std::string>{"after"});
        } else {
            EXPECT_THROW(Rom::fromBytes(c.image), vek::EofError);
        }
        EXPECT_THAT(trace.lines,
                    testing::ElementsAre(HasSubstr("Skipped 5000 ROM chunks of unknown type, the first at offset 11")));
    }
}
