#include "bench/AllocationCounter.h"

#include <cstdlib>
#include <new>

// Kept in a file of its own: where the replacements could be inlined into their
// callers, GCC takes the free() for a mismatch with operator new.

namespace {

std::size_t allocations = 0;

}  // namespace

std::size_t heapAllocations() { return allocations; }

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
