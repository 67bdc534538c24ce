#pragma once
// One zlib stream inflated as its bytes arrive: the header is checked on the first bytes, so a file that
// is not a stream is refused before more of it is read, and the output grows with what comes out, never
// from a guess of its size.
#include <cstddef>
#include <cstdint>
#include <span>

#include "vek/rom/InflatedImage.hpp"

struct z_stream_s;

namespace vek::rom {

class Inflater {
public:
    // Output past `limit` bytes is refused.
    explicit Inflater(std::size_t limit);
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // The next bytes of the stream; those after its end are ignored. Throws vek::Error ("Invalid compressed
    // ROM: ...", "Inflated ROM is larger than ...") as soon as the bytes so far show it, plat::heap::OutOfHeap
    // when zlib runs out of memory.
    void feed(std::span<const std::uint8_t> bytes);
    // The stream's end has been seen.
    bool done() const { return done_; }
    // The whole output, in one buffer with at most one growth step of room past it; vek::Error when the
    // stream is cut short.
    InflatedImage finish();

private:
    static void* zlibAlloc(void* self, unsigned items, unsigned size);
    static void zlibFree(void* self, void* p);
    void fail(int status);

    z_stream_s* zs_;
    void* window_ = nullptr;  // lent to zlib when it asks for its window
    bool windowLent_ = false;
    std::size_t limit_;
    InflatedImage out_;
    bool done_ = false;
};

}  // namespace vek::rom
