#pragma once
#include "framework/Namespace.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace framework {

/// A list of C++ callbacks on a component. Adding returns an id for Remove; a callback added or
/// removed while the list is being called takes effect from the next call.
template <class... Args> class CallbackList {
public:
  using Fn = std::function<void(Args...)>;

  int Add(Fn fn) {
    _entries.push_back({++_lastId, std::move(fn)});
    return _lastId;
  }
  void Remove(int id) {
    for (auto& e : _entries)
      if (e.id == id) e.id = 0;
    if (_depth == 0) Compact();
  }
  void Invoke(Args... args) {
    const size_t count = _entries.size();
    ++_depth;
    for (size_t i = 0; i < count; ++i)
      if (_entries[i].id != 0) _entries[i].fn(args...);
    if (--_depth == 0) Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& e : _entries) n += e.id != 0;
    return n;
  }

private:
  struct Entry {
    int id;
    Fn fn;
  };
  void Compact() {
    std::erase_if(_entries, [](const Entry& e) { return e.id == 0; });
  }
  std::vector<Entry> _entries;
  int _lastId = 0;
  int _depth = 0;
};

} // namespace framework
