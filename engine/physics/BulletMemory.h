#pragma once
#include <cstdint>

namespace engine {

/// Points Bullet's allocations at free lists that recycle its small blocks, so that colliders
/// joining and leaving the broadphase don't reach the heap once play is steady. Done when the
/// engine library loads; calling it again does nothing. Sanitizer builds leave Bullet's own.
void InstallBulletMemory();
/// Whether Bullet's blocks are recycled (false in sanitizer builds).
bool BulletMemoryPooled();
/// Chunks the free lists took from the heap so far.
uint64_t BulletMemoryChunks();

} // namespace engine
