// The word list and the quotes are decoded line by line into strings sized to their length; the lines
// must come out as the framework's decoder makes them, and the reckoned length must be the length made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DecodedText.hpp"
#include "vek/text/Utf16.hpp"

namespace {

std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(DecodedText, DecodesAsTheFrameworkDoesIntoAStringWithoutSpareRoom) {
    const struct {
        const char* what;
        std::string utf8;
    } cases[] = {
        {"empty", ""},
        {"ASCII", "plain words"},
        {"Cyrillic past the short-string room", "достопримечательность"},
        {"a letter past 16 bits", "a\xF0\x9F\x98\x80z"},
        {"a bare continuation byte", "a\x80z"},
        {"a lead byte cut short at the end", "ab\xE2\x82"},
        {"a lead byte cut short by a line end", "\xE2\x82\nz"},
        {"an overlong form", "\xC0\xAF"},
        {"an encoded surrogate", "\xED\xA0\x80"},
        {"past the last code point", "\xF4\x90\x80\x80"},
        {"bytes that never start a letter", "\xFE\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string expected = vek::utf8ToU16(c.utf8);
        const std::u16string decoded = DecodedText::decode(bytes(c.utf8));
        EXPECT_EQ(decoded, expected);
        EXPECT_EQ(DecodedText::units(bytes(c.utf8)), expected.size());
        EXPECT_EQ(decoded.capacity(), std::max(decoded.size(), std::u16string().capacity()));
    }
}

}  // namespace
