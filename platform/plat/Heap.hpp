#pragma once
// The program's own heap, counted at every operator new and delete (platform/heap replaces them in every
// program of the build) and at every block that SDL, libpng, PCRE2 and zlib take through plat/CHeap: what
// is live, in the allocator's real block sizes, and a limit on it. The allocation that would take the live
// heap past the limit throws OutOfHeap, which names what the thread was building (plat/CHeap's functions
// return null instead). Outside the count: the libraries SDL loads (the display server's client, the sound
// server's, the GPU driver), which call malloc themselves, and the C and C++ runtimes' own buffers
// (stdio's, a thrown exception's, the threads' stacks).
#include <cstddef>
#include <memory>
#include <new>
#include <string>

namespace plat::heap {

// Bytes in blocks that operator new handed out and delete has not taken back, each as malloc_usable_size
// reports it and the allocator's word before it, and in resized blocks' pages: what they keep resident.
std::size_t live();
// Blocks handed out so far, for benchmarks that count allocations.
std::size_t allocations();
// The most that was live at once since the last resetPeak().
std::size_t peak();
void resetPeak();
// The live heap an allocation may not take it past; SIZE_MAX with no limit.
std::size_t cap();

// Room past every limit for the words of an error. The refusal that gives up at the cap, the OutOfHeap
// made with less than this left under it, frees it, so the message that says what was refused, whatever
// the refused work left live, is never refused in turn. A refusal of a request larger than the room,
// with this much left, gives none: its words have the room that is left.
inline constexpr std::size_t kErrorRoom = std::size_t{64} << 10;

// While one lives, no allocation outside an exempt thread takes the live heap more than `bytes` above
// what was live when the limit was made, and once the limit has refused one at its cap, no more than
// kErrorRoom past that. Limits nest: the tightest of those alive holds, in whatever order they go (the game's limit
// for the run lives with an object, not a scope).
class Limit {
public:
    explicit Limit(std::size_t bytes);
    ~Limit();
    Limit(const Limit&) = delete;
    Limit& operator=(const Limit&) = delete;

private:
    friend struct Limits;
    std::size_t cap_;
    bool spent_ = false;       // its error room given
    Limit* before_ = nullptr;  // the limits alive, in a list of their own
    Limit* after_ = nullptr;
};

// While one lives, allocations on this thread are counted but never refused for a limit: for a thread
// that must never be refused, as the audio callback, which runs inside the platform's C code, where a
// throw would end the program. Errors are worded past a limit in its error room, not here.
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
// thrown inside it. The text must outlive the task: a literal.
class Task {
public:
    explicit Task(const char* what);
    ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // The innermost task of this thread, or null.
    static const char* current();

private:
    const char* previous_;
};

// An allocation refused for the limit, or one the allocator could not serve. Its text, made without
// allocating, is "Out of memory while " and the task, or "Out of memory" outside any task.
class OutOfHeap : public std::bad_alloc {
public:
    explicit OutOfHeap(const char* task);
    // One that says `text`, words made once the refusal was caught, in the room it gave: the refusal,
    // told more closely, keeps its kind.
    static OutOfHeap saying(std::string text);
    const char* what() const noexcept override { return said_ ? said_->c_str() : text_; }

private:
    char text_[192];
    std::shared_ptr<const std::string> said_;
};

// What an error says for a bad_alloc: the task an OutOfHeap names, "Out of memory" for any other.
const char* describe(const std::bad_alloc& e);

// A block for a buffer that grows without a copy or a fill: it lives in pages of its own, which a growth
// remaps, moving them rather than copying, so the old block and the new are never held at once. Counted
// at its pages and limited as operator new's blocks are. resizeBlock() makes `block` (null for none)
// hold at least `size` bytes, keeping what it held up to the smaller size; when the limit or the system
// refuses, it throws OutOfHeap and `block` still holds what it held, counted as it was. freeBlock()
// gives one back; null is ignored.
void resizeBlock(void*& block, std::size_t size);
void freeBlock(void* block) noexcept;

// The allocator keeps the pages of freed blocks for blocks to come, and a large block, which it maps on
// its own, cannot use them: many small blocks freed under a block that lives on stay resident. This gives
// those pages back to the system once the live heap has fallen kGiveBackStep below its height since they
// last went back, and does nothing otherwise, so resident memory stays within about that of the count.
// It walks the allocator's free blocks: it is for the places where a program lets much go at once (the
// ROM reader, after it frees a replaced entry), never operator delete or a frame.
inline constexpr std::size_t kGiveBackStep = std::size_t{16} << 20;
void giveBack() noexcept;
// The times giveBack() has given pages back, for tests and benchmarks.
std::size_t giveBacks();

}  // namespace plat::heap
