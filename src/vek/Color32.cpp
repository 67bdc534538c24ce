/*
 * Unpacks a 32-bit colour into red, green, blue and alpha using an input channel format, and keeps
 * them as 0–255 ints and 0–1 doubles. It also computes a luminance and repacks the channels using
 * an output format. A format is four channel ids (0 red, 1 green, 2 blue, 3 alpha), listed from
 * the most significant byte down. The span overloads require exactly four ids and throw vek::Error
 * otherwise.
 */
#include "vek/Color32.hpp"

#include <cmath>

#include "vek/Error.hpp"

namespace vek {

namespace {
// Converts a span of ids into a fixed format, throwing with the given message unless there are
// exactly four.
ChannelFormat checkedFormat(std::span<const int> ids, const char* message) {
    if (ids.size() != 4) throw Error(message);
    return {ids[0], ids[1], ids[2], ids[3]};
}
constexpr const char* kBadFormats = "Input and output formats must containt exactly 4 components";
constexpr const char* kBadFormat = "Format must consist of exactly 4 components";
}  // namespace

Color32::Color32(std::uint32_t value, const ChannelFormat& inFormat, std::optional<ChannelFormat> outFormat)
    : inFormat_(inFormat), input_(value) {
    // bytes_[0] holds the least significant byte and bytes_[3] the most significant one.
    for (int i = 0; i < 4; ++i) bytes_[i] = static_cast<std::uint8_t>(value >> (8 * i));
    auto channel = [&](int id) {
        for (int p = 0; p < 4; ++p) {
            // The first position of an id counts; position 0 names the most significant byte.
            if (inFormat_[p] == id) return static_cast<int>(bytes_[3 - p]);
        }
        // A channel the format does not name reads as 0.
        return 0;
    };
    r_ = channel(0);
    g_ = channel(1);
    b_ = channel(2);
    a_ = channel(3);
    rf_ = r_ / 255.0;
    gf_ = g_ / 255.0;
    bf_ = b_ / 255.0;
    af_ = a_ / 255.0;
    // This order of additions is part of the result: equal colours must tie exactly in the palette sort.
    luminance_ = (0.7152 * linearize(gf_) + 0.2126 * linearize(rf_)) + 0.0722 * linearize(bf_);
    // Without an output format the input one is reused, so output_ keeps the same layout.
    setOutFormat(outFormat.value_or(inFormat_));
}

Color32::Color32(std::uint32_t value, std::span<const int> inFormat, std::span<const int> outFormat)
    : Color32(value, checkedFormat(inFormat, kBadFormats), checkedFormat(outFormat, kBadFormats)) {}

Color32 Color32::ofRGB8(std::uint32_t value, std::optional<ChannelFormat> outFormat) {
    return Color32(value, kFormatARGB, outFormat);
}

int Color32::component(int id) const {
    switch (id) {
        case 0: return r_;
        case 1: return g_;
        case 2: return b_;
        case 3: return a_;
        // Unknown ids give 0, so an output position holding such an id packs a zero byte.
        default: return 0;
    }
}

// Squared distance in RGB with alpha ignored and no square root: (0,0,0) to (3,4,0) gives 25.
double Color32::distance(const Color32& other) const {
    const double dg = g_ - other.g_, dr = r_ - other.r_, db = b_ - other.b_;
    return (dg * dg + dr * dr) + db * db;
}

void Color32::setOutFormat(const ChannelFormat& format) {
    // Position 0 of the format fills the most significant byte, the same rule the constructor
    // reads with.
    bytes_[3] = static_cast<std::uint8_t>(component(format[0]));
    bytes_[2] = static_cast<std::uint8_t>(component(format[1]));
    bytes_[1] = static_cast<std::uint8_t>(component(format[2]));
    bytes_[0] = static_cast<std::uint8_t>(component(format[3]));
    const std::uint32_t packed = static_cast<std::uint32_t>(bytes_[0]) | static_cast<std::uint32_t>(bytes_[1]) << 8 |
                                 static_cast<std::uint32_t>(bytes_[2]) << 16 |
                                 static_cast<std::uint32_t>(bytes_[3]) << 24;
    // Stored signed, so a top byte of 0x80 or more gives a negative value.
    output_ = static_cast<std::int32_t>(packed);
}

void Color32::setOutFormat(std::span<const int> format) { setOutFormat(checkedFormat(format, kBadFormat)); }

// Turns a gamma-encoded channel into a linear one: 0.5 gives about 0.214, while values up to
// 0.03928 are only divided by 12.92.
double Color32::linearize(double x) { return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4); }

}  // namespace vek
