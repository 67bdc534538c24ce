/*
 * Drives the developer console through a test kernel. A ROM with a palette, an ASCII font and a
 * sound is booted with a recording game scene and the console feature, and keys are fed through
 * the VEK keyboard. A lone backquote swaps the console scene in, leaving the game waiting in scene
 * history with its audio paused, and swaps it back out. Tests read the console's text grid back as
 * ASCII to check several things: the prompt and its blinking cursor, wrapping, scrolling, and the
 * output of about, clear, help, lsrom and quit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/RecordingScene.hpp"
#include "support/TestBios.hpp"
#include "vek/PowerOff.hpp"
#include "vek/Scene.hpp"
#include "vek/audio/AudioMixer.hpp"
#include "vek/features/devtools/console/Console.hpp"
#include "vek/features/devtools/console/ConsoleCommand.hpp"
#include "vek/features/devtools/console/ConsoleFeature.hpp"
#include "vek/features/devtools/console/ConsoleScene.hpp"
#include "vek/input/Key.hpp"
#include "vek/input/Keyboard.hpp"
#include "vek/text/Textmap.hpp"
#include "vek/text/Utf16.hpp"

namespace {

using vek::features::devtools::console::Console;
using vek::features::devtools::console::ConsoleCommand;
using vek::features::devtools::console::ConsoleFeature;
using vek::features::devtools::console::ConsoleScene;
using Lines = std::vector<std::u16string>;

// Every printable ASCII character, so grid rows can be read back as text.
const std::string kAscii = [] {
    std::string s;
    for (char c = 32; c < 127; ++c) s += c;
    return s;
}();

// Glyph i of the font is kAscii[i], which lets row() turn tile indexes back into text. Each
// glyph's pixels are 64 zero bytes, because only indexes are ever read back.
support::RomBuilder& withAsciiFont(support::RomBuilder& b, const std::string& name) {
    return b.font(name, kAscii, 8, std::vector<vek::Bytes>(kAscii.size(), vek::Bytes(64, 0)));
}

// Added to the game scene to count how often the game updates and renders it.
struct Counter {
    int updates = 0, renders = 0;
    void update(double) { ++updates; }
    void render(vek::display::FrameBuffer&) { ++renders; }
};

struct ConsoleFixture : ::testing::Test {
    std::shared_ptr<support::RecordingScene> game;
    std::shared_ptr<Counter> counter = std::make_shared<Counter>();
    support::TestKernel k;

    // The scene factory makes the game scene and adds counter to it, so counter only ticks while
    // the game is the scene being run. The resolution defaults to 256x240.
    void boot(std::shared_ptr<vek::rom::Rom> rom, vek::Resolution res = vek::Resolution::PIXELS(256, 240)) {
        k = support::TestKernel::boot(
            std::move(rom),
            [this] {
                game = std::make_shared<support::RecordingScene>("game", nullptr);
                game->add(counter);
                return game;
            },
            std::vector{vek::features::featureClass<ConsoleFeature>()}, res);
    }
    void SetUp() override {
        support::RomBuilder b;
        b.palette({0x000000, 0x404040, 0x808080, 0xFFFFFF});
        withAsciiFont(b, "kernal");
        b.sound("shot", 1, 8000, 16, {0x00, 0x80, 0xFF, 0x7F});
        boot(b.build());
    }

    ConsoleFeature& feature() { return *k.vek->feature<ConsoleFeature>(); }
    ConsoleScene& scene() { return *feature().consoleScene; }
    vek::input::Keyboard& keys() { return *k.vek->keyboard; }
    void type(const std::u16string& text) { keys().input(text); }
    void press(int key) {
        keys().keyDown(key);
        keys().keyUp(key);
    }
    void enter(const std::u16string& line) {
        type(line);
        press(vek::input::Key::ENTER);
    }
    void open() {
        type(u"`");
        ASSERT_EQ(k.vek->scene().get(), &scene());
    }
    // A grid row as text, trailing blanks dropped.
    std::u16string row(int r) {
        const auto& grid = *scene().consoleText;
        std::u16string s;
        for (int c = 0; c < grid.hTiles; ++c) {
            auto cell = grid.get(c, r);
            const int i = cell ? cell->index : 0;
            // A missing cell, index 0 or an index past kAscii reads as a space.
            s += i > 0 && i < int(kAscii.size()) ? char16_t(kAscii[std::size_t(i)]) : u' ';
        }
        // On an all-blank row, find_last_not_of gives npos, and npos + 1 wraps to 0, so the row
        // reads as u"".
        return s.substr(0, s.find_last_not_of(u' ') + 1);
    }
    int promptRow() { return scene().consoleText->vTiles - 1; }
};

// The backquote reaches the current game scene before the toggle. Then the game waits in history:
// it gets no frames and no input, and its channel is paused. "``" arrives as one two-character
// input, so it is typed instead of toggling. Reopening reuses the same grid and keeps the typed
// line.
TEST_F(ConsoleFixture, BackquoteSwapsTheConsoleInAndOutAndTheSceneUnderWaits) {
    ASSERT_TRUE(k.vek->hasFeature(ConsoleFeature::kClassName));
    auto channel = std::dynamic_pointer_cast<support::TestAudioChannel>(game->audioMixer->play("shot"));
    ASSERT_TRUE(channel);

    k.frame(0.1);
    ASSERT_EQ(counter->updates, 1);
    type(u"`");
    // The scene that was current saw the backquote first.
    ASSERT_EQ(game->keys.size(), 1u);
    EXPECT_EQ(game->keys[0], vek::input::KeyboardEvent::INPUT(u"`"));
    EXPECT_EQ(k.vek->scene(), feature().consoleScene);
    EXPECT_TRUE(feature().shown);
    EXPECT_EQ(k.vek->sceneHistory().back(), game);
    EXPECT_EQ(game->leaves, 1);
    EXPECT_FALSE(channel->playing);
    EXPECT_EQ(channel->pauses, 1);

    // Waiting on the history: no updates, no drawing, no input.
    for (int i = 0; i < 3; ++i) k.frame(0.1);
    type(u"ab");
    EXPECT_EQ(counter->updates, 1);
    EXPECT_EQ(counter->renders, 1);
    EXPECT_EQ(game->keys.size(), 1u);
    EXPECT_EQ(row(promptRow()), u">ab_");  // the toggling backquote is not typed into the prompt
    type(u"``");                           // not a single backquote: typed, no toggle
    EXPECT_EQ(scene().commandInput, u"ab``");

    const auto grid = scene().consoleText;
    type(u"`");
    EXPECT_EQ(k.vek->scene(), game);
    EXPECT_FALSE(feature().shown);
    EXPECT_EQ(game->enters, 2);
    EXPECT_TRUE(channel->playing);
    EXPECT_EQ(channel->resumes, 1);
    k.frame(0.1);
    EXPECT_EQ(counter->updates, 2);
    EXPECT_EQ(counter->renders, 2);

    // Reopened: attached once, typed line kept.
    type(u"`");
    EXPECT_EQ(scene().consoleText, grid);
    EXPECT_EQ(scene().commandInput, u"ab``");
    EXPECT_EQ(k.vek->sceneHistory().back(), game);
}

// With a 256x240 screen and 8-pixel glyphs the grid is 32x30, so the prompt is on row 29.
// Backspace on an empty prompt is ignored.
TEST_F(ConsoleFixture, PromptEditsBlinksAndOnlyRunsNonBlankLines) {
    open();
    EXPECT_EQ(scene().consoleText->hTiles, 32);
    EXPECT_EQ(promptRow(), 29);
    EXPECT_EQ(scene().consoleText->scrollY, 0);
    EXPECT_EQ(row(29), u">_");
    press(vek::input::Key::BACKSPACE);
    EXPECT_EQ(row(29), u">_");
    type(u"xyz");
    press(vek::input::Key::BACKSPACE);
    EXPECT_EQ(row(29), u">xy_");
    press(vek::input::Key::SPACE);  // key-downs other than Backspace and Enter change nothing
    EXPECT_EQ(row(29), u">xy_");

    // The toggling frame does not add its dt.
    k.frame(0.6);
    k.frame(0.6);
    EXPECT_EQ(row(29), u">xy_");
    k.frame(0.5);
    EXPECT_EQ(row(29), u">xy");
    EXPECT_DOUBLE_EQ(scene().blinkTimer, 0.2);
    k.frame(0.9);
    k.frame(0.1);
    EXPECT_EQ(row(29), u">xy_");

    // Characters past the last column are not shown but are kept.
    const std::u16string longLine(40, u'q');
    scene().updateInput(longLine);
    // The row holds '>' plus 31 characters, filling all 32 columns.
    EXPECT_EQ(row(29), std::u16string(u">").append(longLine, 0, 31));

    // A line of only spaces and tabs stays in the prompt on Enter and logs nothing.
    scene().updateInput(u"  \t ");
    press(vek::input::Key::ENTER);
    EXPECT_EQ(scene().commandInput, u"  \t ");
    EXPECT_TRUE(scene().log.empty());
}

// The first word picks the command after spaces and tabs are trimmed. Matching is case-sensitive,
// words after it are ignored by about, and an unknown command reports only its first word. lsrom
// lists each table with its count and then each name behind one space.
TEST_F(ConsoleFixture, CommandsPrintTheirLinesIntoTheLog) {
    const Lines about = {u"Version:",    u" 0.1.0",   u"BIOS:",    u" Test",
                         u"Resolution:", u" 256x240", u"Palette:", u" 3 colors"};
    struct Case {
        std::u16string line;
        Lines log;
    };
    const Case cases[] = {
        {u"about", about},
        {u"  about \t ", about},
        {u"\tabout  extra  words", about},
        {u"ABOUT", {u"Unknown command 'ABOUT'"}},
        {u"nope x", {u"Unknown command 'nope'"}},
        {u"help",
         {u"about:", u" About VEK", u"clear:", u" Clear console", u"help:", u" Commands help", u"lsrom:",
          u" List contents of the ROM", u"quit:", u" Terminate the programm"}},
        {u"lsrom", {u"audio (1)", u" shot", u"tilesets (1)", u" font:kernal", u"fonts (1)", u" kernal"}},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(vek::u16ToUtf8(c.line));
        scene().clear();
        enter(c.line);
        EXPECT_EQ(scene().log, c.log);
        EXPECT_EQ(row(29), u">_");  // not echoed; the prompt is emptied
        // The newest line sits just above the prompt, the rest upwards in order.
        for (std::size_t i = 0; i < c.log.size(); ++i) EXPECT_EQ(row(28 - int(i)), c.log[c.log.size() - 1 - i]);
        // The row above the oldest line is blank because clear ran before each case.
        EXPECT_EQ(row(28 - int(c.log.size())), u"");
    }
}

TEST_F(ConsoleFixture, LongLinesWrapAtTheGridWidthAndClearKeepsThePrompt) {
    open();
    struct Case {
        std::size_t length;
        std::vector<std::size_t> pieces;
    };
    // Lines are cut into pieces of at most 32 characters, the grid width: 65 characters give 32,
    // 32 and 1. An empty line adds nothing to the log.
    for (const auto& c : {Case{0, {}}, Case{32, {32}}, Case{33, {32, 1}}, Case{65, {32, 32, 1}}}) {
        scene().clear();
        scene().println(std::u16string(c.length, u'w'));
        ASSERT_EQ(scene().log.size(), c.pieces.size()) << c.length;
        for (std::size_t i = 0; i < c.pieces.size(); ++i) EXPECT_EQ(scene().log[i].size(), c.pieces[i]);
    }

    // More lines than rows: the newest 29 are shown, the log keeps all.
    scene().clear();
    for (int i = 0; i < 40; ++i) scene().println(vek::utf8ToU16("line " + std::to_string(i)));
    EXPECT_EQ(scene().log.size(), 40u);
    EXPECT_EQ(row(0), u"line 11");
    EXPECT_EQ(row(28), u"line 39");

    // Input builds up across events, so "cle" followed by "ar" runs clear. Calling clear()
    // directly blanks the log but keeps the typed "ab" in the prompt.
    type(u"cle");
    enter(u"ar");
    EXPECT_TRUE(scene().log.empty());
    for (int r = 0; r < 29; ++r) EXPECT_EQ(row(r), u"") << r;
    EXPECT_EQ(row(29), u">_");
    type(u"ab");
    scene().clear();
    EXPECT_EQ(row(29), u">ab_");
    scene().println(u"after");
    EXPECT_EQ(row(28), u"after");
    EXPECT_EQ(row(27), u"");

    // A line that wraps moves the log up by all its pieces, each in its own row.
    scene().println(std::u16string(32, u'a') + std::u16string(32, u'b') + u"c");
    EXPECT_EQ(row(25), u"after");
    EXPECT_EQ(row(26), std::u16string(32, u'a'));
    EXPECT_EQ(row(27), std::u16string(32, u'b'));
    EXPECT_EQ(row(28), u"c");
    EXPECT_EQ(row(24), u"");
}

// quit throws PowerOff out of the Enter key press with code 0. FAIL is reached only if the press
// returns.
TEST_F(ConsoleFixture, QuitPowersOffWithCodeZero) {
    open();
    type(u"quit");
    try {
        press(vek::input::Key::ENTER);
        FAIL() << "quit returned";
    } catch (const vek::PowerOff& p) {
        EXPECT_EQ(p.code, 0);
    }
}

// addCommand replaces a command with the same word. about replaces the built-in and x is new,
// giving 6. The base ConsoleCommand run logs "<word> is not implemented".
TEST_F(ConsoleFixture, CommandTableReplacesByWordAndTheBaseCommandSaysItHasNoBody) {
    open();
    auto& console = *feature().console;
    console.addCommand(std::make_shared<ConsoleCommand>(u"about", u"stub"));
    console.addCommand(std::make_shared<ConsoleCommand>(u"x", u"y"));
    EXPECT_EQ(console.commands.size(), 6u);
    enter(u"about");
    enter(u"x 1 2");
    EXPECT_EQ(scene().log, (Lines{u"about is not implemented", u"x is not implemented"}));

    // Only single spaces separate words; a tab inside a word stays in it.
    struct Args : ConsoleCommand {
        Args() : ConsoleCommand(u"args", u"") {}
        Lines seen;
        void run(const Lines& args, vek::VEK&, Console&) override { seen = args; }
    };
    auto args = std::make_shared<Args>();
    console.addCommand(args);
    // The outer space and newline are trimmed. The rest is split on spaces with empty pieces
    // dropped, and "1\t" comes through as "1".
    enter(u" args  1\t  b\tc\n ");
    EXPECT_EQ(args->seen, (Lines{u"1", u"b\tc"}));
}

// The listing covers every table kind. Empty tables are skipped, even the fonts table cleared
// here, and the font's own tileset counts among the tilesets. defaultFont is set after boot so the
// console has a font to draw with.
TEST_F(ConsoleFixture, ListingSkipsEmptyTablesAndCountsTheRest) {
    support::RomBuilder b;
    b.palette({0x000000, 0xFFFFFF});
    withAsciiFont(b, "glyphs");  // makes the tileset "font:glyphs" and the font
    b.sound("shot", 1, 8000, 16, {0x00, 0x80});
    b.sprite("hero", 2, 2, {support::RomBuilder::Frame{100, vek::Bytes(4, 1)}});
    b.tileset("room", 8, {vek::Bytes(64, 1)});
    b.tilemap("room", 1, 1, {support::RomBuilder::Cell{1}});
    b.data("a.txt", "a").data("b.txt", "b");
    auto rom = b.build();
    // A ROM without fonts: the console draws with a font kept outside the ROM.
    auto font = rom->fonts.get("glyphs");
    rom->fonts = {};
    boot(rom);
    k.vek->defaultFont = font;
    open();
    enter(u"lsrom");
    EXPECT_EQ(scene().log, (Lines{u"audio (1)", u" shot", u"sprites (1)", u" hero", u"tilesets (2)", u" font:glyphs",
                                  u" room", u"tilemaps (1)", u" room", u"data (2)", u" a.txt", u" b.txt"}));
    enter(u"about");
    EXPECT_EQ(scene().log.back(), u" 1 colors");
}

// Tile counts round up, so a 250x236 screen still gets a 32x30 grid of 256x240 pixels. scrollY of
// 4 is 240 - 236, so the top pixel rows are cut and the prompt row stays on screen.
TEST_F(ConsoleFixture, GridTallerThanTheScreenIsCutAtTheTop) {
    support::RomBuilder b;
    b.palette({0x000000, 0xFFFFFF});
    withAsciiFont(b, "kernal");
    boot(b.build(), vek::Resolution::PIXELS(250, 236));
    open();
    EXPECT_EQ(scene().consoleText->hTiles, 32);
    EXPECT_EQ(scene().consoleText->vTiles, 30);
    EXPECT_EQ(scene().consoleText->scrollY, 4);
    enter(u"about");
    EXPECT_EQ(scene().log[5], u" 250x236");
    k.frame(0.1);  // draws without reaching outside the screen
}

// With no font in the ROM and no default font set, the first backquote throws "No default font"
// out of the keyboard input.
TEST(ConsoleFeature, NeedsAFontTheFirstTimeItOpens) {
    support::RomBuilder b;
    b.palette({0x000000, 0xFFFFFF});
    auto k = support::TestKernel::boot(
        b.build(), [] { return std::make_shared<vek::Scene>(); },
        std::vector{vek::features::featureClass<ConsoleFeature>()});
    try {
        k.vek->keyboard->input(u"`");
        FAIL() << "opened without a font";
    } catch (const vek::Error& e) {
        EXPECT_STREQ(e.what(), "No default font");
    }
}

}  // namespace
