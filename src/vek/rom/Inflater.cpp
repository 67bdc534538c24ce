#include "vek/rom/Inflater.hpp"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>
#include <string>
#include <utility>

#include "plat/CHeap.hpp"
#include "plat/Heap.hpp"
#include "vek/Error.hpp"

namespace vek::rom {

namespace {
// The output grows by an eighth of what it holds, within these, so a large image takes few steps and
// none holds more than one step of room it does not use (kept, not given back). The block lives in pages
// of its own, which each step remaps rather than copies (plat::heap::resizeBlock).
constexpr std::size_t kFirstStep = std::size_t{256} << 10;
constexpr std::size_t kSmallestStep = std::size_t{64} << 10;
constexpr std::size_t kLargestStep = std::size_t{1} << 20;
// The largest window a zlib stream can ask for.
constexpr std::size_t kWindowBytes = std::size_t{1} << MAX_WBITS;
}  // namespace

// zlib's memory comes from the counted heap, so the heap's limit holds for it too; a refusal reaches zlib
// as no memory, and comes back as Z_MEM_ERROR. The window, which zlib asks for only once output comes, is
// made before the output's block.
void* Inflater::zlibAlloc(void* self, unsigned items, unsigned size) {
    auto* inflater = static_cast<Inflater*>(self);
    const std::size_t bytes = std::size_t{items} * size;
    if (inflater->window_ && !inflater->windowLent_ && bytes <= kWindowBytes) {
        inflater->windowLent_ = true;
        return inflater->window_;
    }
    return plat::heap::cMalloc(bytes);
}

void Inflater::zlibFree(void* self, void* p) {
    auto* inflater = static_cast<Inflater*>(self);
    if (p == inflater->window_)
        inflater->windowLent_ = false;
    else
        plat::heap::cFree(p);
}

Inflater::Inflater(std::size_t limit) : zs_(new z_stream{}), limit_(limit) {
    zs_->zalloc = zlibAlloc;
    zs_->zfree = zlibFree;
    zs_->opaque = this;
    int status = inflateInit(zs_);
    // Made after the state, which inflateInit asked for, so that only the window can be lent it.
    if (status == Z_OK && !(window_ = ::operator new(kWindowBytes, std::nothrow))) {
        inflateEnd(zs_);
        status = Z_MEM_ERROR;
    }
    if (status != Z_OK) {
        delete zs_;
        if (status == Z_MEM_ERROR) throw plat::heap::OutOfHeap(plat::heap::Task::current());
        throw Error("Could not start inflating the ROM");
    }
}

Inflater::~Inflater() {
    inflateEnd(zs_);
    ::operator delete(window_);
    delete zs_;
}

void Inflater::fail(int status) {
    if (status == Z_MEM_ERROR) throw plat::heap::OutOfHeap(plat::heap::Task::current());
    if (status == Z_NEED_DICT) throw Error("Invalid compressed ROM: it needs a preset dictionary");
    throw Error(std::string("Invalid compressed ROM: ") + (zs_->msg ? zs_->msg : "the stream is damaged"));
}

void Inflater::feed(std::span<const std::uint8_t> bytes) {
    zs_->next_in = const_cast<Bytef*>(bytes.data());
    zs_->avail_in = static_cast<uInt>(std::min<std::size_t>(bytes.size(), std::numeric_limits<uInt>::max()));
    std::size_t unfed = bytes.size() - zs_->avail_in;
    while (!done_) {
        if (zs_->avail_in == 0) {
            if (unfed == 0) return;
            zs_->avail_in = static_cast<uInt>(std::min<std::size_t>(unfed, std::numeric_limits<uInt>::max()));
            unfed -= zs_->avail_in;
        }
        if (out_.spare().empty()) {
            // One byte over the limit is room enough to tell a larger stream apart.
            const std::size_t step =
                out_.size() == 0 ? kFirstStep : std::clamp(out_.size() / 8, kSmallestStep, kLargestStep);
            out_.reserve(out_.size() + std::min(step - 1, limit_ - out_.size()) + 1);
        }
        const std::span<std::uint8_t> room = out_.spare();
        zs_->next_out = room.data();
        zs_->avail_out = static_cast<uInt>(std::min<std::size_t>(room.size(), std::numeric_limits<uInt>::max()));
        const uInt before = zs_->avail_out;
        const int status = ::inflate(zs_, Z_NO_FLUSH);
        const std::size_t out = before - zs_->avail_out;
        out_.written(out);
        if (out_.size() > limit_) throw Error("Inflated ROM is larger than " + std::to_string(limit_) + " bytes");
        if (status == Z_STREAM_END) {
            done_ = true;
        } else if (status == Z_BUF_ERROR) {
            if (zs_->avail_in == 0 && unfed == 0) return;      // wants more input
            if (out == 0 && zs_->avail_out > 0) fail(status);  // no way forward
        } else if (status != Z_OK) {
            fail(status);
        }
    }
}

InflatedImage Inflater::finish() {
    if (!done_) throw Error("Invalid compressed ROM: the stream is cut short");
    return std::move(out_);
}

}  // namespace vek::rom
