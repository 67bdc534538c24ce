#pragma once
// The lines of a source held whole in one buffer, walked in place: a line is a view of the buffer, so
// reading a file of many short lines costs the file and nothing per line.
#include <cstddef>
#include <string>
#include <string_view>

#include "TextLines.hpp"

namespace rompack {

struct SourceLine {
    int number = 0;         // 1-based
    std::string_view text;  // trimmed, without the line end; a view of the walked buffer
};

class LineWalker {
public:
    // A source's lines are the game's: cut at each LF, a CR ending one dropped, a final LF closing the
    // last line.
    static constexpr TextLines::Format kLines{.finalLineEndCloses = true, .dropsCarriageReturn = true};

    // Where a line starts, to walk again from it.
    struct Mark {
        std::size_t offset = 0;
        int number = 1;
    };

    // From the start of a source. PackError at line 1 for a byte order mark: a source is UTF-8
    // without one, and the mark would otherwise stick to the first word.
    LineWalker(const std::string& path, std::string_view text);
    // From a mark made on the same text.
    LineWalker(std::string_view text, Mark from) : text_(text), at_(from) {}

    // The next line that is neither blank nor a comment; false at the end.
    // A comment is a line whose '#' is followed by a space or a tab ("# note"). Any other line that starts
    // with '#', a lone "#" too, is data, so every grid row can be written, even a single '#' pixel.
    bool next(SourceLine& line);
    // The next line of a section that runs up to the line that starts the next one: false at that line,
    // which is left for next(), or at the end.
    template <class StartsNext>
    bool nextInSection(SourceLine& line, StartsNext startsNext) {
        const Mark at = at_;
        if (!next(line)) return false;
        if (!startsNext(line)) return true;
        at_ = at;
        return false;
    }
    // Where the line that next() gives next starts (or the end).
    Mark mark() const { return at_; }

private:
    std::string_view text_;
    Mark at_;
};

}  // namespace rompack
