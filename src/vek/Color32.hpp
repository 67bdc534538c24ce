#pragma once
// One colour, unpacked from a 32-bit value by a channel format and repacked on demand for the platform.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace vek {

// Four component ids (0 red, 1 green, 2 blue, 3 alpha), from the most to the least significant byte.
using ChannelFormat = std::array<int, 4>;

inline constexpr ChannelFormat kFormatRGBA{0, 1, 2, 3};  // 0xRRGGBBAA
inline constexpr ChannelFormat kFormatARGB{3, 0, 1, 2};  // 0xAARRGGBB: ROM palette entries and the screen output

class Color32 {
public:
    // The output format defaults to the input format.
    explicit Color32(std::uint32_t value, const ChannelFormat& inFormat = kFormatRGBA,
                     std::optional<ChannelFormat> outFormat = std::nullopt);
    // Formats of any length: anything but four ids throws
    // "Input and output formats must containt exactly 4 components".
    Color32(std::uint32_t value, std::span<const int> inFormat, std::span<const int> outFormat);

    // A ROM palette entry: read as 0xAARRGGBB, so a 24-bit value has alpha 0.
    static Color32 ofRGB8(std::uint32_t value, std::optional<ChannelFormat> outFormat = std::nullopt);

    // r, g, b or a for ids 0..3; 0 for any other id.
    int component(int id) const;
    // Squared distance of red, green and blue; alpha is ignored.
    double distance(const Color32& other) const;

    void setOutFormat(const ChannelFormat& format);
    // Anything but four ids throws "Format must consist of exactly 4 components" and keeps the earlier output.
    void setOutFormat(std::span<const int> format);

    std::int32_t output() const { return output_; }
    std::uint32_t input() const { return input_; }
    const ChannelFormat& inFormat() const { return inFormat_; }
    const std::array<std::uint8_t, 4>& bytes() const { return bytes_; }

    int r() const { return r_; }
    int g() const { return g_; }
    int b() const { return b_; }
    int a() const { return a_; }
    double rf() const { return rf_; }
    double gf() const { return gf_; }
    double bf() const { return bf_; }
    double af() const { return af_; }
    double luminance() const { return luminance_; }

    // The sRGB linearisation used by the luminance.
    static double linearize(double channel);

private:
    std::array<std::uint8_t, 4> bytes_{};  // least significant byte first
    ChannelFormat inFormat_;
    std::uint32_t input_;
    std::int32_t output_ = 0;
    int r_ = 0, g_ = 0, b_ = 0, a_ = 0;
    double rf_ = 0, gf_ = 0, bf_ = 0, af_ = 0;
    double luminance_ = 0;
};

}  // namespace vek
