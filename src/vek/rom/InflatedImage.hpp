#pragma once
// The bytes an inflater writes, in one block that grows as they come: its pages are moved by remapping
// them, never copied, and new room is never filled, so the output costs what it holds and one growth
// step more. The block is counted and limited by plat/Heap.
#include <cstddef>
#include <cstdint>
#include <span>

#include "vek/tools/ByteReader.hpp"

namespace vek::rom {

class InflatedImage {
public:
    using value_type = std::uint8_t;
    using const_iterator = const std::uint8_t*;
    using iterator = const_iterator;

    InflatedImage() = default;
    ~InflatedImage();
    InflatedImage(InflatedImage&& other) noexcept;
    InflatedImage& operator=(InflatedImage&& other) noexcept;
    InflatedImage(const InflatedImage&) = delete;
    InflatedImage& operator=(const InflatedImage&) = delete;

    const std::uint8_t* data() const { return bytes(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return capacity_; }
    const_iterator begin() const { return bytes(); }
    const_iterator end() const { return bytes() + size_; }
    operator std::span<const std::uint8_t>() const { return {bytes(), size_}; }

    // Room for `capacity` bytes in all; what is written stays. Throws plat::heap::OutOfHeap when the
    // heap's limit or the allocator refuses.
    void reserve(std::size_t capacity);
    // The room past the bytes written, not filled; written(n) takes its first n bytes in.
    std::span<std::uint8_t> spare() { return {bytes() + size_, capacity_ - size_}; }
    void written(std::size_t n);

    friend bool operator==(const InflatedImage& image, const Bytes& bytes);

private:
    std::uint8_t* bytes() const { return static_cast<std::uint8_t*>(block_); }
    void release() noexcept;

    void* block_ = nullptr;  // as plat::heap::resizeBlock keeps it, even when it throws
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace vek::rom
