#pragma once
// Counts heap allocations made by the whole program, for benchmarks that must
// not allocate per frame. Include it in exactly one source of a benchmark
// program: it replaces the global operator new.

#include <atomic>
#include <cstdlib>
#include <new>

// The replaced new takes its memory from malloc, so delete frees it there
// (the compiler cannot see that pairing).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
inline std::atomic<long long> gAllocations{0};
void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
