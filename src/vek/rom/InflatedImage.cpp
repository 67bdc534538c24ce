/*
 * Manages the single heap block behind an InflatedImage. Moves hand the block over and leave the
 * source empty, reserve grows it through plat::heap, and written counts the bytes an inflater put
 * into the spare room.
 */
#include "vek/rom/InflatedImage.hpp"

#include <algorithm>
#include <utility>

#include "plat/Heap.hpp"

namespace vek::rom {

InflatedImage::~InflatedImage() { release(); }

InflatedImage::InflatedImage(InflatedImage&& other) noexcept
    : block_(std::exchange(other.block_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

InflatedImage& InflatedImage::operator=(InflatedImage&& other) noexcept {
    // Self-move does nothing; without this check, release would free the very block being kept.
    if (this != &other) {
        release();
        block_ = std::exchange(other.block_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

void InflatedImage::release() noexcept {
    plat::heap::freeBlock(block_);
    block_ = nullptr;
    size_ = capacity_ = 0;
}

void InflatedImage::reserve(std::size_t capacity) {
    // Never shrinks; a smaller request leaves the block as it is.
    if (capacity <= capacity_) return;
    plat::heap::resizeBlock(block_, capacity);
    // capacity_ changes only after resizeBlock returns, so a throw keeps the old capacity.
    capacity_ = capacity;
}

// Capped at the spare room: with capacity 10 and size 8, written(5) adds 2.
void InflatedImage::written(std::size_t n) { size_ += std::min(n, capacity_ - size_); }

bool operator==(const InflatedImage& image, const Bytes& bytes) {
    return std::equal(image.begin(), image.end(), bytes.begin(), bytes.end());
}

}  // namespace vek::rom
