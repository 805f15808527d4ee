// Bullet's small blocks come back to it from free lists instead of the heap.
//
// The broadphase tree frees and makes nodes as colliders come and go (an attack collider switched on
// and off, a walker that stops and starts): with the heap that is a handful of allocations in
// frames that should make none. Blocks of up to kSmallest * kClasses bytes are carved from chunks and
// kept on a free list per size once freed; larger ones go to the heap as before. The memory of
// small blocks is kept until the process ends, bounded by the most Bullet ever held at once.
//
// Sanitizer builds keep Bullet's own allocator, so that the sanitizer sees every block.
#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define SCRAPDAYS_BULLET_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SCRAPDAYS_BULLET_POOL 0
#endif
#endif
#ifndef SCRAPDAYS_BULLET_POOL
#define SCRAPDAYS_BULLET_POOL 1
#endif

namespace engine {

namespace {
constexpr size_t kHeader = 16;   // before every block: what it is, so that freeing needs no size
constexpr size_t kSmallest = 16; // size classes are multiples of this
constexpr size_t kClasses = 32;  // up to 512 bytes
constexpr size_t kChunk = 64 * 1024;
constexpr uint64_t kSmallMark = 0x5c7a9d1b3e2f4061ull;
constexpr uint64_t kLargeMark = 0x5c7a9d1b3e2f4062ull;

struct Header {
  uint64_t mark;
  uint64_t word; // the size class of a small block; a large one keeps its heap pointer here
};
static_assert(sizeof(Header) == kHeader);

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  FreeBlock* free[kClasses] = {};
  char* chunk = nullptr;
  size_t chunkLeft = 0;
  std::atomic_flag busy = ATOMIC_FLAG_INIT;
  std::atomic<uint64_t> fromHeap{0};
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

// Bullet steps on one thread; the lock only guards against a second world on another one.
class Lock {
public:
  explicit Lock(Pool& p) : _p(p) {
    while (_p.busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Lock() { _p.busy.clear(std::memory_order_release); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

private:
  Pool& _p;
};

void* Large(size_t size, size_t alignment) {
  if (alignment < kHeader) alignment = kHeader;
  char* raw = static_cast<char*>(std::malloc(size + kHeader + alignment));
  if (!raw) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw) + kHeader;
  char* block = raw + (((start + alignment - 1) & ~(uintptr_t(alignment) - 1)) - reinterpret_cast<uintptr_t>(raw));
  std::memcpy(block - kHeader, &kLargeMark, sizeof(kLargeMark));
  std::memcpy(block - kHeader + sizeof(uint64_t), &raw, sizeof(raw));
  return block;
}

[[maybe_unused]] void* Allocate(size_t size, int alignment) {
  if (alignment > static_cast<int>(kSmallest) || size > kSmallest * kClasses)
    return Large(size, static_cast<size_t>(alignment > 0 ? alignment : 1));
  const size_t cls = size == 0 ? 0 : (size - 1) / kSmallest;
  Pool& p = ThePool();
  Lock lock(p);
  char* block;
  if (FreeBlock* f = p.free[cls]) {
    p.free[cls] = f->next;
    block = reinterpret_cast<char*>(f);
  } else {
    const size_t step = kHeader + (cls + 1) * kSmallest;
    if (p.chunkLeft < step) {
      // The rest of the old chunk is too small for this class; it is left unused.
      p.chunk = static_cast<char*>(std::malloc(kChunk));
      if (!p.chunk) return nullptr;
      p.chunkLeft = kChunk;
      p.fromHeap.fetch_add(1, std::memory_order_relaxed);
    }
    block = p.chunk + kHeader;
    p.chunk += step;
    p.chunkLeft -= step;
  }
  Header h{kSmallMark, cls};
  std::memcpy(block - kHeader, &h, kHeader);
  return block;
}

[[maybe_unused]] void Free(void* ptr) {
  if (!ptr) return;
  char* block = static_cast<char*>(ptr);
  Header h;
  std::memcpy(&h, block - kHeader, kHeader);
  if (h.mark == kSmallMark && h.word < kClasses) {
    Pool& p = ThePool();
    Lock lock(p);
    auto* f = reinterpret_cast<FreeBlock*>(block);
    f->next = p.free[h.word];
    p.free[h.word] = f;
    return;
  }
  if (h.mark == kLargeMark) {
    void* raw;
    std::memcpy(&raw, block - kHeader + sizeof(uint64_t), sizeof(raw));
    std::free(raw);
    return;
  }
  // A block from before the pool was set up: Bullet's own aligned blocks keep the heap pointer
  // just before the block.
  void* raw;
  std::memcpy(&raw, block - sizeof(void*), sizeof(void*));
  std::free(raw);
}

// Before any Bullet object is made: the library's blocks then all come from here.
const bool g_installed = [] {
  InstallBulletMemory();
  return true;
}();
} // namespace

void InstallBulletMemory() {
#if SCRAPDAYS_BULLET_POOL
  static const bool once = [] {
    btAlignedAllocSetCustomAligned(Allocate, Free);
    return true;
  }();
  (void)once;
#endif
}

bool BulletMemoryPooled() { return SCRAPDAYS_BULLET_POOL != 0 && g_installed; }

uint64_t BulletMemoryChunks() { return ThePool().fromHeap.load(std::memory_order_relaxed); }

} // namespace engine
