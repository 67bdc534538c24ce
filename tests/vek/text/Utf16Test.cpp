// ROM text is decoded once and kept for the whole run: the decoded string holds no spare room, and the
// length counted without decoding is the length decoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "vek/text/Utf16.hpp"

namespace {

TEST(Utf16, DecodesEachSequenceOrOneReplacementABadByteIntoAStringWithoutSpareRoom) {
    const struct {
        const char* what;
        std::string utf8;
        std::u16string text;
    } cases[] = {
        {"empty", "", u""},
        {"ASCII", "plain words", u"plain words"},
        {"Cyrillic past the short-string room", "достопримечательность", u"достопримечательность"},
        {"a letter past 16 bits", "a\xF0\x9F\x98\x80z", u"a\U0001F600z"},
        {"a bare continuation byte", "a\x80z", u"a\uFFFDz"},
        {"a lead byte cut short at the end", "ab\xE2\x82", u"ab\uFFFD\uFFFD"},
        {"a lead byte cut short by a line end", "\xE2\x82\nz", u"\uFFFD\uFFFD\nz"},
        {"an overlong form", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past the last code point", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"bytes that never start a letter", "\xFE\xFF", u"\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string decoded = vek::utf8ToU16(c.utf8);
        EXPECT_EQ(decoded, c.text);
        EXPECT_EQ(vek::utf16Length(c.utf8), c.text.size());
        EXPECT_EQ(decoded.capacity(), std::max(decoded.size(), std::u16string().capacity()));
    }
}

}  // namespace
