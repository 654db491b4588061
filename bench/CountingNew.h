#pragma once
// Counts every heap allocation of a benchmark program, so a loop's share can
// be read (reported as allocs/op). Include it from the program's one source
// file: it replaces the global operator new and delete.
//
// Kept out of line so the compiler sees only the operators, never malloc and
// free, at each call.

#include <atomic>
#include <cstdlib>
#include <new>

namespace torvane::bench {
inline std::atomic<long long> g_iAllocations{0};
}  // namespace torvane::bench

[[gnu::noinline]] void* operator new(std::size_t size) {
  torvane::bench::g_iAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
