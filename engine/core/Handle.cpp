/*
 * Hands out and recycles the slots behind weak references; each release bumps the slot's
 * generation, so ids kept from before stop resolving.
 */
#include "engine/core/Handle.h"

namespace engine {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
  static std::vector<Slot> s(1); // slot 0 is never handed out
  return s;
}

std::vector<uint32_t>& HandleTable::Free() {
  static std::vector<uint32_t> f;
  return f;
}

HandleTable::Id HandleTable::Acquire(void* target) {
  auto& s = Slots();
  auto& f = Free();
  uint32_t index;
  if (!f.empty()) {
    index = f.back();
    f.pop_back();
  } else {
    index = static_cast<uint32_t>(s.size());
    s.push_back({});
    // Growing the vector may move the slots, so the pointer and count Resolve reads are renewed
    // here.
    _slotData = s.data();
    _slotCount = s.size();
  }
  s[index].target = target;
  return {index, s[index].generation};
}

void HandleTable::Release(Id id) {
  auto& s = Slots();
  if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
  s[id.index].target = nullptr;
  // Resolve treats generation 0 as null, so 4294967295 wraps to 1.
  if (++s[id.index].generation == 0) s[id.index].generation = 1;
  Free().push_back(id.index);
}

} // namespace engine
