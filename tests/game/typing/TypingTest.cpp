/*
 * Exercises the typing game's systems through an Engine: TypingSystem turns keyboard events into a
 * typed line and sets each TypingMatch's matched prefix, TypingMatchDisplaySystem draws each word
 * as a bordered box, QuoteSystem feeds quote words from a scripted RNG, and MatchActionSystem runs
 * actions for fully matched words. The box tests compare drawn pixels with a pixel-by-pixel
 * reference walk. The block font makes colour indices readable straight from the buffer: 8 is a
 * glyph, 6 is the border and untyped letters, 1 is the box fill, and 0 is empty. The last test
 * boots a scene through the test kernel and drives it with real keyboard calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "components/Action.hpp"
#include "components/MatchDisplay.hpp"
#include "components/Quote.hpp"
#include "components/Spatial.hpp"
#include "components/TypingMatch.hpp"
#include "support/CallFrameBuffer.hpp"
#include "support/DrawReference.hpp"
#include "support/RecordingFrameBuffer.hpp"
#include "support/TestBios.hpp"
#include "systems/MatchActionSystem.hpp"
#include "systems/QuoteSystem.hpp"
#include "systems/TypingMatchDisplaySystem.hpp"
#include "systems/TypingSystem.hpp"
#include "vek/ColorMap.hpp"
#include "vek/Error.hpp"
#include "vek/Scene.hpp"
#include "vek/VEK.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/input/Key.hpp"
#include "vek/input/Keyboard.hpp"
#include "vek/text/Font.hpp"
#include "vek/text/Utf16.hpp"
#include "vek/tiles/Tileset.hpp"
#include "vek/tools/Numbers.hpp"
#include "vek/tools/RNG.hpp"

using components::TypingMatch;
using vek::ecs::Engine;
using vek::ecs::Entity;
using vek::ecs::EntityPtr;
using vek::input::Key;
using vek::input::KeyboardEvent;
using vek::tools::RNG;

namespace {

// Square glyphs (8 pixels unless asked): every letter a solid block of index 8, "?" only its top half,
// " " blank.
std::shared_ptr<vek::text::Font> blockFont(int size = 8) {
    // Each character gets one tile, created in list order, so the font's character string and the
    // tileset line up. There are no upper-case letters, and the cases that type them expect the
    // line to come out lower-cased.
    const std::u16string chars = u" ?abcdefghijklmnopqrstuvwxyzабвгдеёжзийклмнопрстуфхцчшщъыьэюя|";
    auto ts = std::make_shared<vek::tiles::Tileset>(size, 16, 16);
    // Computed in size_t so that the pixel count is not formed in int.
    const std::size_t area = std::size_t(size) * std::size_t(size);
    for (char16_t c : chars) {
        // A space is all 0 and every other glyph starts solid 8.
        std::vector<std::uint8_t> px(area, c == u' ' ? 0 : 8);
        // Zeroing the second half of a row-major tile blanks its lower rows; at size 8, pixels 32
        // to 63 go to 0 and rows 0 to 3 stay solid, which is the "top half" the masked-word tests
        // read.
        if (c == u'?') std::fill(px.begin() + std::ptrdiff_t(area / 2), px.end(), 0);
        ts->createTile(std::move(px));
    }
    return std::make_shared<vek::text::Font>("block", ts, chars);
}

// Converting to UTF-8 makes EXPECT_EQ failures print readable text instead of char16_t codes.
std::string utf8(const std::u16string& s) { return vek::u16ToUtf8(s); }

// These short builders keep the event lists in the case table on one line each.
KeyboardEvent in(const char16_t* text) { return KeyboardEvent::INPUT(text); }
KeyboardEvent down(int key) { return KeyboardEvent::KEY_DOWN(key); }
KeyboardEvent up(int key) { return KeyboardEvent::KEY_UP(key); }

// One engine played by typing, as a menu holds it.
struct TypingFixture : ::testing::Test {
    Engine engine;
    // This member is declared after engine, so the engine is built first and addSystem can run in
    // this initializer.
    std::shared_ptr<systems::TypingSystem> typing =
        engine.addSystem(std::make_shared<systems::TypingSystem>(blockFont()));

    // Each call adds a new entity that holds only this TypingMatch, and returns the component so
    // the test can read matched and fullMatch afterwards.
    std::shared_ptr<TypingMatch> word(const std::u16string& text) {
        auto m = std::make_shared<TypingMatch>(text);
        engine.add({Entity::of({m})});
        return m;
    }
    void send(const std::vector<KeyboardEvent>& events) {
        // Events go straight to keyEvent with no engine.update, so every expectation here follows
        // from event handling alone.
        for (const auto& e : events) typing->keyEvent(e);
    }
};

// One row of the table: the words are added in order, the events are sent, and then the typed line
// and each word's matched prefix and fullMatch are checked by index.
struct LineCase {
    const char* what;
    std::vector<std::u16string> words;
    std::vector<KeyboardEvent> events;
    std::u16string typed;
    std::vector<std::u16string> matched;  // per word
    std::vector<bool> full;               // per word
};

// Lets gtest print a failing case by its description instead of dumping its raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }

class TypedLine : public TypingFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(TypedLine, MatchesEveryWordAsAPrefix) {
    const LineCase& c = GetParam();
    std::vector<std::shared_ptr<TypingMatch>> ms;
    for (const auto& w : c.words) ms.push_back(word(w));
    send(c.events);
    EXPECT_EQ(utf8(typing->typed), utf8(c.typed));
    for (std::size_t i = 0; i < ms.size(); ++i) {
        EXPECT_EQ(utf8(ms[i]->matched), utf8(c.matched[i])) << "word " << i;
        EXPECT_EQ(ms[i]->fullMatch(), c.full[i]) << "word " << i;
    }
}

// The order of the words matters only in that each index lines up with the matched and full
// vectors.
INSTANTIATE_TEST_SUITE_P(
    Typing, TypedLine,
    ::testing::Values(
        LineCase{"shared prefix", {u"кот", u"котлета"}, {in(u"к"), in(u"о")}, u"ко", {u"ко", u"ко"}, {false, false}},
        // The shorter word completes and clears the line; the longer keeps the stale prefix.
        LineCase{"shorter completes",
                 {u"кот", u"котлета"},
                 {in(u"к"), in(u"о"), in(u"т")},
                 u"",
                 {u"кот", u"кот"},
                 {true, false}},
        // The next text matches the new line: the completed word no longer equals it.
        LineCase{
            "match ends on next input", {u"кот", u"котлета"}, {in(u"кот"), in(u"л")}, u"л", {u"", u""}, {false, false}},
        LineCase{"match ends on backspace", {u"кот"}, {in(u"кот"), down(Key::BACKSPACE)}, u"", {u""}, {false}},
        LineCase{"other keys keep the match",
                 {u"кот"},
                 {in(u"кот"), down(65), up(65), down(Key::CTRL)},
                 u"",
                 {u"кот"},
                 {true}},
        LineCase{"same word twice", {u"дом", u"дом"}, {in(u"дом")}, u"", {u"дом", u"дом"}, {true, true}},
        LineCase{"upper-case Cyrillic and Ё, several at once", {u"ёжик"}, {in(u"ЁЖИК")}, u"", {u"ёжик"}, {true}},
        LineCase{"upper-case Latin", {u"quit"}, {in(u"Qu")}, u"qu", {u"qu"}, {false}},
        LineCase{"space after a prefix", {u"кот"}, {in(u"ко"), in(u" ")}, u"ко ", {u""}, {false}},
        LineCase{"backspace removes the space", {u"кот"}, {in(u"ко "), down(Key::BACKSPACE)}, u"ко", {u"ко"}, {false}},
        LineCase{"backspace on empty line", {u"кот"}, {down(Key::BACKSPACE)}, u"", {u""}, {false}},
        LineCase{"ctrl+backspace drops the last word",
                 {u"абв"},
                 {in(u"аб вг"), down(Key::CTRL), down(Key::BACKSPACE)},
                 u"аб",
                 {u"аб"},
                 {false}},
        LineCase{"ctrl+backspace on a trailing space",
                 {u"абв"},
                 {in(u"аб "), down(Key::CTRL), down(Key::BACKSPACE)},
                 u"аб",
                 {u"аб"},
                 {false}},
        LineCase{"ctrl+backspace on one word",
                 {u"абв"},
                 {in(u"а"), down(Key::CTRL), down(Key::BACKSPACE)},
                 u"",
                 {u""},
                 {false}},
        LineCase{"ctrl released: one character again",
                 {u"абв"},
                 {in(u"аб вг"), down(Key::CTRL), down(Key::BACKSPACE), up(Key::CTRL), down(Key::BACKSPACE)},
                 u"а",
                 {u"а"},
                 {false}},
        LineCase{"empty word never clears the line", {u"", u"кот"}, {in(u"к")}, u"к", {u"", u"к"}, {true, false}}),
    [](const auto& info) {
        // gtest parameter names may hold only letters, digits and underscores, so everything else
        // becomes '_'. For example, "ctrl+backspace on one word" becomes
        // "ctrl_backspace_on_one_word", and each byte of a UTF-8 letter such as Ё becomes one
        // underscore.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A locked word is matched against its real text, not the "?" mask it is drawn with. Completing it
// clears the line just as an open word does.
TEST_F(TypingFixture, LockedWordMatchesItsRealText) {
    auto m = word(u"замок");
    m->locked = true;
    send({in(u"за")});
    EXPECT_EQ(utf8(m->matched), "за");
    send({in(u"мок")});
    EXPECT_TRUE(m->fullMatch());
    EXPECT_EQ(typing->typed, u"");
}

TEST_F(TypingFixture, NewWordShowsNothingTypedUntilTheNextEvent) {
    auto m = word(u"кот");
    send({in(u"ко")});
    // setText resets matched. The word added afterwards also shows nothing, because matching only
    // happens when the next event arrives.
    m->setText(u"конь");
    auto late = word(u"корм");
    EXPECT_EQ(m->matched, u"");
    EXPECT_EQ(late->matched, u"");
    // The line becomes "кон", which is a prefix of "конь" but not of "корм", so only the renamed
    // word matches.
    send({in(u"н")});
    EXPECT_EQ(utf8(m->matched), "кон");
    EXPECT_EQ(late->matched, u"");
}

TEST_F(TypingFixture, BackspaceRemovesASurrogatePairWhole) {
    // U+1F600 takes two UTF-16 units, and a single backspace removes both of them, leaving only
    // "a".
    send({in(u"a\U0001F600"), down(Key::BACKSPACE)});
    EXPECT_EQ(typing->typed, u"a");
}

TEST_F(TypingFixture, LineIsCentredByEightPixelsPerCharacterWithABlinkingCursor) {
    support::RecordingFrameBuffer fb(256, 240);
    const int y = 240 - 12;
    // 40 characters: starts at (256 - 320) / 2 = -32; the space at position 5 lands on 8..15.
    typing->keyEvent(KeyboardEvent::INPUT(u"aaaaa " + std::u16string(34, u'a')));
    ASSERT_EQ(typing->typed.size(), 40u);
    typing->render(fb);
    EXPECT_EQ(fb.dump(0, y, 24, 1), "88888888........88888888");

    // Cursor off at first, on after 0.5 s, off again after 1.0 s; it is not counted in the centring.
    typing->typed = u"ab";
    auto cursorDrawn = [&] {
        support::RecordingFrameBuffer f(256, 240);
        typing->render(f);
        EXPECT_EQ(f.at(120, y), 8);
        EXPECT_EQ(f.at(119, y), 0);
        // 136 is 120 + 16, the cell just after the last letter, where the cursor is drawn; checks
        // at 119 and 120 confirm the cursor did not shift the centring.
        return f.at(136, y) == 8;
    };
    // The timeline fires in the update that starts at or after each half second.
    std::vector<bool> shown;
    // With updates of 0.25 s, the third update starts at 0.5 and turns the cursor on, the fifth
    // starts at 1.0 and turns it off, and the seventh starts at 1.5 and turns it on again.
    for (int i = 0; i < 7; ++i) {
        engine.update(0.25);
        shown.push_back(cursorDrawn());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, false, false, true}));
}

// Word boxes.
struct BoxCase {
    // The text sits at Spatial (x, y) raised by the MatchDisplay shift; boxX and boxY are the
    // expected top-left corner after clamping.
    const char* what;
    std::u16string text;
    double x, y, shiftY;
    int boxX, boxY;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.what; }

class WordBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(WordBox, IsPlacedAndClamped) {
    const BoxCase& c = GetParam();
    Engine engine;
    auto display = engine.addSystem(std::make_shared<systems::TypingMatchDisplaySystem>(blockFont()));
    engine.add({Entity::of({std::make_shared<TypingMatch>(c.text), std::make_shared<components::MatchDisplay>(c.shiftY),
                            std::make_shared<components::Spatial>(c.x, c.y)})});
    support::RecordingFrameBuffer fb(256, 240);
    display->render(fb);
    // The box spans from boxX to boxX + w inclusive. For "ab" that is 8 * 2 + 2 = 18, so pixels 92
    // to 110 for the centred case.
    const int w = 8 * static_cast<int>(c.text.size()) + 2;
    // The border's top-left corner is the first non-zero pixel, and the one before it is empty.
    EXPECT_EQ(fb.at(c.boxX, c.boxY + 9), 6);
    EXPECT_EQ(fb.at(c.boxX + w, c.boxY + 10), 6);
    EXPECT_EQ(fb.at(c.boxX + 1, c.boxY + 9), 1);
    // At boxX 0 the pixel to the left would be outside the buffer.
    if (c.boxX > 0) {
        EXPECT_EQ(fb.at(c.boxX - 1, c.boxY + 9), 0);
    }
    EXPECT_EQ(fb.at(c.boxX + w + 1, c.boxY + 9), 0);
}

// Centred: x = 100 - 2 * 0.5 * 8 = 92 and y = 50 - 18 = 32. On the left, 3 - 8 = -5 clamps to 0.
// On the right, 242 exceeds 256 - 16 - 3 = 237 and clamps to it. At the top, 5 - 18 clamps to 0.
// Fractions truncate: 92.9 gives 92 and 50.7 gives 50.
INSTANTIATE_TEST_SUITE_P(Typing, WordBox,
                         ::testing::Values(BoxCase{"centred", u"ab", 100, 50, 18, 92, 32},
                                           BoxCase{"left edge", u"ab", 3, 50, 18, 0, 32},
                                           BoxCase{"right edge", u"ab", 250, 50, 18, 256 - 16 - 3, 32},
                                           BoxCase{"top edge", u"ab", 100, 5, 18, 92, 0},
                                           BoxCase{"fraction truncated", u"ab", 100.9, 50.7, 0, 92, 50}),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST(WordBoxColours, TypedPartKeepsTheFontColourAndLockedWordsAreMasked) {
    Engine engine;
    auto display = engine.addSystem(std::make_shared<systems::TypingMatchDisplaySystem>(blockFont()));
    auto open = std::make_shared<TypingMatch>(u"ab");
    auto locked = std::make_shared<TypingMatch>(u"abcde");
    locked->locked = true;
    engine.add({Entity::of(
        {open, std::make_shared<components::MatchDisplay>(0), std::make_shared<components::Spatial>(100, 10)})});
    engine.add({Entity::of(
        {locked, std::make_shared<components::MatchDisplay>(0), std::make_shared<components::Spatial>(100, 40)})});
    // matched is set by hand here, with no typing system, to fix exactly which letters count as
    // typed.
    open->matched = u"a";
    locked->matched = u"ab";
    support::RecordingFrameBuffer fb(256, 240);
    display->render(fb);
    // "ab" at box x 92: border, fill, typed "a" in 8, untyped "b" in 6, fill, border; bottom rows fill.
    EXPECT_EQ(fb.dump(92, 11, 19, 1), "61" + std::string(8, '8') + std::string(8, '6') + "6");
    EXPECT_EQ(fb.dump(92, 19, 19, 1), "6" + std::string(17, '1') + "6");
    // The masked word: five "?" (top half only); the first two in 8, the rest in 6.
    const int bx = 100 - 20;
    // The locked word has 5 letters: x = 100 - 5 * 0.5 * 8 = 80 and the box is 42 wide. Its row
    // holds border, fill, 40 pixels of text (two typed "?" then three untyped) and then the right
    // border.
    EXPECT_EQ(fb.dump(bx, 41, 43, 1), "61" + std::string(16, '8') + std::string(24, '6') + "6");
    // Row 45 is below the top half that a "?" fills, so the whole interior shows fill 1.
    EXPECT_EQ(fb.dump(bx, 45, 43, 1), "6" + std::string(41, '1') + "6");
    // mask replaces each letter with "?", so "ёжик" gives four of them.
    EXPECT_EQ(systems::TypingMatchDisplaySystem::mask(u"ёжик"), u"????");
}

TEST(WordBoxSize, FollowsTheFontsTileSize) {
    Engine engine;
    // A 4-pixel tileset shows that glyph width and box height come from the tile size, not a fixed
    // 8.
    auto display = engine.addSystem(std::make_shared<systems::TypingMatchDisplaySystem>(blockFont(4)));
    engine.add({Entity::of({std::make_shared<TypingMatch>(u"ab"), std::make_shared<components::MatchDisplay>(18),
                            std::make_shared<components::Spatial>(100, 50)})});
    support::RecordingFrameBuffer fb(256, 240);
    display->render(fb);
    // x = 100 - 2 x 0.5 x 4 = 96; the box is 4 x 2 + 2 wide and 4 + 2 high: corners (96, 32) and (106, 38).
    EXPECT_EQ(fb.dump(95, 36, 13, 4),
              ".61111111116.\n"
              ".61111111116.\n"
              ".66666666666.\n"
              ".............");
}

// Word boxes against the whole walk: the box and every letter drawn pixel by pixel, nothing clipped first.
void referenceBoxes(vek::display::FrameBuffer& fb, const vek::text::Font& font,
                    const std::vector<std::shared_ptr<TypingMatch>>& words,
                    const std::vector<std::array<double, 3>>& at) {
    // Remaps the font's 8 to 6, which is how untyped letters are drawn.
    static const vek::ColorMap untyped{{8, 6}};
    const int s = font.tileset->tileSize;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const TypingMatch& m = *words[i];
        const double n = static_cast<double>(m.text().size());
        // Centres the text on the spatial x: n letters of s pixels each shift it left by half
        // their width.
        double x = at[i][0] - n * 0.5 * s;
        if (x < 0) x = 0;
        // The left clamp runs first, so a word wider than the screen ends up at the right clamp,
        // which can be negative. For 40 letters on 256 pixels that is 256 - 320 - 3 = -67.
        if (x > fb.width() - n * 8 - 3) x = fb.width() - n * 8 - 3;
        double y = at[i][1] - at[i][2];
        if (y < 0) y = 0;
        const int bx = vek::tools::truncToInt(x), by = vek::tools::truncToInt(y);
        support::reference::rect(fb, bx, by, s * static_cast<int>(m.text().size()) + 2, s + 2, 6, 1);
        // A locked word draws one "?" for each letter of its text and each typed letter, so the
        // typed length still shows.
        const std::u16string shown = m.locked ? std::u16string(m.text().size(), u'?') : m.text();
        const std::u16string typed = m.locked ? std::u16string(m.matched.size(), u'?') : m.matched;
        // The whole text is drawn first in the untyped colour, then the typed prefix is drawn over
        // it from the same origin in the font's own colour.
        support::reference::text(fb, font, shown, bx + 2, by, &untyped);
        support::reference::text(fb, font, typed, bx + 2, by);
    }
}

TEST(WordBoxClip, DrawsWhatTheWholeWalkDraws) {
    struct Word {
        std::size_t letters, typed;
        bool locked;
    };
    // Each entry gives letters, typed count and locked. The 20000-letter words are wider than any
    // screen and force both clamps together.
    const Word words[] = {{1, 0, false}, {5, 2, false},     {5, 5, true},        {40, 3, false},
                          {40, 7, true}, {20000, 9, false}, {20000, 20000, true}};
    // Centred, at each edge, below the bottom, far down, and a position that is not a number.
    const std::array<double, 3> places[] = {{128, 120, 18}, {2, 120, 0},    {250, 120, 0},        {128, 3, 18},
                                            {128, 236, 0},  {128, 1e12, 0}, {std::nan(""), 50, 0}};
    const auto font = blockFont();
    for (const Word& w : words) {
        for (const auto& place : places) {
            // The two scroll values check that clipping follows the buffer's scroll: x and y are
            // scrolled in opposite directions.
            for (const int scroll : {0, -5}) {
                Engine engine;
                auto display = engine.addSystem(std::make_shared<systems::TypingMatchDisplaySystem>(font));
                std::u16string text;
                // Letters cycle through a to z so that every text is drawable with the block font.
                for (std::size_t i = 0; i < w.letters; ++i) text += static_cast<char16_t>(u'a' + i % 26);
                auto m = std::make_shared<TypingMatch>(text);
                m->matched = text.substr(0, w.typed);
                m->locked = w.locked;
                engine.add({Entity::of({m, std::make_shared<components::MatchDisplay>(place[2]),
                                        std::make_shared<components::Spatial>(place[0], place[1])})});
                support::CallFrameBuffer got(256, 240), want(256, 240);
                got.scrollX = want.scrollX = scroll;
                got.scrollY = want.scrollY = -scroll;
                display->render(got);
                referenceBoxes(want, *font, {m}, {place});
                SCOPED_TRACE(testing::Message()
                             << w.letters << " letters, " << w.typed << " typed" << (w.locked ? ", locked" : "")
                             << " at " << place[0] << "," << place[1] << " scroll " << scroll);
                // Both the recorded drawing calls and the resulting index data must match the
                // unclipped reference.
                EXPECT_EQ(got.calls, want.calls);
                EXPECT_TRUE(std::ranges::equal(got.indecies(), want.indecies()));
            }
        }
    }
}

// A frame with a 2 M-letter word draws what the screen shows: nothing of the box or its letters is drawn
// off the buffer, however long the word.
TEST(WordBoxClip, LongWordCostsWhatTheScreenShows) {
    const auto font = blockFont();
    for (const bool locked : {false, true}) {
        Engine engine;
        auto display = engine.addSystem(std::make_shared<systems::TypingMatchDisplaySystem>(font));
        // With 2 million letters the text is 16 million pixels wide. The box clamps to x = 256 -
        // 16000000 - 3, so its right border lands at 255 and the typed first half lies entirely
        // off screen.
        auto m = std::make_shared<TypingMatch>(std::u16string(2000000, u'ж'));
        m->matched = std::u16string(1000000, u'ж');
        m->locked = locked;
        engine.add({Entity::of(
            {m, std::make_shared<components::MatchDisplay>(18), std::make_shared<components::Spatial>(128, 120)})});
        support::CallFrameBuffer fb(256, 240);
        display->render(fb);
        // Only the glyph across the left edge of each of the two texts spills over it.
        EXPECT_LE(fb.dropped(), 2u * 64) << (locked ? "locked" : "open");
        // The box ends at the right edge and its letters fill the row from the left one, in the untyped
        // colour; a "?" shows only its top half, over the box's fill.
        for (const int x : {0, 130, 254}) {
            // The box starts at y = 120 - 18 = 102. Row 104 is within the glyphs, and row 108 is
            // in the lower half that a "?" leaves to the fill.
            EXPECT_EQ(fb.getIndex(x, 104), 6) << x;
            EXPECT_EQ(fb.getIndex(x, 108), locked ? 1 : 6) << x;
        }
        EXPECT_EQ(fb.getIndex(255, 108), 6);
        // Row 113 is one past the box, which spans rows 102 to 112, so nothing is drawn there.
        EXPECT_EQ(fb.getIndex(100, 113), 99);
    }
}

// Quotes.
struct QuoteFixture : ::testing::Test {
    // The fixture saves the RNG source and replaces it with one that replays draws in order and
    // then yields 0.0. The destructor puts the saved source back so later tests are not affected.
    RNG::Source saved = RNG::rnd;
    std::vector<double> draws;
    std::size_t next = 0;
    QuoteFixture() {
        RNG::rnd = [this] { return next < draws.size() ? draws[next++] : 0.0; };
    }
    ~QuoteFixture() override { RNG::rnd = saved; }
    static systems::QuoteSystem::Quotes quoteList(std::vector<std::u16string> quotes) {
        return std::make_shared<const std::vector<std::u16string>>(std::move(quotes));
    }
};

TEST_F(QuoteFixture, WordsComeInOrderLowerCasedThenANewQuote) {
    // With two quotes, 0.6 selects the second one.
    draws = {0.0, 0.6};  // first quote, then the second of two
    Engine engine;
    auto quotes = engine.addSystem(std::make_shared<systems::QuoteSystem>(quoteList({u"Раз Два ТРИ", u"Ёлка"})));
    auto m = std::make_shared<TypingMatch>(quotes->getNextWord());
    engine.add({Entity::of({m, std::make_shared<components::Quote>()})});
    std::vector<std::string> seen{utf8(m->text())};
    for (int i = 0; i < 3; ++i) {
        // An unmatched word stays put. Once matched equals the text, the next update swaps in the
        // next word and clears matched.
        engine.update(0.016);  // not matched: the word stays
        EXPECT_EQ(utf8(m->text()), seen.back());
        m->matched = m->text();
        engine.update(0.016);
        EXPECT_EQ(m->matched, u"");
        seen.push_back(utf8(m->text()));
    }
    // Words keep quote order and are lower-cased ("ТРИ" gives "три"). When the first quote runs
    // out, the next draw starts "Ёлка".
    EXPECT_EQ(seen, (std::vector<std::string>{"раз", "два", "три", "ёлка"}));
}

TEST_F(QuoteFixture, QuoteTextIsCutAtNewlinesAndSingleSpaces) {
    const std::string text = "a b\r\n\nc  d";
    // split cuts only at '\n', so '\r' stays on its line, a blank line becomes an empty quote, and
    // a double space stays inside the quote.
    const auto quotes = QuoteBook::split(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    ASSERT_EQ(quotes.size(), 3u);
    EXPECT_EQ(quotes[0], u"a b\r");
    EXPECT_EQ(quotes[1], u"");
    EXPECT_EQ(quotes[2], u"c  d");
    draws = {0.9, 0.0};  // the third quote, then the first once it is used up
    systems::QuoteSystem qs(std::make_shared<const std::vector<std::u16string>>(quotes));
    std::vector<std::u16string> words;
    for (int i = 0; i < 5; ++i) words.push_back(qs.getNextWord());
    // Words are cut at each single space, so "c  d" yields "c", an empty word and "d". With three
    // quotes, 0.9 selects the third, and the following 0.0 selects the first.
    EXPECT_EQ(words, (std::vector<std::u16string>{u"c", u"", u"d", u"a", u"b\r"}));
}

// A quote half used when the list is replaced is dropped with its list: the next word starts a quote of the
// new one, and the old list, freed, is never read again.
TEST_F(QuoteFixture, ANewListStartsANewQuote) {
    // The first 0.0 picks the old list's only quote. The second 0.0 and the 0.6 pick "Ёлка" and
    // then "Раз Два" from the new list of two.
    draws = {0.0, 0.0, 0.6};
    auto old = quoteList({u"one two three"});
    systems::QuoteSystem qs(old);
    EXPECT_EQ(qs.getNextWord(), u"one");
    const auto replacement = quoteList({u"Ёлка", u"Раз Два"});
    qs.setAllQuotes(replacement);
    // If the system still read the old list after setAllQuotes, the words below would come from
    // freed memory.
    old.reset();  // the system's was the last
    EXPECT_EQ(qs.allQuotes(), replacement);
    EXPECT_EQ(qs.getNextWord(), u"ёлка");
    EXPECT_EQ(qs.getNextWord(), u"раз");
    EXPECT_EQ(qs.getNextWord(), u"два");
}

TEST_F(QuoteFixture, NoQuotesIsAClearError) {
    // A null list and an empty list both construct without error and throw vek::Error only when a
    // word is asked for.
    for (const auto& none : {systems::QuoteSystem::Quotes(), quoteList({})}) {
        systems::QuoteSystem qs(none);
        EXPECT_THROW(qs.getNextWord(), vek::Error);
    }
}

TEST(MatchAction, RunsInEveryUpdateWhileTheMatchLasts) {
    Engine engine;
    auto typing = engine.addSystem(std::make_shared<systems::TypingSystem>(blockFont()));
    engine.addSystem(std::make_shared<systems::MatchActionSystem>());
    int runs = 0;
    engine.add(
        {Entity::of({std::make_shared<TypingMatch>(u"да"), std::make_shared<components::Action>([&] { ++runs; })})});
    engine.update(0.016);
    EXPECT_EQ(runs, 0);
    // Once the word fully matches, the action runs in each of the two updates that follow. The
    // input "x" starts a new line that no longer matches, so the count stops at 2.
    typing->keyEvent(in(u"да"));
    engine.update(0.016);
    engine.update(0.016);
    EXPECT_EQ(runs, 2);
    typing->keyEvent(in(u"x"));
    engine.update(0.016);
    EXPECT_EQ(runs, 2);
}

// A menu-like scene: one engine in its lists, its keyboard hook feeding the typing system.
class WordScene : public vek::Scene {
public:
    explicit WordScene(std::shared_ptr<vek::text::Font> font) {
        // engine is initialized from its member initializer before this body runs, so addSystem
        // already has an engine to use.
        typing = engine->addSystem(std::make_shared<systems::TypingSystem>(font));
        engine->addSystem(std::make_shared<systems::MatchActionSystem>());
        engine->addSystem(std::make_shared<systems::TypingMatchDisplaySystem>(font));
        add(engine);
        // Every keyboard event the scene receives goes straight to the typing system.
        keyboardEvent = [this](const KeyboardEvent& e) { typing->keyEvent(e); };
    }
    std::shared_ptr<Engine> engine = std::make_shared<Engine>();
    std::shared_ptr<systems::TypingSystem> typing;
};

TEST(WordSceneThroughTheKernel, TypedWordCompletesTheBox) {
    auto font = blockFont();
    std::shared_ptr<WordScene> scene;
    // The factory captures the scene it builds so the test can reach its engine and typing system.
    auto k = support::TestKernel::boot(support::testRom().build(), [&] {
        scene = std::make_shared<WordScene>(font);
        return scene;
    });
    ASSERT_TRUE(scene);
    ASSERT_EQ(k.vek->scene(), scene);

    int chosen = 0;
    auto word = Entity::create();
    word->add(std::make_shared<TypingMatch>(u"пуск"));
    word->add(std::make_shared<components::MatchDisplay>(0));
    word->add(std::make_shared<components::Spatial>(128, 100));
    // The action removes its own entity, as menu words do, so it runs once; held weakly.
    word->add(std::make_shared<components::Action>([&chosen, weak = std::weak_ptr<Entity>(word)] {
        ++chosen;
        // The engine check stops a second removal once the entity has already left its engine.
        if (auto e = weak.lock(); e && e->engine) e->engine->remove({e});
    }));
    scene->engine->add({word});

    k.frame(1.0 / 60);
    auto& fb = *k.bios->frameBuffer;
    // Box at x = 128 - 16 = 112: nothing typed yet, every letter in 6.
    EXPECT_EQ(fb.at(114, 101), 6);

    k.vek->keyboard->keyDown(Key::SHIFT);
    // The upper-case input is lower-cased. The "x" is then removed by the backspace, so the line
    // is "пу".
    k.vek->keyboard->input(u"ПУ");
    k.vek->keyboard->keyUp(Key::SHIFT);
    k.vek->keyboard->input(u"x");
    k.vek->keyboard->keyDown(Key::BACKSPACE);
    k.vek->keyboard->keyUp(Key::BACKSPACE);
    k.frame(1.0 / 60);
    EXPECT_EQ(utf8(scene->typing->typed), "пу");
    EXPECT_EQ(fb.at(114, 101), 8);  // typed letters keep the font's colour
    // x = 130 is 112 + 2 + 16, the third letter, which has not been typed yet.
    EXPECT_EQ(fb.at(130, 101), 6);
    EXPECT_EQ(chosen, 0);

    k.vek->keyboard->input(u"ск");
    // Input is matched as soon as the keyboard delivers it: the completed word clears the line
    // before any frame runs.
    EXPECT_EQ(scene->typing->typed, u"");
    k.frame(1.0 / 60);
    k.frame(1.0 / 60);
    // The action ran only once over the two frames, because it removed its own entity.
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(word->engine);
    // The box's pixel is back to the scene's clear colour once the entity is gone.
    EXPECT_EQ(fb.at(114, 101), *scene->clearColorIndex);  // the box is gone
}

}  // namespace
