#pragma once
// The one line format of the texts the game reads from its ROM, its word list and its quotes, and of the
// packer's sources: a line runs up to the next "\n". What a text does with a "\r" before it and with a
// "\n" at its very end is its own rule, stated once in its class (WordProvider, QuoteBook) and read from
// there by whatever checks it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class TextLines {
public:
    struct Format {
        // A "\n" at the very end closes the last line; otherwise it opens one more, empty line (and an
        // empty text is one empty line).
        bool finalLineEndCloses;
        // A "\r" at the end of a line is no part of it.
        bool dropsCarriageReturn;
    };
    struct Line {
        std::string_view text;  // a view of the walked text, without its line end
        int number = 0;         // 1-based
        bool droppedCarriageReturn = false;
        // The line with the "\r" that the format dropped, as it stands in the text.
        std::string_view raw() const { return {text.data(), text.size() + (droppedCarriageReturn ? 1 : 0)}; }
    };

    TextLines(std::string_view text, Format format) : text_(text), format_(format) {}
    TextLines(std::span<const std::uint8_t> bytes, Format format)
        : TextLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), format) {}
    // From `offset` of the text, where line `number` starts (a place that offset() gave).
    TextLines(std::string_view text, Format format, std::size_t offset, int number)
        : text_(text), format_(format), at_(offset), number_(number) {}

    // The next line; false past the last.
    bool next(Line& line);
    // Where the line that next() gives next starts, and its number.
    std::size_t offset() const { return at_; }
    int number() const { return number_; }

    // Calls f(line) with each line of the text.
    template <class F>
    static void each(std::string_view text, Format format, F&& f) {
        TextLines lines(text, format);
        for (Line line; lines.next(line);) f(line);
    }
    template <class F>
    static void each(std::span<const std::uint8_t> bytes, Format format, F&& f) {
        each(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), format, f);
    }

private:
    std::string_view text_;
    Format format_;
    std::size_t at_ = 0;
    int number_ = 1;
    bool done_ = false;  // the open line after a final line end has been given
};
