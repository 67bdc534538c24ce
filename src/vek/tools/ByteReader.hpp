#pragma once
// Little-endian reads over a borrowed span. Every read is bounds-checked first and throws
// vek::EofError when the data ends early, so outside data can never be read past its end.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vek {
using Bytes = std::vector<std::uint8_t>;
}

namespace vek::tools {

class ByteReader {
public:
    // The bytes are not copied: they must outlive the reader.
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t u8();
    std::int8_t i8();
    std::uint16_t u16();
    std::int16_t i16();
    std::uint32_t u24();
    std::int32_t i24();
    std::uint32_t u32();
    std::int32_t i32();

    // n bytes copied out (checked before anything is allocated).
    Bytes bytes(std::size_t n);
    // n raw bytes as a string, kept byte for byte (names are UTF-8 but may be damaged).
    std::string string(std::size_t n);
    // n bytes in place, without a copy.
    std::span<const std::uint8_t> view(std::size_t n);
    void skip(std::size_t n);

    std::size_t position() const { return pos_; }
    // Clamped to [0, size]: a seek never fails, a later read does.
    void seek(std::int64_t position);
    std::size_t size() const { return bytes_.size(); }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }

private:
    void need(std::size_t n) const;

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace vek::tools
