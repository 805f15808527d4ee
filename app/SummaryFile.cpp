#include "app/SummaryFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app::SummaryFile {

namespace fs = std::filesystem;

namespace {
fs::path FolderOf(const fs::path& path) {
  const fs::path parent = path.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

std::string Failed(const char* step, int error) { return fmt::format("{0}: {1}", step, std::strerror(error)); }

bool WriteAll(int fd, const std::string& data) {
  size_t off = 0;
  while (off < data.size()) {
    const ssize_t n = ::write(fd, data.data() + off, data.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    off += static_cast<size_t>(n);
  }
  return true;
}
} // namespace

std::string WhyNotWritable(const fs::path& path) {
  if (path.empty() || !path.has_filename()) return "no file name";
  const fs::path folder = FolderOf(path);
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return fmt::format("folder '{0}': {1}", folder.string(), std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return fmt::format("'{0}' is not a folder", folder.string());
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return fmt::format("folder '{0}': {1}", folder.string(), std::strerror(errno));
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "it is a folder";
  return {};
}

std::string WriteAtomically(const fs::path& path, const std::string& text) {
  if (std::string why = WhyNotWritable(path); !why.empty()) return why;
  const fs::path folder = FolderOf(path);
  fs::path tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 32 && fd < 0; ++attempt) {
    tmp = folder / fmt::format(".{0}.{1}-{2}.tmp", path.filename().string(), static_cast<long>(::getpid()), attempt);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Failed("no temporary file", errno);
  std::string error;
  if (!WriteAll(fd, text))
    error = Failed("write", errno);
  else if (::fsync(fd) != 0)
    error = Failed("fsync", errno);
  if (::close(fd) != 0 && error.empty()) error = Failed("close", errno);
  if (error.empty() && ::rename(tmp.c_str(), path.c_str()) != 0) error = Failed("rename", errno);
  if (!error.empty()) {
    ::unlink(tmp.c_str());
    return error;
  }
  // The rename lasts only once the folder's entry is on disk too.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

} // namespace app::SummaryFile
