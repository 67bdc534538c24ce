#pragma once
// The framework's one error type. Its text is what the player sees in the "Error" box,
// so where the system has a fixed message it is used exactly.
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vek {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Raised by byte readers when data ends early: a damaged ROM never reads past its end.
struct EofError : Error {
    using Error::Error;
};

// A default of an extension point that a subclass was meant to override.
struct NotImplementedError : Error {
    NotImplementedError(std::string_view cls, std::string_view op,
                        std::source_location where = std::source_location::current());
};

}  // namespace vek
