#include <gtest/gtest.h>

#include <set>

#ifdef PLAT_NO_SDL
TEST(KeyTable, NeedsTheSdlDriver) { GTEST_SKIP() << "built without the SDL driver"; }
#else

#include "plat/Keyboard.hpp"
#include "sdl/KeyTable.hpp"

namespace {

// SDL's key values as numbers (its ABI): a printable key's symbol is its character, the others are
// the scan code with bit 30 set.
constexpr int sym(int scancode) { return scancode | (1 << 30); }

struct Row {
    int sym;
    int scancode;
    int code;
};

// Every key of a full keyboard that has a kit code, with the code the kit gives it.
std::vector<Row> keyboard() {
    std::vector<Row> rows = {
        {8, 42, 8},          {9, 43, 9},          {13, 40, 13},        {27, 41, 27},        {32, 44, 32},
        {sym(225), 225, 16}, {sym(229), 229, 16}, {sym(224), 224, 17}, {sym(228), 228, 17}, {sym(226), 226, 18},
        {sym(230), 230, 18}, {sym(72), 72, 19},   {sym(57), 57, 20},   {sym(75), 75, 33},   {sym(78), 78, 34},
        {sym(77), 77, 35},   {sym(74), 74, 36},   {sym(80), 80, 37},   {sym(82), 82, 38},   {sym(79), 79, 39},
        {sym(81), 81, 40},   {sym(73), 73, 45},   {127, 76, 46},       {sym(227), 227, 91}, {sym(231), 231, 92},
        {sym(101), 101, 93}, {sym(83), 83, 144},  {sym(71), 71, 145},  {'=', 46, 187},      {'-', 45, 189},
        {'`', 53, 192},      {'[', 47, 219},      {']', 48, 221},      {';', 51, 186},      {'\'', 52, 222},
        {'\\', 49, 220},     {',', 54, 188},      {'.', 55, 190},      {'/', 56, 191},      {'<', 100, 226},
        {sym(85), 85, 106},  {sym(87), 87, 107},  {sym(88), 88, 108},  {sym(86), 86, 109},  {sym(99), 99, 110},
        {sym(84), 84, 111},  {sym(98), 98, 96},
    };
    for (int i = 0; i < 26; ++i) rows.push_back({'a' + i, 4 + i, 65 + i});
    for (int i = 1; i <= 9; ++i) rows.push_back({'0' + i, 29 + i, 48 + i});
    rows.push_back({'0', 39, 48});
    for (int i = 1; i <= 9; ++i) rows.push_back({sym(88 + i), 88 + i, 96 + i});     // keypad 1 to 9
    for (int i = 0; i < 12; ++i) rows.push_back({sym(58 + i), 58 + i, 112 + i});    // F1 to F12
    for (int i = 0; i < 12; ++i) rows.push_back({sym(104 + i), 104 + i, 124 + i});  // F13 to F24
    return rows;
}

TEST(KeyTable, EveryKeyboardKeyGetsTheKitsCode) {
    std::set<int> codes;
    for (const Row& r : keyboard()) {
        EXPECT_EQ(plat::sdl::translateKey(r.sym, r.scancode), r.code) << "sym " << r.sym << " scancode " << r.scancode;
        codes.insert(r.code);
    }
    // Every key code a keyboard has: 8 to 226 less the five mouse buttons, 113 in all.
    std::set<int> all = {8,   9,   13,  16,  17,  18,  19,  20,  27,  45,  46,  91,  92,  93,
                         144, 145, 186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222, 226};
    for (int c = 32; c <= 40; ++c) all.insert(c);
    for (int c = 48; c <= 57; ++c) all.insert(c);
    for (int c = 65; c <= 90; ++c) all.insert(c);
    for (int c = 96; c <= 135; ++c) all.insert(c);
    EXPECT_EQ(all.size(), 113u);
    EXPECT_EQ(codes, all);
}

TEST(KeyTable, ClashingSymbolsAreTranslatedNotPassedThrough) {
    using namespace plat::Keyboard;
    EXPECT_EQ(plat::sdl::translateKey('\'', 52), QUOTE);  // not RIGHT (39)
    EXPECT_EQ(plat::sdl::translateKey('-', 45), MINUS);   // not INSERT (45)
    EXPECT_EQ(plat::sdl::translateKey('.', 55), PERIOD);  // not DELETE (46)
    EXPECT_EQ(plat::sdl::translateKey('[', 47), LEFTBRACKET);
    EXPECT_EQ(plat::sdl::translateKey('`', 53), BACKQUOTE);         // not NUMPAD_0 (96)
    EXPECT_EQ(plat::sdl::translateKey('a', 4), A);                  // not NUMPAD_1 (97)
    EXPECT_EQ(plat::sdl::translateKey(sym(88), 88), NUMPAD_ENTER);  // 108, not ENTER
}

TEST(KeyTable, OtherLayoutsFallBackToThePhysicalKey) {
    EXPECT_EQ(plat::sdl::translateKey(0x444, 4), 65);    // Cyrillic ef on the A key
    EXPECT_EQ(plat::sdl::translateKey(0x436, 51), 186);  // Cyrillic zhe on the semicolon key
    EXPECT_EQ(plat::sdl::translateKey(0x451, 53), 192);  // Cyrillic yo on the backquote key
    EXPECT_EQ(plat::sdl::translateKey('q', 20), 81);     // AZERTY: the symbol decides, not the place
}

TEST(KeyTable, UnmappedKeysGetCodesNoMappedKeyUses) {
    using plat::Keyboard::kUnmappedKeyBase;
    std::set<int> mapped;
    for (const Row& r : keyboard()) mapped.insert(r.code);
    const Row unmapped[] = {{sym(70), 70, kUnmappedKeyBase + 70},     // print screen
                            {sym(103), 103, kUnmappedKeyBase + 103},  // keypad equals
                            {sym(102), 102, kUnmappedKeyBase + 102},  // power
                            {0x20AC, 0, kUnmappedKeyBase},            // a symbol from nowhere
                            {0, -5, kUnmappedKeyBase},                // a damaged event
                            {0, 100000, kUnmappedKeyBase}};
    for (const Row& r : unmapped) {
        const int code = plat::sdl::translateKey(r.sym, r.scancode);
        EXPECT_EQ(code, r.code);
        EXPECT_EQ(mapped.count(code), 0u);
    }
}

}  // namespace

#endif
