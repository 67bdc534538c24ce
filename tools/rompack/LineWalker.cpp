#include "rompack/LineWalker.hpp"

#include "rompack/PackError.hpp"

namespace rompack {

LineWalker::LineWalker(const std::string& path, std::string_view text) : text_(text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        throw PackError(path, 1, "the file starts with a byte order mark: sources are UTF-8 without one");
}

bool LineWalker::next(SourceLine& line) {
    while (at_.offset < text_.size()) {
        const std::size_t lf = text_.find('\n', at_.offset);
        const std::size_t end = lf == std::string_view::npos ? text_.size() : lf;
        std::string_view cur = text_.substr(at_.offset, end - at_.offset);
        const int number = at_.number;
        at_.offset = lf == std::string_view::npos ? text_.size() : lf + 1;
        ++at_.number;
        if (!cur.empty() && cur.back() == '\r') cur.remove_suffix(1);
        const auto first = cur.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;
        cur = cur.substr(first, cur.find_last_not_of(" \t") - first + 1);
        // "# note" is a comment; "#..##..#" and a lone "#" are grid rows that start with ink.
        if (cur.size() > 1 && cur[0] == '#' && (cur[1] == ' ' || cur[1] == '\t')) continue;
        line = {number, cur};
        return true;
    }
    return false;
}

}  // namespace rompack
