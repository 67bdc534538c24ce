#include "TextLines.hpp"

bool TextLines::next(Line& line) {
    if (done_) return false;
    if (at_ >= text_.size()) {
        // Past the last "\n" (or in an empty text) there is one more, empty line, unless a final line
        // end closes the text.
        if (format_.finalLineEndCloses || at_ > text_.size()) return false;
        done_ = true;
        line = {text_.substr(at_, 0), number_++, false};
        return true;
    }
    const std::size_t lf = text_.find('\n', at_);
    const std::size_t end = lf == std::string_view::npos ? text_.size() : lf;
    std::string_view cur = text_.substr(at_, end - at_);
    bool dropped = false;
    if (format_.dropsCarriageReturn && !cur.empty() && cur.back() == '\r') {
        cur.remove_suffix(1);
        dropped = true;
    }
    line = {cur, number_++, dropped};
    // The last line, with no "\n" after it, leaves nothing to walk.
    at_ = lf == std::string_view::npos ? text_.size() + 1 : lf + 1;
    return true;
}
