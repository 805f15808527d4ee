/*
 * Replaces global new and delete, and the allocators of Bullet and Detour, with malloc and free,
 * adding one to a shared atomic counter per request. Frees are not counted. Under the address
 * sanitizer nothing is replaced and the count stays at zero, so ask Available before trusting it.
 */
#include "AllocCounter.h"

#include <DetourAlloc.h>
#include <LinearMath/btAlignedAllocator.h>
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

#if SCRAPDAYS_COUNT_ALLOCATIONS
void* Counted(std::size_t n) {
  // Relaxed order is enough, as the counter guards no other data.
  g_count.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which operator new would take for lack of memory and throw.
  return std::malloc(n ? n : 1);
}
void* BulletAlloc(size_t n) { return Counted(n); }
void* DetourAlloc(size_t n, dtAllocHint) { return Counted(n); }

// Both libraries route every allocation through these hooks; they are installed before main so
// that what they allocate and free always goes through the same pair.
[[maybe_unused]] const bool g_installed = [] {
  btAlignedAllocSetCustom(BulletAlloc, std::free);
  dtAllocSetCustom(DetourAlloc, std::free);
  return true;
}();
#endif
} // namespace

namespace alloc_counter {
bool Available() { return SCRAPDAYS_COUNT_ALLOCATIONS != 0; }
uint64_t Count() { return g_count.load(std::memory_order_relaxed); }
} // namespace alloc_counter

#if SCRAPDAYS_COUNT_ALLOCATIONS
void* operator new(std::size_t n) {
  void* p = Counted(n);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
