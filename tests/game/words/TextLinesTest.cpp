// The one line format of the game's texts: cut at each "\n", and each text's own rule for a "\r" that ends
// a line and for a line end at the very end, as the word list, the quotes and the packer's sources read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuoteBook.hpp"
#include "TextLines.hpp"
#include "WordProvider.hpp"

namespace {

std::vector<std::string> linesOf(const std::string& text, TextLines::Format format) {
    std::vector<std::string> out;
    TextLines::each(std::string_view(text), format, [&](const TextLines::Line& line) {
        out.push_back(std::string(line.text) + (line.droppedCarriageReturn ? "[cr]" : ""));
    });
    return out;
}

TEST(TextLines, EachTextCutsByItsOwnRules) {
    using V = std::vector<std::string>;
    const struct {
        const char* text;
        V words;
        V quotes;
    } cases[] = {
        {"", V{}, V{""}},
        {"\n", V{""}, V{"", ""}},
        {"a\nb", V{"a", "b"}, V{"a", "b"}},
        {"a\nb\n", V{"a", "b"}, V{"a", "b", ""}},
        {"a\r\nb\r", V{"a[cr]", "b[cr]"}, V{"a\r", "b\r"}},
        {"a\r\r\n\n", V{"a\r[cr]", ""}, V{"a\r\r", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(linesOf(c.text, WordProvider::kLines), c.words);
        EXPECT_EQ(linesOf(c.text, QuoteBook::kLines), c.quotes);
    }
}

// A walk taken up again where it stood gives the same lines and numbers, and a line keeps the "\r" its
// format dropped within reach, as the packer's checks read it.
TEST(TextLines, AWalkGoesOnFromWhereItStood) {
    const std::string text = "one\r\ntwo\n\nfour";
    TextLines lines(text, WordProvider::kLines);
    TextLines::Line line;
    ASSERT_TRUE(lines.next(line));
    EXPECT_EQ(line.text, "one");
    EXPECT_EQ(line.raw(), "one\r");
    TextLines again(text, WordProvider::kLines, lines.offset(), lines.number());
    std::vector<std::pair<int, std::string>> rest;
    while (again.next(line)) rest.emplace_back(line.number, std::string(line.text));
    EXPECT_EQ(rest, (std::vector<std::pair<int, std::string>>{{2, "two"}, {3, ""}, {4, "four"}}));
}

}  // namespace
