#include "bench/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replaced new takes its memory from malloc, so delete frees it there (the
// compiler cannot see that pairing).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace bench {

long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

}  // namespace bench
