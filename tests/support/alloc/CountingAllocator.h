#pragma once
#include <cstdint>

/// Counts every heap allocation of the process (operator new and malloc, so the collision and
/// navigation libraries too), so that a test or a benchmark can show that a steady frame allocates
/// nothing. Linking this library replaces the allocators. Sanitizer builds replace them
/// themselves; there nothing is counted and Available() says so.
namespace alloc_count {
bool Available();
/// Allocations since the process started.
uint64_t Allocations();
/// Bytes requested since the process started.
uint64_t Bytes();
/// Counts allocations made while it lives.
class Scope {
public:
  Scope() : _start(Allocations()) {}
  uint64_t Count() const { return Allocations() - _start; }

private:
  uint64_t _start;
};
/// Allocates once through new and once through malloc and checks that both were counted.
bool SelfTest();
} // namespace alloc_count
