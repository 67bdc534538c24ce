/*
 * Appends each value low byte first, building the wider widths from narrower ones; the cast in u8
 * keeps only the low eight bits.
 */
#include "vek/tools/ByteWriter.hpp"

namespace vek::tools {

void ByteWriter::u8(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }

void ByteWriter::u16(std::uint32_t v) {
    u8(v);
    u8(v >> 8);
}

void ByteWriter::u24(std::uint32_t v) {
    // u24(0x123456) appends 56 34 12.
    u16(v);
    u8(v >> 16);
}

void ByteWriter::u32(std::uint32_t v) {
    u16(v);
    u16(v >> 16);
}

void ByteWriter::bytes(std::span<const std::uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }

void ByteWriter::string(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }

}  // namespace vek::tools
