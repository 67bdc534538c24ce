#pragma once
// A source that the packer refuses: the text names the file and the line, so an asset author can go
// straight to it ("assets/text/quotes.txt:12: double space").
#include <optional>
#include <string>
#include <string_view>

#include "vek/Error.hpp"

namespace rompack {

struct PackError : vek::Error {
    // At a line of the file. The text shows the path escaped; `file` keeps it as given. The message is
    // taken as composed: names and words quoted in it are escaped by their caller.
    PackError(std::string_view file, int line, std::string_view message);
    // The file as a whole: no line is named.
    PackError(std::string_view file, std::string_view message);
    std::string file;
    std::optional<int> line;

private:
    PackError(std::string_view file, std::optional<int> line, std::string_view message);
};

}  // namespace rompack
