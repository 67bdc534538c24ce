/*
 * Reads little-endian integers, copies and in-place views from a borrowed span, moving pos_ past
 * each value. Every read first passes need, so a short read throws before pos_ moves and the
 * reader stays where it was; seek only clamps and never throws.
 */
#include "vek/tools/ByteReader.hpp"

#include "vek/Error.hpp"

namespace vek::tools {

// Compares against remaining() rather than pos_ + n, so a huge n cannot wrap the sum; pos_ never
// exceeds the size because seek clamps it.
void ByteReader::need(std::size_t n) const {
    if (n > remaining()) {
        throw EofError("Unexpected end of data: " + std::to_string(n) + " bytes needed at offset " +
                       std::to_string(pos_) + ", " + std::to_string(remaining()) + " left");
    }
}

std::uint8_t ByteReader::u8() {
    need(1);
    return bytes_[pos_++];
}

std::int8_t ByteReader::i8() { return static_cast<std::int8_t>(u8()); }

std::uint16_t ByteReader::u16() {
    need(2);
    // Low byte first: bytes 0x34 0x12 give 0x1234.
    const std::uint16_t v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::int16_t ByteReader::i16() { return static_cast<std::int16_t>(u16()); }

std::uint32_t ByteReader::u24() {
    need(3);
    const std::uint32_t v =
        std::uint32_t{bytes_[pos_]} | (std::uint32_t{bytes_[pos_ + 1]} << 8) | (std::uint32_t{bytes_[pos_ + 2]} << 16);
    pos_ += 3;
    return v;
}

std::int32_t ByteReader::i24() {
    const std::int32_t v = static_cast<std::int32_t>(u24());
    // Sign-extends bit 23: 0xFFFFFF becomes 0x7FFFFF - 0x800000 = -1, while 0x000001 becomes
    // 0x800001 - 0x800000 = 1.
    return (v ^ 0x800000) - 0x800000;
}

std::uint32_t ByteReader::u32() {
    need(4);
    const std::uint32_t v = std::uint32_t{bytes_[pos_]} | (std::uint32_t{bytes_[pos_ + 1]} << 8) |
                            (std::uint32_t{bytes_[pos_ + 2]} << 16) | (std::uint32_t{bytes_[pos_ + 3]} << 24);
    pos_ += 4;
    return v;
}

std::int32_t ByteReader::i32() { return static_cast<std::int32_t>(u32()); }

Bytes ByteReader::bytes(std::size_t n) {
    const auto v = view(n);
    return Bytes(v.begin(), v.end());
}

std::string ByteReader::string(std::size_t n) {
    const auto v = view(n);
    return std::string(v.begin(), v.end());
}

// The span points into the borrowed bytes and stays valid only as long as they do.
std::span<const std::uint8_t> ByteReader::view(std::size_t n) {
    need(n);
    const auto v = bytes_.subspan(pos_, n);
    pos_ += n;
    return v;
}

void ByteReader::skip(std::size_t n) {
    need(n);
    pos_ += n;
}

void ByteReader::seek(std::int64_t position) {
    if (position < 0) position = 0;
    pos_ = static_cast<std::uint64_t>(position) > bytes_.size() ? bytes_.size() : static_cast<std::size_t>(position);
}

}  // namespace vek::tools
