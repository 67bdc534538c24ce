#include "vek/rom/Inflater.hpp"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>
#include <string>

#include "vek/Error.hpp"

namespace vek::rom {

namespace {
// Each new block as large as the output so far, within these: a small ROM takes little, a large one few blocks.
constexpr std::size_t kFirstBlock = std::size_t{64} << 10;
constexpr std::size_t kLargestBlock = std::size_t{4} << 20;
}  // namespace

Inflater::Inflater(std::size_t limit) : zs_(new z_stream{}), limit_(limit) {
    const int status = inflateInit(zs_);
    if (status != Z_OK) {
        delete zs_;
        if (status == Z_MEM_ERROR) throw std::bad_alloc();
        throw Error("Could not start inflating the ROM");
    }
}

Inflater::~Inflater() {
    inflateEnd(zs_);
    delete zs_;
}

void Inflater::fail(int status) {
    if (status == Z_MEM_ERROR) throw std::bad_alloc();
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
        if (blocks_.empty() || used_ == blocks_.back().size()) {
            // One byte over the limit is room enough to tell a larger stream apart.
            const std::size_t room = limit_ + 1 - total_;
            blocks_.emplace_back(std::min({std::max(total_, kFirstBlock), kLargestBlock, room}));
            used_ = 0;
        }
        Bytes& block = blocks_.back();
        zs_->next_out = block.data() + used_;
        zs_->avail_out = static_cast<uInt>(block.size() - used_);
        const uInt before = zs_->avail_out;
        const int status = ::inflate(zs_, Z_NO_FLUSH);
        const std::size_t out = before - zs_->avail_out;
        used_ += out;
        total_ += out;
        if (total_ > limit_) throw Error("Inflated ROM is larger than " + std::to_string(limit_) + " bytes");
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

Bytes Inflater::finish() {
    if (!done_) throw Error("Invalid compressed ROM: the stream is cut short");
    Bytes out;
    out.reserve(total_);
    for (Bytes& block : blocks_) {
        const std::size_t n = std::min(block.size(), total_ - out.size());
        out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
        Bytes().swap(block);
    }
    blocks_.clear();
    return out;
}

}  // namespace vek::rom
