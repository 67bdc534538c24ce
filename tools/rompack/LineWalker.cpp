/*
 * Walks a source held in one view, starting a fresh TextLines at the saved offset and line number
 * on each call. It skips blank and comment lines and returns trimmed views into the same text.
 * Because only that position is kept between calls, a Mark can restart the walk anywhere.
 */
#include "rompack/LineWalker.hpp"

#include "TextLines.hpp"
#include "rompack/PackError.hpp"

namespace rompack {

LineWalker::LineWalker(const std::string& path, std::string_view text) : text_(text) {
    // Only this constructor checks for the mark; the Mark constructor starts mid-text.
    if (text.starts_with("\xEF\xBB\xBF"))
        throw PackError(path, 1, "the file starts with a byte order mark: sources are UTF-8 without one");
}

bool LineWalker::next(SourceLine& line) {
    TextLines lines(text_, kLines, at_.offset, at_.number);
    for (TextLines::Line raw; lines.next(raw);) {
        // The position moves past every raw line, skipped ones too, so mark() after next() points
        // at the line after the one returned.
        at_ = {lines.offset(), lines.number()};
        std::string_view cur = raw.text;
        const auto first = cur.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;
        // Both ends are trimmed of spaces and tabs: " ab\t" becomes "ab".
        cur = cur.substr(first, cur.find_last_not_of(" \t") - first + 1);
        // "# note" is a comment; "#..##..#" and a lone "#" are grid rows that start with ink.
        if (cur.size() > 1 && cur[0] == '#' && (cur[1] == ' ' || cur[1] == '\t')) continue;
        line = {raw.number, cur};
        return true;
    }
    // At the end the position stays at the end, so later calls return false at once.
    at_ = {lines.offset(), lines.number()};
    return false;
}

}  // namespace rompack
