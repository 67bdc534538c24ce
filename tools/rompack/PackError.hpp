#pragma once
// A source that the packer refuses: the text names the file and the line, so an asset author can go
// straight to it ("assets/text/quotes.txt:12: double space").
#include <string>
#include <string_view>

#include "vek/Error.hpp"

namespace rompack {

struct PackError : vek::Error {
    // line 0 means the file as a whole. The text shows the path escaped; `file` keeps it as given.
    // The message is taken as composed: names and words quoted in it are escaped by their caller.
    PackError(std::string_view file, int line, std::string_view message);
    std::string file;
    int line;
};

}  // namespace rompack
