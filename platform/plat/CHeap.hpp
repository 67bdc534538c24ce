#pragma once
// The counted heap in the shape the C libraries take for their own memory (SDL, libpng, PCRE2 and zlib
// are each given these): their blocks are counted and limited as operator new's are. None of them throws:
// a block the limit or the allocator refuses comes back null, which each library reports as its own out
// of memory.
#include <cstddef>

namespace plat::heap {

void* cMalloc(std::size_t size) noexcept;
// Zeroed; null when count * size overflows.
void* cCalloc(std::size_t count, std::size_t size) noexcept;
// As realloc: null `block` allocates; on a refusal, null comes back and `block` still holds what it held.
void* cRealloc(void* block, std::size_t size) noexcept;
void cFree(void* block) noexcept;

}  // namespace plat::heap
