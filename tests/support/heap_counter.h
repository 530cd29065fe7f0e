// Counts every heap allocation of a test or benchmark program by replacing
// the global operator new, so steady frames can be shown to allocate
// nothing (a GL driver's own mallocs are not counted). Include from exactly
// one source file of the program.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace heap_counter {
inline std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  ++heap_counter::allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++heap_counter::allocations;
  return std::malloc(size ? size : 1);
}
// GCC sees malloc inside our operator new and flags the matching free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
