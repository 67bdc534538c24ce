// The global operator new and delete of every program of the build (vek_executable links this): each
// form goes through the accountant of plat/Heap. What C code allocates is counted only where it is handed
// plat/CHeap (SDL, libpng, PCRE2, zlib); see plat/Heap.hpp for what is not.
#include <cstddef>
#include <cstdlib>
#include <new>

#include "heap/Counted.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define VEK_HEAP_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEK_HEAP_SANITIZED 1
#endif
#endif

#ifdef VEK_HEAP_SANITIZED
#include <dlfcn.h>
#endif

namespace {

using plat::heap::detail::allocate;
using plat::heap::detail::Blocks;
using plat::heap::detail::uncount;
using std::align_val_t;
using std::nothrow_t;
using std::size_t;

constexpr size_t kPlain = alignof(std::max_align_t);

// Each form of operator new and delete this program replaces, as the blocks come from and go to.
struct Forms {
    void* (*one)(size_t, const nothrow_t&) noexcept;
    void* (*many)(size_t, const nothrow_t&) noexcept;
    void* (*alignedOne)(size_t, align_val_t, const nothrow_t&) noexcept;
    void* (*alignedMany)(size_t, align_val_t, const nothrow_t&) noexcept;
    void (*freeOne)(void*) noexcept;
    void (*freeMany)(void*) noexcept;
    void (*freeOneSized)(void*, size_t) noexcept;
    void (*freeManySized)(void*, size_t) noexcept;
    void (*freeAlignedOne)(void*, align_val_t) noexcept;
    void (*freeAlignedMany)(void*, align_val_t) noexcept;
    void (*freeAlignedOneSized)(void*, size_t, align_val_t) noexcept;
    void (*freeAlignedManySized)(void*, size_t, align_val_t) noexcept;
};

using plat::heap::detail::mallocBlock;
void* plain(size_t n, const nothrow_t&) noexcept { return mallocBlock(n, kPlain); }
void* aligned(size_t n, align_val_t a, const nothrow_t&) noexcept { return mallocBlock(n, size_t(a)); }
void give(void* p) noexcept { std::free(p); }
void giveSized(void* p, size_t) noexcept { std::free(p); }
void giveAligned(void* p, align_val_t) noexcept { std::free(p); }
void giveAlignedSized(void* p, size_t, align_val_t) noexcept { std::free(p); }

constexpr Forms kMalloc{plain,       plain,       aligned,          aligned,         give, give, giveSized, giveSized,
                        giveAligned, giveAligned, giveAlignedSized, giveAlignedSized};

#ifdef VEK_HEAP_SANITIZED

// The sanitizer's own operator new and delete, which this program's hide: found once, past this
// program in the lookup order. Given each form's blocks, the sanitizer still reports a new[] released
// by delete, or a malloc released by delete. Where the sanitizer is linked into the program itself
// (clang's way), what comes next is the C++ library's, which would call back into this program's:
// the blocks are then malloc's.
template <class F>
bool find(F& f, const char* name, const void* runtime) {
    f = reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
    Dl_info at{};
    return f && ::dladdr(reinterpret_cast<const void*>(f), &at) && at.dli_fbase == runtime;
}

const Forms& forms() {
    static const Forms found = [] {
        Dl_info sanitizer{};
        if (!::dladdr(::dlsym(RTLD_DEFAULT, "__asan_init"), &sanitizer)) return kMalloc;
        const void* runtime = sanitizer.dli_fbase;
        Forms f{};
        const bool all = find(f.one, "_ZnwmRKSt9nothrow_t", runtime) && find(f.many, "_ZnamRKSt9nothrow_t", runtime) &&
                         find(f.alignedOne, "_ZnwmSt11align_val_tRKSt9nothrow_t", runtime) &&
                         find(f.alignedMany, "_ZnamSt11align_val_tRKSt9nothrow_t", runtime) &&
                         find(f.freeOne, "_ZdlPv", runtime) && find(f.freeMany, "_ZdaPv", runtime) &&
                         find(f.freeOneSized, "_ZdlPvm", runtime) && find(f.freeManySized, "_ZdaPvm", runtime) &&
                         find(f.freeAlignedOne, "_ZdlPvSt11align_val_t", runtime) &&
                         find(f.freeAlignedMany, "_ZdaPvSt11align_val_t", runtime) &&
                         find(f.freeAlignedOneSized, "_ZdlPvmSt11align_val_t", runtime) &&
                         find(f.freeAlignedManySized, "_ZdaPvmSt11align_val_t", runtime);
        return all ? f : kMalloc;
    }();
    return found;
}

#else

constexpr const Forms& forms() { return kMalloc; }

#endif

// The four forms of operator new, each with the delete that takes its blocks back.
constexpr Blocks kOne{[](size_t n, size_t) noexcept { return forms().one(n, std::nothrow); },
                      [](void* p, size_t) noexcept { forms().freeOne(p); }};
constexpr Blocks kMany{[](size_t n, size_t) noexcept { return forms().many(n, std::nothrow); },
                       [](void* p, size_t) noexcept { forms().freeMany(p); }};
constexpr Blocks kAlignedOne{
    [](size_t n, size_t a) noexcept { return forms().alignedOne(n, align_val_t(a), std::nothrow); },
    [](void* p, size_t a) noexcept { forms().freeAlignedOne(p, align_val_t(a)); }};
constexpr Blocks kAlignedMany{
    [](size_t n, size_t a) noexcept { return forms().alignedMany(n, align_val_t(a), std::nothrow); },
    [](void* p, size_t a) noexcept { forms().freeAlignedMany(p, align_val_t(a)); }};

// Out of the count, and back to where it came from.
template <class Free, class... Rest>
void release(void* p, Free free, Rest... rest) noexcept {
    if (!p) return;
    uncount(p);
    free(p, rest...);
}

}  // namespace

void* operator new(size_t n) { return allocate(n, kPlain, false, kOne); }
void* operator new[](size_t n) { return allocate(n, kPlain, false, kMany); }
void* operator new(size_t n, const nothrow_t&) noexcept { return allocate(n, kPlain, true, kOne); }
void* operator new[](size_t n, const nothrow_t&) noexcept { return allocate(n, kPlain, true, kMany); }
void* operator new(size_t n, align_val_t a) { return allocate(n, size_t(a), false, kAlignedOne); }
void* operator new[](size_t n, align_val_t a) { return allocate(n, size_t(a), false, kAlignedMany); }
void* operator new(size_t n, align_val_t a, const nothrow_t&) noexcept {
    return allocate(n, size_t(a), true, kAlignedOne);
}
void* operator new[](size_t n, align_val_t a, const nothrow_t&) noexcept {
    return allocate(n, size_t(a), true, kAlignedMany);
}

void operator delete(void* p) noexcept { release(p, forms().freeOne); }
void operator delete[](void* p) noexcept { release(p, forms().freeMany); }
void operator delete(void* p, size_t n) noexcept { release(p, forms().freeOneSized, n); }
void operator delete[](void* p, size_t n) noexcept { release(p, forms().freeManySized, n); }
void operator delete(void* p, const nothrow_t&) noexcept { release(p, forms().freeOne); }
void operator delete[](void* p, const nothrow_t&) noexcept { release(p, forms().freeMany); }
void operator delete(void* p, align_val_t a) noexcept { release(p, forms().freeAlignedOne, a); }
void operator delete[](void* p, align_val_t a) noexcept { release(p, forms().freeAlignedMany, a); }
void operator delete(void* p, size_t n, align_val_t a) noexcept { release(p, forms().freeAlignedOneSized, n, a); }
void operator delete[](void* p, size_t n, align_val_t a) noexcept { release(p, forms().freeAlignedManySized, n, a); }
void operator delete(void* p, align_val_t a, const nothrow_t&) noexcept { release(p, forms().freeAlignedOne, a); }
void operator delete[](void* p, align_val_t a, const nothrow_t&) noexcept { release(p, forms().freeAlignedMany, a); }
