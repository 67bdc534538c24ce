#include <gtest/gtest.h>

#include <string>

#include "plat/Printable.hpp"

namespace {

struct Case {
    std::string in;
    std::string name;     // plat::printable
    std::string message;  // plat::printableMessage
};

TEST(Printable, EscapesWhatCouldActOnATerminalAndKeepsText) {
    using namespace std::string_literals;
    const Case cases[] = {
        {"dungeon", "dungeon", "dungeon"},
        {"русский 😀", "русский 😀", "русский 😀"},
        {"a\x1b[2Jb", "a\\x1b[2Jb", "a\\x1b[2Jb"},
        {"rate 22050\0x"s, "rate 22050\\x00x", "rate 22050\\x00x"},
        {"\v\t\x7f", "\\x0b\\x09\\x7f", "\\x0b\\x09\\x7f"},
        {"line\nnext", "line\\x0anext", "line\nnext"},
        // C1 controls written as UTF-8, and a bare C1 byte, which is not UTF-8.
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m", "\\xc2\\x9b31m"},
        {"\x9b", "\\x9b", "\\x9b"},
        {"\xc2\xa0", "\xc2\xa0", "\xc2\xa0"},  // U+00A0, the first after C1, is text
        // Each edge of the controls: U+001F and U+0020, U+007E and DEL, U+0080 and U+009F.
        {"\x1f", "\\x1f", "\\x1f"},
        {" ~", " ~", " ~"},
        {"\xc2\x80", "\\xc2\\x80", "\\xc2\\x80"},
        {"\xc2\x9f", "\\xc2\\x9f", "\\xc2\\x9f"},
        // Overlong, surrogate, past U+10FFFF, cut short. An overlong form is escaped whatever it stands
        // for: '/' or U+07FF in three bytes, U+FFFF in four; the shortest forms beside them are text.
        {"\xc0\xaf", "\\xc0\\xaf", "\\xc0\\xaf"},
        {"\xc1\xbf", "\\xc1\\xbf", "\\xc1\\xbf"},
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf", "\\xe0\\x80\\xaf"},
        {"\xe0\x9f\xbf", "\\xe0\\x9f\\xbf", "\\xe0\\x9f\\xbf"},
        {"\xdf\xbf\xe0\xa0\x80", "\xdf\xbf\xe0\xa0\x80", "\xdf\xbf\xe0\xa0\x80"},
        {"\xf0\x8f\xbf\xbf", "\\xf0\\x8f\\xbf\\xbf", "\\xf0\\x8f\\xbf\\xbf"},
        {"\xef\xbf\xbf\xf0\x90\x80\x80", "\xef\xbf\xbf\xf0\x90\x80\x80", "\xef\xbf\xbf\xf0\x90\x80\x80"},
        {"\xed\x9f\xbf\xee\x80\x80", "\xed\x9f\xbf\xee\x80\x80", "\xed\x9f\xbf\xee\x80\x80"},
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", "\\xf4\\x90\\x80\\x80"},
        {"\xd0", "\\xd0", "\\xd0"},
        // A backslash in a name is not an escape; in a message it may already be one.
        {"a\\x1bb", "a\\\\x1bb", "a\\x1bb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::printable(c.in), c.name) << c.in;
        EXPECT_EQ(plat::printableMessage(c.in), c.message) << c.in;
    }
}

TEST(Printable, AnEscapedNameIsUnambiguous) {
    EXPECT_NE(plat::printable("a\x1b"
                              "b"),
              plat::printable("a\\x1bb"));
}

}  // namespace
