#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

/// Generation-checked slots. Every component owns one slot while it lives; a Ref<T> remembers
/// the slot and its generation and reads null once the slot has been released.
class HandleTable {
public:
  struct Id {
    uint32_t index = 0;
    uint32_t generation = 0;
  };
  static Id Acquire(void* target);
  static void Release(Id id);
  static void* Resolve(Id id) {
    if (id.generation == 0 || id.index >= _slotCount) return nullptr;
    const Slot& slot = _slotData[id.index];
    return slot.generation == id.generation ? slot.target : nullptr;
  }

private:
  struct Slot {
    void* target = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& Free();
  // Where Slots() keeps them, for Resolve to read inline: every Ref read goes through it, and a
  // call into the engine library for each was a cost of its own with thousands of enemies.
  static inline const Slot* _slotData = nullptr;
  static inline size_t _slotCount = 0;
};

/// Anything that a Ref can point at.
class HandleOwner {
public:
  HandleOwner() : _handle(HandleTable::Acquire(this)) {}
  virtual ~HandleOwner() { HandleTable::Release(_handle); }
  HandleOwner(const HandleOwner&) = delete;
  HandleOwner& operator=(const HandleOwner&) = delete;
  HandleTable::Id Handle() const { return _handle; }

private:
  HandleTable::Id _handle;
};

/// A weak reference to a component or scene object: reads null once its target is destroyed.
template <class T> class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Set(p); }
  Ref& operator=(T* p) {
    Set(p);
    return *this;
  }
  T* Get() const {
    if (!_ptr) return nullptr;
    return HandleTable::Resolve(_id) ? _ptr : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

private:
  void Set(T* p) {
    _ptr = p;
    const HandleOwner* owner = nullptr;
    if constexpr (std::is_base_of_v<HandleOwner, T>)
      owner = p;
    else
      owner = dynamic_cast<const HandleOwner*>(p); // interfaces: the object behind them owns the slot
    _id = owner ? owner->Handle() : HandleTable::Id{};
    if (!owner) _ptr = nullptr;
  }
  T* _ptr = nullptr;
  HandleTable::Id _id{};
};

} // namespace engine
