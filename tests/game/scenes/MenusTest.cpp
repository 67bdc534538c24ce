#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "GameOver.hpp"
#include "Instruct.hpp"
#include "MainMenu.hpp"
#include "Pause.hpp"
#include "SceneFixture.hpp"
#include "Win.hpp"
#include "support/RecordingScene.hpp"
#include "vek/Error.hpp"
#include "vek/PowerOff.hpp"
#include "vek/audio/AudioBufferCache.hpp"
#include "vek/display/Sprite.hpp"
#include "vek/input/Key.hpp"
#include "vek/rom/Rom.hpp"

using namespace scenes_test;
using vek::input::Key;

namespace {

// The default ROM booted, past the splash, on the instructions.
struct ScreensFixture : ::testing::Test {
    support::TestKernel k;

    void SetUp() override {
        auto rom = defaultRom();
        ASSERT_TRUE(rom) << "rom.bin missing from the build directory: build the rom target";
        bootOn(rom);
    }
    // Boots again on rom, up to the instructions.
    void bootOn(std::shared_ptr<vek::rom::Rom> rom) {
        k = bootGame(std::move(rom));
        for (int i = 0; i < 120 && !current<Instruct>(k); ++i) step(k);
        ASSERT_TRUE(current<Instruct>(k));
    }
    void frame() { step(k); }
    int at(int x, int y) const { return k.bios->frameBuffer->at(x, y); }
    // A screen that covers a stand-in for whatever came before it.
    template <class S>
    std::shared_ptr<S> show(std::shared_ptr<S> scene) {
        below = std::make_shared<support::RecordingScene>("below", log);
        k.vek->setScene(below);
        k.vek->setScene(scene);
        return scene;
    }
    // Runs frames until the program powers off; returns its exit code, or -1 when it did not.
    int exitCode() {
        try {
            frame();
        } catch (const vek::PowerOff& off) {
            return off.code;
        }
        return -1;
    }
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<support::RecordingScene> below;
};

TEST_F(ScreensFixture, InstructionsShowTheirLinesAndWaitForTheirWord) {
    frame();
    savePng(k, "instruct");
    // Seven lines from y 32, 8 apart; lines 2 and 6 are empty. No colour map: the font's own 8.
    for (int line = 0; line < 7; ++line) {
        const bool empty = line == 1 || line == 5;
        EXPECT_EQ(count(k, 0, 32 + 8 * line, 256, 8, 8) == 0, empty) << "line " << line + 1;
    }
    EXPECT_EQ(count(k, 0, 32, 16, 56, 8), 0) << "lines start at x 16";
    // "понятно" in its box from (100, 120) to (158, 130): 7 letters of 8 px and a border.
    EXPECT_EQ(at(100, 120), 6);
    EXPECT_EQ(at(158, 130), 6);
    EXPECT_EQ(at(99, 120), 1);
    EXPECT_GT(count(k, 102, 120, 56, 9, 6), 0) << "untyped letters";

    auto instruct = current<Instruct>(k);
    type(k, u"поны");
    press(k, Key::ESCAPE);  // just another key here
    release(k, Key::ESCAPE);
    frame();
    EXPECT_EQ(current<Instruct>(k), instruct);
    EXPECT_EQ(instruct->typingSystem->typed, u"поны");

    for (int i = 0; i < 4; ++i) {
        press(k, Key::BACKSPACE);
        release(k, Key::BACKSPACE);
    }
    type(k, u"ПОНЯТНО");  // the line is lower-cased before matching
    frame();
    ASSERT_TRUE(current<MainMenu>(k));
    EXPECT_EQ(k.vek->sceneHistory().back(), instruct);
}

TEST_F(ScreensFixture, MainMenuWithoutItsLogoNamesTheSprite) {
    // A copy of its own: every test in this program shares the default ROM.
    auto rom = std::make_shared<vek::rom::Rom>(*defaultRom());
    rom->sprites.set("logo", nullptr);
    bootOn(rom);
    EXPECT_THAT(
        [&] {
            k.vek->setScene(std::make_shared<MainMenu>());
            frame();
        },
        testing::ThrowsMessage<vek::Error>(testing::StrEq("No sprite \"logo\" in the ROM")));
    const auto* shared = defaultRom()->sprites.find("logo");
    EXPECT_TRUE(shared && *shared) << "the shared ROM lost its logo";
}

TEST_F(ScreensFixture, MainMenuShowsTheLogoAndQuitsWithItsWord) {
    type(k, u"понятно");
    frame();
    auto menu = current<MainMenu>(k);
    ASSERT_TRUE(menu);
    frame();
    savePng(k, "mainmenu");

    // The logo centred on (128, 64); the two words 16 px apart.
    const auto logo = k.vek->rom->sprites.get("logo");
    ASSERT_TRUE(logo);
    const int lx = 128 - logo->width / 2, ly = 64 - logo->height / 2;
    EXPECT_GT(count(k, lx, ly, logo->width, logo->height, 1), 0);
    EXPECT_LT(count(k, lx, ly, logo->width, logo->height, 1), logo->width * logo->height);
    EXPECT_EQ(count(k, 0, 0, 256, ly, 1), 256 * ly) << "nothing above the logo";
    EXPECT_EQ(at(104, 120), 6) << "\"играть\" box";
    EXPECT_EQ(at(108, 136), 6) << "\"выход\" box";

    press(k, Key::ESCAPE);
    frame();
    EXPECT_EQ(current<MainMenu>(k), menu);

    type(k, u"выход");
    EXPECT_EQ(exitCode(), 0);
}

TEST_F(ScreensFixture, PauseReturnsOnEscapeOrItsWordAndQuitsWithItsOwn) {
    auto pause = show(std::make_shared<Pause>());
    frame();
    savePng(k, "pause");
    // "Пауза" centred exactly at x 108, y 120, in the font's own colour.
    EXPECT_GT(count(k, 108, 120, 40, 8, 8), 0);
    EXPECT_EQ(count(k, 0, 120, 108, 8, 8), 0);
    EXPECT_EQ(count(k, 148, 120, 108, 8, 8), 0);
    EXPECT_EQ(at(88, 136), 6) << "\"продолжить\" box";
    EXPECT_EQ(at(108, 152), 6) << "\"выход\" box";
    // Pause's render list: the title, then the engine.
    EXPECT_EQ(pause->renderList.size(), 2u);

    type(k, u"прод");
    press(k, Key::ESCAPE);
    EXPECT_EQ(k.vek->scene(), below) << "Escape returns at once";
    EXPECT_TRUE(below->keys.empty()) << "the Escape stays with the pause menu";
    EXPECT_EQ(pause->typingSystem->typed, u"прод") << "the typing system ignores the Escape key-down";
    release(k, Key::ESCAPE);

    // A fresh menu each time: nothing typed before survives.
    pause = show(std::make_shared<Pause>());
    const int entersBefore = below->enters;
    type(k, u"продолжить");
    frame();
    EXPECT_EQ(k.vek->scene(), below);
    EXPECT_EQ(below->enters, entersBefore + 1);

    show(std::make_shared<Pause>());
    type(k, u"выход");
    EXPECT_EQ(exitCode(), 0);
}

TEST_F(ScreensFixture, DeathScreenWaitsForTheDiedSoundAndIgnoresKeys) {
    auto over = show(std::make_shared<GameOver>());
    auto mixer = support::TestKernel::mixerOf(*over);
    ASSERT_EQ(mixer->created.size(), 2u);
    const auto& cache = *k.vek->audioBufferCache;
    EXPECT_EQ(mixer->created[0]->buffer, cache.get("hurt"));
    EXPECT_EQ(mixer->created[1]->buffer, cache.get("died"));
    EXPECT_TRUE(mixer->created[0]->playing && mixer->created[1]->playing) << "both start at once";

    frame();
    savePng(k, "gameover");
    // "ВЫ УМЕРЛИ" at (92, 120) in red (5), and nothing else on the screen.
    const int red = count(k, 92, 120, 72, 8, 5);
    EXPECT_GT(red, 0);
    EXPECT_EQ(count(k, 0, 0, 256, 240, 5), red);
    EXPECT_EQ(count(k, 0, 0, 256, 240, 1), 256 * 240 - red);

    type(k, u"играть");
    press(k, Key::ESCAPE);
    press(k, Key::ENTER);
    mixer->created[0]->finish();  // "hurt" ending changes nothing
    frame();
    EXPECT_EQ(current<GameOver>(k), over);

    mixer->created[1]->finish();
    ASSERT_TRUE(current<MainMenu>(k));
    EXPECT_EQ(k.vek->sceneHistory().back(), over);
}

TEST_F(ScreensFixture, VictoryShowsOneWordAndHasNoWayOut) {
    auto win = show(std::make_shared<Win>());
    EXPECT_TRUE(win->updateList.empty());
    EXPECT_EQ(win->renderList.size(), 1u);
    frame();
    savePng(k, "win");
    // "ПОБЕДА" centred exactly at x 104, y 120, in the letters' colour 6, alone on the screen.
    const int letters = count(k, 104, 120, 48, 8, 6);
    EXPECT_GT(letters, 0);
    EXPECT_EQ(count(k, 0, 0, 256, 240, 1), 256 * 240 - letters);

    type(k, u"продолжить");
    press(k, Key::ESCAPE);
    press(k, Key::TAB);
    release(k, Key::TAB);
    frame();
    EXPECT_EQ(current<Win>(k), win);
}

// A ROM without "died": the death screen cannot wait for it and goes on on its first update.
TEST(DeathScreen, WithoutItsSoundGoesToTheMenuOnItsFirstUpdate) {
    auto rom = support::testRom().build();
    rom->sprites.set("logo", std::make_shared<vek::display::Sprite>(
                                 "logo", 2, 2, std::vector<vek::display::SpriteFrame>{{{1, 1, 1, 1}, 100}}));
    auto k = support::TestKernel::boot(rom, [] { return std::make_shared<GameOver>(); });
    ASSERT_TRUE(current<GameOver>(k));
    step(k);
    EXPECT_TRUE(current<MainMenu>(k));
}

}  // namespace
