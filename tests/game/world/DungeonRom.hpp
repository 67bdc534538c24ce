#pragma once
// A small ROM with everything a room reads by name, a kernel booted on it with one plain scene
// standing in for the game, and both random sources seeded.
#include <memory>
#include <string>

#include "Room.hpp"
#include "WordProvider.hpp"
#include "support/RomBuilder.hpp"
#include "support/TestBios.hpp"
#include "vek/Scene.hpp"
#include "vek/Trace.hpp"
#include "vek/tools/RNG.hpp"

namespace dungeon_test {

inline std::shared_ptr<vek::rom::Rom> dungeonRom(const std::string& quotes) {
    support::RomBuilder b = support::testRom();
    b.palette({0x000000, 0x101018, 0x2a2a3a, 0x4a4a5e, 0x7a7a8c, 0xe04040, 0xa0b0c8, 0xf0c040, 0xffffff});
    std::vector<vek::Bytes> tiles;
    for (int i = 0; i < 40; ++i) tiles.push_back(vek::Bytes(16 * 16, static_cast<std::uint8_t>(i % 9)));
    b.tileset("dungeon", 16, tiles);
    using F = support::RomBuilder::Frame;
    using A = support::RomBuilder::Animation;
    const std::vector<A> anims = {{"idle", 0, 0, 0}, {"shot", 1, 1, 0}, {"run", 1, 1, 0}};
    for (const char* name :
         {"skeleton_side", "skeleton_back", "skeleton_front", "knight_side", "knight_back", "knight_front"})
        b.sprite(name, 16, 16, {F{100, vek::Bytes(256, 3)}, F{100, vek::Bytes(256, 4)}}, anims);
    b.sprite("mega_skelet", 32, 32, {F{100, vek::Bytes(32 * 32, 2)}});
    b.sprite("items_coin", 8, 8, {F{100, vek::Bytes(64, 7)}});
    b.sprite("items_key", 8, 8, {F{100, vek::Bytes(64, 7)}, F{100, vek::Bytes(64, 8)}});
    b.data("quotes.txt", quotes);
    return b.build();
}

// Ten letters a word, so one typed word kills a skeleton of 10 points.
inline const std::string kQuotes = "aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee ffffffffff";

// Rooms linked by hand, outside a world: their links are cycles, cut when the test ends.
struct Rooms {
    std::vector<std::shared_ptr<Room>> all;
    std::shared_ptr<Room> make() { return all.emplace_back(std::make_shared<Room>()); }
    ~Rooms() {
        for (const auto& r : all) {
            for (auto& [dir, n] : r->connected) n = nullptr;
            r->bossRoom = nullptr;
        }
    }
};

struct Dungeon {
    std::shared_ptr<vek::Scene> scene;
    support::TestKernel kernel;
    std::vector<std::string> traces;
    vek::TraceSink savedSink;
    vek::tools::RNG::Source savedRnd;

    explicit Dungeon(std::shared_ptr<vek::Scene> game = std::make_shared<vek::Scene>(),
                     const std::string& quotes = kQuotes, std::uint64_t seed = 7)
        : scene(std::move(game)) {
        savedSink = vek::setTraceSink([this](const std::string& line) { traces.push_back(line); });
        savedRnd = vek::tools::RNG::rnd;
        vek::tools::RNG::rnd = {};
        vek::tools::RNG::setPlatformSource({});
        vek::tools::RNG::seed(seed);
        WordProvider::resetInstance();
        const std::string words = "замок\nключ";
        WordProvider::instance().init(std::span(reinterpret_cast<const std::uint8_t*>(words.data()), words.size()));
        auto s = scene;
        kernel = support::TestKernel::boot(dungeonRom(quotes), [s] { return s; });
    }
    ~Dungeon() {
        vek::tools::RNG::rnd = savedRnd;
        vek::setTraceSink(savedSink);
        WordProvider::resetInstance();
    }
    vek::VEK& vek() { return *kernel.vek; }
    // Sounds the ROM lacks are traced by name: a count of the requests to play one.
    int played(const std::string& sound) const {
        int n = 0;
        for (const auto& t : traces)
            if (t.find(sound + " - no such audio buffer") != std::string::npos) ++n;
        return n;
    }
};

}  // namespace dungeon_test
