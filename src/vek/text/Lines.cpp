#include "vek/text/Lines.hpp"

#include <utility>

namespace vek::text {

Lines::Lines(std::u16string text) { *this = std::move(text); }

Lines::Lines(const Lines& other) = default;

Lines& Lines::operator=(const Lines& other) {
    // Copied whole before either part is replaced: running out of memory halfway leaves the old lines.
    Lines copy(other);
    return *this = std::move(copy);
}

Lines& Lines::operator=(std::u16string text) {
    std::vector<std::size_t> breaks;
    for (std::size_t i = text.find(u'\n'); i != std::u16string::npos; i = text.find(u'\n', i + 1)) breaks.push_back(i);
    text_ = std::move(text);
    breaks_ = std::move(breaks);
    return *this;
}

void Lines::clear() {
    text_.clear();
    breaks_.clear();
}

}  // namespace vek::text
