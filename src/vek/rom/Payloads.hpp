#pragma once
// Encoders of the chunk payloads that the chunk classes decode. The packer and the tests' ROM builder
// both write through these, so the byte layout is kept in one place beside its reader.
// Counts are written as given: a test may declare more frames or tiles than it supplies.
#include <cstdint>

#include "vek/tools/ByteWriter.hpp"

namespace vek::rom::payload {

namespace detail {
inline const Bytes& pixelsOf(const Bytes& pixels) { return pixels; }
template <class T>
const Bytes& pixelsOf(const T& image) {
    return image.pixels;
}
}  // namespace detail

// Tiles: a list of byte buffers, or of records with `pixels`.
template <class Tiles>
Bytes tileset(int tileSize, int tileHeight, std::int32_t count, const Tiles& tiles) {
    tools::ByteWriter w;
    w.u8(static_cast<std::uint32_t>(tileSize));
    w.u8(static_cast<std::uint32_t>(tileHeight));
    w.i32(count);
    for (const auto& t : tiles) w.bytes(detail::pixelsOf(t));
    return w.take();
}

// Frames are records with `durationMs` and `pixels`; animations with `name`, `from`, `to`, `direction`.
template <class Frames, class Animations>
Bytes sprite(int width, int height, std::int32_t frameCount, const Frames& frames, const Animations& animations) {
    tools::ByteWriter w;
    w.u8(static_cast<std::uint32_t>(width));
    w.u8(static_cast<std::uint32_t>(height));
    w.i32(frameCount);
    for (const auto& f : frames) {
        w.i32(f.durationMs);
        w.bytes(f.pixels);
    }
    w.u16(static_cast<std::uint32_t>(animations.size()));
    for (const auto& a : animations) {
        w.u16(static_cast<std::uint32_t>(a.name.size()));
        w.string(a.name);
        w.u24(static_cast<std::uint32_t>(a.from));
        w.u24(static_cast<std::uint32_t>(a.to));
        w.i8(a.direction);
    }
    return w.take();
}

inline Bytes sound(int channels, int rate, int bitsPerSample, const Bytes& samples) {
    tools::ByteWriter w;
    w.u8(static_cast<std::uint32_t>(channels));
    w.u24(static_cast<std::uint32_t>(rate));
    w.u8(static_cast<std::uint32_t>(bitsPerSample));
    w.u24(static_cast<std::uint32_t>(samples.size()));
    w.bytes(samples);
    return w.take();
}

}  // namespace vek::rom::payload
