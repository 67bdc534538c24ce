#pragma once
// Little-endian writes appended to a byte buffer, the mirror of ByteReader.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "vek/tools/ByteReader.hpp"

namespace vek::tools {

class ByteWriter {
public:
    ByteWriter() = default;
    explicit ByteWriter(Bytes initial) : bytes_(std::move(initial)) {}

    // Values wider than the field keep their low bits, as a store of that width does.
    void u8(std::uint32_t v);
    void i8(std::int32_t v) { u8(static_cast<std::uint32_t>(v)); }
    void u16(std::uint32_t v);
    void i16(std::int32_t v) { u16(static_cast<std::uint32_t>(v)); }
    void u24(std::uint32_t v);
    void i24(std::int32_t v) { u24(static_cast<std::uint32_t>(v)); }
    void u32(std::uint32_t v);
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void bytes(std::span<const std::uint8_t> data);
    void string(std::string_view text);

    std::size_t size() const { return bytes_.size(); }
    const Bytes& data() const { return bytes_; }
    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

}  // namespace vek::tools
