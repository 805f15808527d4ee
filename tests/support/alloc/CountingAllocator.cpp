#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SCRAPDAYS_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SCRAPDAYS_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef SCRAPDAYS_COUNT_ALLOCATIONS
#define SCRAPDAYS_COUNT_ALLOCATIONS 1
#endif

namespace {
std::atomic<uint64_t> g_count{0};
std::atomic<uint64_t> g_bytes{0};
} // namespace

namespace alloc_count {
bool Available() { return SCRAPDAYS_COUNT_ALLOCATIONS != 0; }
uint64_t Allocations() { return g_count.load(std::memory_order_relaxed); }
uint64_t Bytes() { return g_bytes.load(std::memory_order_relaxed); }

// Kept in a global so that the compiler can't elide the allocations under test.
void* volatile g_keep = nullptr;

bool SelfTest() {
  uint64_t before = Allocations();
  int* p = new int(7);
  g_keep = p;
  delete static_cast<int*>(g_keep);
  uint64_t afterNew = Allocations();
  g_keep = std::malloc(32);
  std::free(g_keep);
  return afterNew == before + 1 && Allocations() == afterNew + 1;
}
} // namespace alloc_count

#if SCRAPDAYS_COUNT_ALLOCATIONS
// malloc itself is counted by wrapping the C library's entry point.
extern "C" void* __libc_malloc(std::size_t); // NOLINT(bugprone-reserved-identifier): the C library's own name
extern "C" void* malloc(std::size_t n) {
  g_count.fetch_add(1, std::memory_order_relaxed);
  g_bytes.fetch_add(n, std::memory_order_relaxed);
  return __libc_malloc(n);
}

void* operator new(std::size_t n) {
  // operator new goes through malloc above, which counts it once.
  void* p = malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
