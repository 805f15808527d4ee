/*
 * Keeps JSON records as files in the data folder or one folder level below it. A save checks the
 * names, opens the folder as a descriptor, compares the text with what was last written, writes
 * atomically and then tells the write hooks. A load opens the folder the same way and, unless the
 * run is read-only, moves a file it can't use aside, so that the next save doesn't overwrite it.
 * The data folder, read-only switch, hooks and last-written records are shared by the whole
 * process without a lock, so calls belong on one thread.
 */
#include "framework/save/SaveStore.h"

#include "engine/core/AtomicWrite.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unordered_map>
#include <unistd.h>
#include <vector>

namespace framework {

namespace fs = std::filesystem;

namespace {
// A relative path, so until SetDataDir is called it is resolved against the working directory.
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
bool g_readOnly = false;
// Set after a failed write: the next failure is not logged again until a write succeeds.
bool g_failing = false;

constexpr const char* TmpSuffix = ".tmp";

// What the last write of a file put there, and the file it made: a save of the same text finds
// it still on disk (same file, size and change time) and leaves it be. Game code asks for saves
// on any change of the game's state, most of which leave a given record as it was.
struct Written {
  std::string data;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  struct timespec mtime {};
};
std::unordered_map<std::string, Written>& LastWritten() {
  static std::unordered_map<std::string, Written> w;
  return w;
}

// A file replaced by renaming shows another inode, and one edited in place another size or change
// time; either way the next save writes again.
bool SameFile(const struct stat& a, const Written& w) {
  return a.st_dev == w.dev && a.st_ino == w.ino && a.st_size == w.size && a.st_mtim.tv_sec == w.mtime.tv_sec &&
         a.st_mtim.tv_nsec == w.mtime.tv_nsec && S_ISREG(a.st_mode);
}

// Whether `file` in `dirFd` is still what this process last wrote there as `data`.
bool AlreadyOnDisk(int dirFd, const std::string& key, const std::string& file, const std::string& data) {
  // The text is compared first, so a changed record costs no file system call.
  const auto it = LastWritten().find(key);
  if (it == LastWritten().end() || it->second.data != data) return false;
  struct stat st {};
  return ::fstatat(dirFd, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(st, it->second);
}

// `bytes` is the length of the text after a write and -1 after a delete.
void Notify(const std::string& path, long bytes) {
  for (size_t i = 0; i < Hooks().size(); ++i) Hooks()[i].fn(path, bytes);
}

// "Saves/" becomes "Saves", and "/" becomes empty, which stands for the data folder itself.
std::string Trimmed(const std::string& folder) {
  std::string f = folder;
  while (!f.empty() && f.back() == '/') f.pop_back();
  return f;
}

bool ValidFolder(const std::string& folder) {
  // Folders are ours ("Saves/"), but check them as strictly as names.
  const std::string f = Trimmed(folder);
  return f.empty() || SaveStore::IsValidName(f);
}

/// An open folder descriptor, closed when it goes.
class Dir {
public:
  Dir() = default;
  explicit Dir(int fd) : _fd(fd) {}
  // The source is left at -1, so the descriptor is closed once, by its last holder.
  Dir(Dir&& o) noexcept : _fd(o._fd) { o._fd = -1; }
  Dir& operator=(Dir&&) = delete;
  ~Dir() {
    if (_fd >= 0) ::close(_fd);
  }
  int fd() const { return _fd; }
  bool ok() const { return _fd >= 0; }

private:
  int _fd = -1;
};

// The save folder inside the data folder, opened without following a link in its place.
// The data folder itself may be a link: that is the player's choice of where data lives.
Dir OpenFolder(const std::string& folder, bool create, int& error) {
  // The error code is dropped on purpose: if the folder is still not there, the open below fails
  // and reports why.
  if (create) {
    std::error_code ec;
    fs::create_directories(SaveStore::DataDir(), ec);
  }
  Dir data(::open(SaveStore::DataDir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!data.ok()) {
    error = errno;
    return Dir();
  }
  const std::string f = Trimmed(folder);
  if (f.empty()) return data;
  // An existing entry is the normal case. If it is something other than a folder, the openat below
  // refuses it.
  if (create && ::mkdirat(data.fd(), f.c_str(), 0755) != 0 && errno != EEXIST) {
    error = errno;
    return Dir();
  }
  Dir sub(::openat(data.fd(), f.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!sub.ok()) error = errno;
  return sub;
}

// Doesn't follow links, so a dangling link counts as present and its name as taken.
bool Present(int dirFd, const std::string& name) {
  struct stat st {};
  return ::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// ".corrupt", ".corrupt.1", ...: the first free one, else the last (the older copies stay).
std::string CorruptName(int dirFd, const std::string& file) {
  std::string name;
  // If MaxCorruptCopies were 3, the names tried would be ".corrupt", ".corrupt.1" and
  // ".corrupt.2"; with all three taken, ".corrupt.2" is returned and the rename in MoveAside
  // replaces that copy.
  for (int i = 0; i < SaveStore::MaxCorruptCopies; ++i) {
    name = i == 0 ? file + ".corrupt" : fmt::format("{0}.corrupt.{1}", file, i);
    if (!Present(dirFd, name)) return name;
  }
  return name;
}

void SaveFailed(const fs::path& target, const char* step, int error) {
  if (g_failing) return;
  g_failing = true;
  Log::Error("Save failed: '{0}' was not written ({1}: {2}); the previous file is kept. Further failures are not "
             "logged until a save works again.",
             target.string(), step, std::strerror(error));
}

void MoveAside(int dirFd, const std::string& folder, const std::string& file, const std::string& why) {
  const fs::path p = SaveStore::PathOf(folder, file);
  if (g_readOnly) {
    Log::Error("Save file '{0}' {1}; it is left as it is (this run does not save) and read as new.", p.string(), why);
    return;
  }
  const std::string corrupt = CorruptName(dirFd, file);
  if (::renameat(dirFd, file.c_str(), dirFd, corrupt.c_str()) != 0) {
    Log::Error("Save file '{0}' {1}; it could not be moved aside ({2}) and is read as new.", p.string(), why,
               std::strerror(errno));
    return;
  }
  ::fsync(dirFd);
  Log::Error("Save file '{0}' {1}; it was kept as '{2}' and a new one will be started.", p.string(), why, corrupt);
}
} // namespace

void SaveStore::SetDataDir(const fs::path& dir) {
  DataDirRef() = dir;
  // A new folder starts a new run of failures, so its first one is logged.
  g_failing = false;
}
const fs::path& SaveStore::DataDir() { return DataDirRef(); }
void SaveStore::SetReadOnly(bool readOnly) { g_readOnly = readOnly; }
bool SaveStore::ReadOnly() { return g_readOnly; }

bool SaveStore::IsValidName(const std::string& name) {
  // ".." is refused anywhere in the name, so "a..b" fails too. The limit of 200 counts bytes, not
  // characters.
  if (name.empty() || name.size() > 200 || name == "." || name.find("..") != std::string::npos) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 32) return false;
  return true;
}

// Checks nothing, and an absolute `file` would replace the whole path, so names are validated
// before this is called.
fs::path SaveStore::PathOf(const std::string& folder, const std::string& file) { return DataDir() / folder / file; }

// True means the text is on disk, whether written now or found unchanged; an unchanged one runs no
// hook and isn't counted.
bool SaveStore::Save(const std::string& folder, const std::string& file, const nlohmann::json& value) {
  if (!ValidFolder(folder) || !IsValidName(file)) {
    Log::Error("Save refused: '{0}{1}' is not a valid save file name.", folder, file);
    return false;
  }
  if (g_readOnly) return false;
  const fs::path target = PathOf(folder, file);
  int error = 0;
  Dir dir = OpenFolder(folder, true, error);
  if (!dir.ok()) {
    SaveFailed(target, "the folder can't be opened", error);
    return false;
  }
  // A text that is not UTF-8 is written with replacement characters rather than thrown on.
  const std::string data = value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::string key = target.string();
  if (AlreadyOnDisk(dir.fd(), key, file, data)) return true;
  // Forgotten before the write, so that after a failure no old record can make a later save skip
  // its work.
  LastWritten().erase(key);
  const AtomicWriteResult written = WriteFileAtomically(dir.fd(), file, data, "", TmpSuffix);
  if (!written.Ok()) {
    SaveFailed(target, written.step, written.error);
    return false;
  }
  if (g_failing) {
    g_failing = false;
    Log::Info("Saving works again ('{0}' written).", target.string());
  }
  // Without the new file's details no record is kept, and the next save of the same text simply
  // writes again.
  if (written.known)
    LastWritten()[key] = Written{data, written.written.st_dev, written.written.st_ino, written.written.st_size,
                                 written.written.st_mtim};
  ++g_writes;
  Notify(folder + file, static_cast<long>(data.size()));
  return true;
}

// Returns nothing alike for a bad name, a missing file and a damaged one, so callers start a new
// record in each case.
std::optional<nlohmann::json> SaveStore::Load(const std::string& folder, const std::string& file) {
  if (!ValidFolder(folder) || !IsValidName(file)) return std::nullopt;
  int error = 0;
  Dir dir = OpenFolder(folder, false, error);
  if (!dir.ok()) {
    // A folder that doesn't exist yet is normal before the first save and isn't logged.
    if (error != ENOENT)
      Log::Error("Save folder '{0}' can't be opened ({1}); its records are read as new.", (DataDir() / folder).string(),
                 std::strerror(error));
    return std::nullopt;
  }
  const engine::FileText read = engine::ReadRegularFile(dir.fd(), file, MaxFileBytes, false);
  if (read.status == engine::FileText::Status::Missing) return std::nullopt;
  if (!read.Ok()) {
    MoveAside(dir.fd(), folder, file, "is " + read.Reason(MaxFileBytes));
    return std::nullopt;
  }
  nlohmann::json j;
  try {
    // With exceptions turned off, bad syntax gives a discarded value; the catch turns whatever is
    // still thrown into the same result.
    j = nlohmann::json::parse(read.text, nullptr, false);
  } catch (const std::exception&) {
    j = nlohmann::json(nlohmann::json::value_t::discarded);
  }
  // A record must be an object: valid JSON such as [1] or 3 counts as damaged too.
  if (j.is_discarded() || !j.is_object()) {
    MoveAside(dir.fd(), folder, file, "is damaged");
    return std::nullopt;
  }
  return j;
}

// Load only checks that the text is a JSON object; a caller that rejects the contents can set the
// file aside here. If the file is missing, the failed move is logged.
void SaveStore::KeepAsCorrupt(const std::string& folder, const std::string& file) {
  if (!ValidFolder(folder) || !IsValidName(file)) return;
  int error = 0;
  Dir dir = OpenFolder(folder, false, error);
  if (dir.ok()) MoveAside(dir.fd(), folder, file, "is damaged");
}

void SaveStore::RemoveLeftoverTemporaries(const std::string& folder) {
  if (!ValidFolder(folder) || g_readOnly) return;
  int error = 0;
  Dir dir = OpenFolder(folder, false, error);
  if (!dir.ok()) return;
  // fdopendir takes the descriptor over; a duplicate keeps ours for the unlinks.
  DIR* d = ::fdopendir(::dup(dir.fd()));
  if (!d) return;
  const std::string suffix = TmpSuffix;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    // Matches by ending alone, so no record may have a name ending in ".tmp". A file called just
    // ".tmp" stays.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      ::unlinkat(dir.fd(), name.c_str(), 0);
  }
  ::closedir(d);
}

bool SaveStore::Exists(const std::string& folder, const std::string& file) {
  if (!ValidFolder(folder) || !IsValidName(file)) return false;
  int error = 0;
  Dir dir = OpenFolder(folder, false, error);
  return dir.ok() && Present(dir.fd(), file);
}

// False also when there was no such file; hooks run only after a real removal.
bool SaveStore::Delete(const std::string& folder, const std::string& file) {
  if (!ValidFolder(folder) || !IsValidName(file) || g_readOnly) return false;
  LastWritten().erase(PathOf(folder, file).string());
  int error = 0;
  Dir dir = OpenFolder(folder, false, error);
  if (!dir.ok() || ::unlinkat(dir.fd(), file.c_str(), 0) != 0) return false;
  ::fsync(dir.fd());
  Notify(folder + file, -1);
  return true;
}

// Ids count up and aren't handed out again, so removing a hook twice does no harm to a later one.
int SaveStore::AddWriteHook(WriteHook hook) {
  Hooks().push_back({g_nextHook, std::move(hook)});
  return g_nextHook++;
}

void SaveStore::RemoveWriteHook(int id) {
  std::erase_if(Hooks(), [id](const Hook& h) { return h.id == id; });
}

// Counts completed writes only, not deletes or saves skipped as unchanged.
long SaveStore::WriteCount() { return g_writes; }

} // namespace framework
