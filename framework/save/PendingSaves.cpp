/*
 * Keeps a process-wide list of write callbacks, each under an id that Add hands out and Remove
 * accepts. FlushAll runs them in the order they were added.
 */
#include "framework/save/PendingSaves.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace framework {

namespace {
struct Entry {
  int id;
  std::function<void()> writeNow;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> e;
  return e;
}
int g_nextId = 1;
} // namespace

int PendingSaves::Add(std::function<void()> writeNow) {
  Entries().push_back({g_nextId, std::move(writeNow)});
  return g_nextId++;
}

void PendingSaves::Remove(int id) {
  std::erase_if(Entries(), [id](const Entry& e) { return e.id == id; });
}

int PendingSaves::FlushAll() {
  // A write removes its own entry (its wait ends): walk a copy of the ids.
  std::vector<int> ids;
  for (const Entry& e : Entries()) ids.push_back(e.id);
  int written = 0;
  for (int id : ids) {
    auto it = std::find_if(Entries().begin(), Entries().end(), [id](const Entry& e) { return e.id == id; });
    if (it == Entries().end()) continue;
    // The function is copied because running it can erase its entry, which would destroy the
    // stored function while it executes.
    std::function<void()> write = it->writeNow;
    write();
    ++written;
  }
  return written;
}

size_t PendingSaves::Count() { return Entries().size(); }

} // namespace framework
