#pragma once
// A pack that must be refused: its files, and the file, line and words of the refusal.
#include <cctype>
#include <map>
#include <ostream>
#include <string>

namespace rompack_test {

struct Refusal {
    const char* what;
    std::map<std::string, std::string> files;  // "manifest" is the manifest
    const char* file;                          // the file the message must name
    int line;
    std::string says;
};

inline void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

// A case's words as a test name.
inline std::string testName(std::string s) {
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

}  // namespace rompack_test
