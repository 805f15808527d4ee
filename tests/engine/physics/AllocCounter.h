#pragma once
#include <cstdint>

/// Counts heap allocations in the engine test program: operator new (our code and the standard
/// containers) and the allocators of the collision and navigation libraries. Sanitizer builds
/// replace the allocators themselves, so there the counter reports itself unavailable.
namespace alloc_counter {
bool Available();
uint64_t Count();
/// Counts the allocations made while it lives.
class Scope {
public:
  Scope() : _start(Count()) {}
  uint64_t Allocations() const { return Count() - _start; }

private:
  uint64_t _start;
};
} // namespace alloc_counter
