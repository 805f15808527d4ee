#include "engine/core/AtomicWrite.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

namespace engine {

namespace {
std::atomic<unsigned> g_counter{0};

bool WriteAll(int fd, std::string_view data) {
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

// A name no other writer uses: this process and a counter, retried while it is taken.
int CreateTemporary(int dirFd, const std::string& file, std::string_view prefix, std::string_view suffix,
                    std::string& name) {
  for (int attempt = 0; attempt < 32; ++attempt) {
    name = fmt::format("{0}{1}.{2}-{3}{4}", prefix, file, static_cast<long>(::getpid()), g_counter++, suffix);
    // O_EXCL with O_CREAT never follows a link planted under this name; O_NOFOLLOW says so twice.
    const int fd = ::openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}
} // namespace

AtomicWriteResult WriteFileAtomically(int dirFd, const std::string& file, std::string_view data,
                                      std::string_view prefix, std::string_view suffix) {
  AtomicWriteResult r;
  std::string tmp;
  const int fd = CreateTemporary(dirFd, file, prefix, suffix, tmp);
  if (fd < 0) {
    r.step = "no temporary file";
    r.error = errno;
    return r;
  }
  if (!WriteAll(fd, data))
    r.step = "write";
  else if (::fsync(fd) != 0)
    r.step = "fsync";
  r.error = r.step ? errno : 0;
  r.known = !r.step && ::fstat(fd, &r.written) == 0;
  if (::close(fd) != 0 && !r.step) {
    r.step = "close";
    r.error = errno;
  }
  if (!r.step && ::renameat(dirFd, tmp.c_str(), dirFd, file.c_str()) != 0) {
    r.step = "rename";
    r.error = errno;
  }
  if (r.step) {
    ::unlinkat(dirFd, tmp.c_str(), 0);
    r.known = false;
    return r;
  }
  // The rename is only durable once the folder's entry is on disk too.
  ::fsync(dirFd);
  return r;
}

} // namespace engine
