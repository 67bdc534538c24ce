#pragma once
// The program's own heap, counted at every operator new and delete (platform/heap replaces them in every
// program of the build) and at every block that SDL, libpng, PCRE2 and zlib take through plat/CHeap: what
// is live, in the allocator's real block sizes, and a limit on it. The allocation that would take the live
// heap past the limit throws OutOfHeap, which names what the thread was building (plat/CHeap's functions
// return null instead). Outside the count: the libraries SDL loads (the display server's client, the sound
// server's, the GPU driver), which call malloc themselves, and the C and C++ runtimes' own buffers
// (stdio's, a thrown exception's, the threads' stacks).
#include <cstddef>
#include <new>

namespace plat::heap {

// Bytes in blocks that operator new handed out and delete has not taken back, as malloc_usable_size
// reports them. Zero in a program that does not link the replacement.
std::size_t live();
// Blocks handed out so far, for benchmarks that count allocations.
std::size_t allocations();
// The most that was live at once since the last resetPeak().
std::size_t peak();
void resetPeak();
// The live heap an allocation may not take it past; SIZE_MAX with no limit.
std::size_t cap();

// While one lives, no allocation outside an exempt thread takes the live heap more than `bytes` above
// what was live when the limit was made. Limits nest: the tightest of those alive holds, in whatever
// order they go (the game's limit for the run lives with an object, not a scope).
class Limit {
public:
    explicit Limit(std::size_t bytes);
    ~Limit();
    Limit(const Limit&) = delete;
    Limit& operator=(const Limit&) = delete;

private:
    std::size_t cap_;
    Limit* before_ = nullptr;  // the limits alive, in a list of their own
    Limit* after_ = nullptr;
};

// While one lives, allocations on this thread are counted but never refused for a limit: the audio
// callback runs inside the platform's C code, where a throw would end the program.
class Exempt {
public:
    Exempt();
    ~Exempt();
    Exempt(const Exempt&) = delete;
    Exempt& operator=(const Exempt&) = delete;

private:
    bool previous_;
};

// Names what this thread is building ("building the audio cache"); the innermost one names an OutOfHeap
// thrown inside it. The text must outlive the stage: a literal.
class Stage {
public:
    explicit Stage(const char* what);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The innermost stage of this thread, or null.
    static const char* current();

private:
    const char* previous_;
};

// An allocation refused for the limit, or one the allocator could not serve. Its text, made without
// allocating, is "Out of memory while " and the stage, or "Out of memory" outside any stage.
class OutOfHeap : public std::bad_alloc {
public:
    explicit OutOfHeap(const char* stage);
    const char* what() const noexcept override { return text_; }

private:
    char text_[192];
};

// What an error says for a bad_alloc: the stage an OutOfHeap names, "Out of memory" for any other.
const char* describe(const std::bad_alloc& e);

// A block taken from the allocator directly, for a buffer that grows without a copy or a fill (glibc's
// realloc moves a large block by remapping its pages): counted and limited as operator new's blocks are.
// resizeBlock() makes `block` (null for none) hold at least `size` bytes, keeping what it held up to the
// smaller size; when the limit or the allocator refuses, it throws OutOfHeap and `block` still holds what
// it held. freeBlock() gives one back; null is ignored.
void resizeBlock(void*& block, std::size_t size);
void freeBlock(void* block) noexcept;

namespace detail {
// The replacement's two halves; null only for a nothrow request that fails.
void* allocate(std::size_t size, std::size_t align, bool nothrow);
void release(void* p) noexcept;
// Defined by platform/heap alone; a Limit in a program without it stops the program.
extern const bool countedHeapLinked;
}  // namespace detail

}  // namespace plat::heap
