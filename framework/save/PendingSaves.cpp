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
  // A write removes its own entry (its wait ends), and may bring on another (caps credited at
  // once save the inventory again): go on until every entry seen has been written once.
  std::vector<int> written;
  for (;;) {
    auto it = std::find_if(Entries().begin(), Entries().end(), [&written](const Entry& e) {
      return std::find(written.begin(), written.end(), e.id) == written.end();
    });
    if (it == Entries().end()) break;
    written.push_back(it->id);
    std::function<void()> write = it->writeNow;
    write();
  }
  return static_cast<int>(written.size());
}

size_t PendingSaves::Count() { return Entries().size(); }

} // namespace framework
