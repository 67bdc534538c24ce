// The key's word in the heads-up display: drawn as the walk over every letter draws it, whatever its
// length, and without drawing letters off the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "UI.hpp"
#include "components/Health.hpp"
#include "components/Inventory.hpp"
#include "components/Item.hpp"
#include "support/CallFrameBuffer.hpp"
#include "support/DrawReference.hpp"
#include "support/RomBuilder.hpp"
#include "support/TestBios.hpp"
#include "vek/ColorMap.hpp"
#include "vek/display/SpriteObject.hpp"
#include "vek/ecs/Entity.hpp"
#include "vek/text/Font.hpp"
#include "vek/tiles/Tileset.hpp"

namespace {

// Glyphs "a" and "b" in the fonts' 8, "b" with a hole so that the map's work shows.
std::shared_ptr<vek::text::Font> hudFont() {
    auto ts = std::make_shared<vek::tiles::Tileset>(8, 16, 16);
    ts->createTile(std::vector<std::uint8_t>(64, 8));
    std::vector<std::uint8_t> b(64, 8);
    b[27] = 0;
    ts->createTile(std::move(b));
    return std::make_shared<vek::text::Font>("hud", ts, u"ab");
}

struct Hud : ::testing::Test {
    support::TestKernel k =
        support::TestKernel::boot(support::testRom()
                                      .sprite("items_key", 6, 4, {support::RomBuilder::Frame{100, vek::Bytes(24, 2)}})
                                      .sprite("ui_live", 12, 10, {support::RomBuilder::Frame{100, vek::Bytes(120, 1)}})
                                      .build());
    vek::ecs::EntityPtr player = vek::ecs::Entity::of(
        {std::make_shared<components::Inventory>(), std::make_shared<components::Health>(3.0, 3.0)});
    void SetUp() override { k.vek->defaultFont = hudFont(); }
};

TEST_F(Hud, KeyWordDrawsWhatTheWalkOverEveryLetterDraws) {
    for (const std::size_t letters : {std::size_t{1}, std::size_t{5}, std::size_t{40}, std::size_t{20001}}) {
        std::u16string word;
        for (std::size_t i = 0; i < letters; ++i) word += i % 3 == 0 ? u'b' : u'a';
        UI ui(*k.vek, player);
        support::CallFrameBuffer got(256, 240), want(256, 240);
        // Without the key first, then the word and the icon as the whole walk draws them.
        ui.render(want);
        const std::int64_t left = 256 - 8 * static_cast<std::int64_t>(letters);
        const vek::ColorMap gold{{8, 7}};
        support::reference::text(want, *k.vek->defaultFont, word, left, 210, &gold);
        vek::display::SpriteObject::drawSpriteObject(want, *ui.keyAnim, static_cast<double>(left) - 6 - 2, 212);
        player->get<components::Inventory>()->items.push_back(
            std::make_shared<components::Item>(components::Item::KEY, word));
        ui.render(got);
        player->get<components::Inventory>()->items.clear();
        EXPECT_EQ(got.calls, want.calls) << letters << " letters";
        EXPECT_TRUE(std::ranges::equal(got.indecies(), want.indecies())) << letters << " letters";
    }
}

TEST_F(Hud, LongKeyWordDrawsOnlyWhatTheScreenShows) {
    player->get<components::Inventory>()->items.push_back(
        std::make_shared<components::Item>(components::Item::KEY, std::u16string(2000000, u'b')));
    UI ui(*k.vek, player);
    support::CallFrameBuffer fb(256, 240);
    ui.render(fb);
    EXPECT_EQ(fb.dropped(), 0u) << "the word ends at the right edge and starts off the left one";
    // The whole row of letters in gold, the hole of each "b" left as it was.
    EXPECT_EQ(fb.getIndex(0, 210), 7);
    EXPECT_EQ(fb.getIndex(255, 217), 7);
    EXPECT_EQ(fb.getIndex(8 * 20 + 3, 213), 99);
}

}  // namespace
