/*
 * Reads a whole file through a directory descriptor, turning each failure into a status instead of
 * throwing. The name is checked before the open and the descriptor again after it, because the
 * name may point elsewhere by then. The read runs to end of file rather than relying on the
 * reported size.
 */
#include "engine/core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
FileText Fail(FileText::Status status, int error = 0) {
  FileText r;
  r.status = status;
  r.error = error;
  return r;
}

// Closes the descriptor on every return path of ReadRegularFile.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};
} // namespace

std::string FileText::Reason(size_t maxBytes) const {
  switch (status) {
  case Status::Ok:
    return "read";
  case Status::Missing:
    return "not found";
  case Status::NotRegular:
    return "not a regular file (a link, a pipe or a device is never read)";
  case Status::TooLarge:
    return fmt::format("larger than {0} bytes", maxBytes);
  case Status::Unreadable:
    // `error` is only filled in for this status; the others need no errno.
    return fmt::format("unreadable ({0})", std::strerror(error));
  }
  return "unreadable";
}

FileText ReadRegularFile(int dirFd, const std::string& name, size_t maxBytes, bool followLinks) {
  // A look before the open: a device or a FIFO is never opened at all.
  struct stat st {};
  // ENOTDIR means part of the path is a plain file, so the name can't exist and counts as missing.
  if (::fstatat(dirFd, name.c_str(), &st, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT || errno == ENOTDIR ? Fail(FileText::Status::Missing)
                                               : Fail(FileText::Status::Unreadable, errno);
  if (!S_ISREG(st.st_mode)) return Fail(FileText::Status::NotRegular);
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return Fail(FileText::Status::TooLarge);

  // O_NONBLOCK: the name may have been swapped for a FIFO since the look.
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW);
  Fd f{::openat(dirFd, name.c_str(), flags)};
  if (f.fd < 0) {
    if (errno == ENOENT) return Fail(FileText::Status::Missing);
    // With O_NOFOLLOW, ELOOP says the name has become a symbolic link since the check above.
    return errno == ELOOP ? Fail(FileText::Status::NotRegular) : Fail(FileText::Status::Unreadable, errno);
  }
  if (::fstat(f.fd, &st) != 0) return Fail(FileText::Status::Unreadable, errno);
  if (!S_ISREG(st.st_mode)) return Fail(FileText::Status::NotRegular);

  FileText r;
  r.status = FileText::Status::Ok;
  // The size is only a first guess: the file may change, and files under /proc report 0.
  r.text.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  for (;;) {
    // The file may grow while it is read: one byte past the cap is enough to refuse it.
    if (got == r.text.size()) {
      if (got > maxBytes) return Fail(FileText::Status::TooLarge);
      // With a 100-byte cap and a 10-byte file, the buffer grows to 101 after the first 10 bytes,
      // and the next read returns 0 to confirm the end.
      r.text.resize(std::min(maxBytes + 1, got + 4096));
      if (got == r.text.size()) return Fail(FileText::Status::TooLarge);
    }
    const ssize_t n = ::read(f.fd, r.text.data() + got, r.text.size() - got);
    if (n < 0) {
      // A signal interrupted the read before it got data, so it is simply tried again.
      if (errno == EINTR) continue;
      return Fail(FileText::Status::Unreadable, errno);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > maxBytes) return Fail(FileText::Status::TooLarge);
  // Cuts off the unused tail, so the text holds only bytes that were read.
  r.text.resize(got);
  return r;
}

} // namespace engine
