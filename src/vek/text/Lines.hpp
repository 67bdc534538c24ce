#pragma once
// A text with its line breaks found once, when it is set: drawing finds any line without reading the
// ones before it, so a frame costs what it shows however long the text. The text only changes by a
// whole new one, so the breaks can never be out of date.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vek::text {

class Lines {
public:
    Lines() = default;
    explicit Lines(std::u16string text);
    Lines(const Lines& other);
    Lines(Lines&&) noexcept = default;
    Lines& operator=(const Lines& other);
    Lines& operator=(Lines&&) noexcept = default;
    Lines& operator=(std::u16string text);

    const std::u16string& text() const { return text_; }
    operator const std::u16string&() const { return text_; }  // NOLINT: reads as the text it holds
    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    void clear();

    // Lines are separated by "\n": one more than the breaks, so an empty text has one empty line.
    std::size_t count() const { return breaks_.size() + 1; }
    // Where line j starts and ends (the end at its "\n" or at the text's end), j below count().
    std::size_t start(std::size_t j) const { return j == 0 ? 0 : breaks_[j - 1] + 1; }
    std::size_t end(std::size_t j) const { return j < breaks_.size() ? breaks_[j] : text_.size(); }

    friend bool operator==(const Lines& a, std::u16string_view b) { return std::u16string_view(a.text_) == b; }
    friend bool operator==(const Lines& a, const Lines& b) { return a.text_ == b.text_; }

private:
    std::u16string text_;
    std::vector<std::size_t> breaks_;  // the positions of "\n", ascending
};

}  // namespace vek::text
