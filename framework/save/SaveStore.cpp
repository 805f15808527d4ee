#include "framework/save/SaveStore.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace framework {

namespace fs = std::filesystem;

namespace {
fs::path& DataDirRef() {
  static fs::path p = "data";
  return p;
}
struct Hook {
  int id;
  SaveStore::WriteHook fn;
};
std::vector<Hook>& Hooks() {
  static std::vector<Hook> h;
  return h;
}
int g_nextHook = 1;
long g_writes = 0;

void Notify(const std::string& path, long bytes) {
  for (size_t i = 0; i < Hooks().size(); ++i) Hooks()[i].fn(path, bytes);
}

bool ValidFolder(const std::string& folder) {
  // Folders are ours ("Saves/"), but check them as strictly as names.
  std::string f = folder;
  while (!f.empty() && f.back() == '/') f.pop_back();
  return f.empty() || SaveStore::IsValidName(f);
}

bool WriteAll(int fd, const std::string& data) {
  size_t off = 0;
  while (off < data.size()) {
    ssize_t n = ::write(fd, data.data() + off, data.size() - off);
    if (n <= 0) return false;
    off += static_cast<size_t>(n);
  }
  return true;
}
} // namespace

void SaveStore::SetDataDir(const fs::path& dir) { DataDirRef() = dir; }
const fs::path& SaveStore::DataDir() { return DataDirRef(); }

bool SaveStore::IsValidName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name == "." || name.find("..") != std::string::npos) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 32) return false;
  return true;
}

fs::path SaveStore::PathOf(const std::string& folder, const std::string& file) { return DataDir() / folder / file; }

bool SaveStore::Save(const std::string& folder, const std::string& file, const nlohmann::json& value) {
  if (!ValidFolder(folder) || !IsValidName(file)) {
    Log::Error("Save refused: '{0}{1}' is not a valid save file name.", folder, file);
    return false;
  }
  std::error_code ec;
  fs::create_directories(DataDir() / folder, ec);
  const fs::path target = PathOf(folder, file);
  const fs::path tmp = target.string() + ".tmp";
  const std::string data = value.dump(2);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Save failed: can't write '{0}'.", tmp.string());
    return false;
  }
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) {
    fs::rename(tmp, target, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(tmp, ec);
    Log::Error("Save failed: '{0}' was not written; the previous file is kept.", target.string());
    return false;
  }
  ++g_writes;
  Notify(folder + file, static_cast<long>(data.size()));
  return true;
}

std::optional<nlohmann::json> SaveStore::Load(const std::string& folder, const std::string& file) {
  if (!ValidFolder(folder) || !IsValidName(file)) return std::nullopt;
  const fs::path p = PathOf(folder, file);
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  in.close();
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    KeepAsCorrupt(folder, file);
    return std::nullopt;
  }
  return j;
}

void SaveStore::KeepAsCorrupt(const std::string& folder, const std::string& file) {
  if (!ValidFolder(folder) || !IsValidName(file)) return;
  const fs::path p = PathOf(folder, file);
  fs::path corrupt = p.string() + ".corrupt";
  std::error_code ec;
  fs::rename(p, corrupt, ec);
  Log::Error("Save file '{0}' is damaged; it was kept as '{1}' and a new one will be started.", p.string(),
             corrupt.filename().string());
}

bool SaveStore::Exists(const std::string& folder, const std::string& file) {
  if (!ValidFolder(folder) || !IsValidName(file)) return false;
  std::error_code ec;
  return fs::exists(PathOf(folder, file), ec);
}

bool SaveStore::Delete(const std::string& folder, const std::string& file) {
  if (!ValidFolder(folder) || !IsValidName(file)) return false;
  std::error_code ec;
  bool removed = fs::remove(PathOf(folder, file), ec);
  if (removed) Notify(folder + file, -1);
  return removed;
}

int SaveStore::AddWriteHook(WriteHook hook) {
  Hooks().push_back({g_nextHook, std::move(hook)});
  return g_nextHook++;
}

void SaveStore::RemoveWriteHook(int id) {
  std::erase_if(Hooks(), [id](const Hook& h) { return h.id == id; });
}

long SaveStore::WriteCount() { return g_writes; }

} // namespace framework
