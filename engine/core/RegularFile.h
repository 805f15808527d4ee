#pragma once
#include <cstddef>
#include <string>

namespace engine {

/// What reading a whole file from outside found.
struct FileText {
  enum class Status { Ok, Missing, NotRegular, TooLarge, Unreadable };
  Status status = Status::Missing;
  /// The file's bytes when `status` is Ok.
  std::string text;
  /// errno of the failing call when `status` is Unreadable.
  int error = 0;

  bool Ok() const { return status == Status::Ok; }
  /// Why the file was not read, for a log line ("is not a regular file", ...).
  std::string Reason(size_t maxBytes) const;
};

/// Reads `name` (relative to the open folder `dirFd`, or AT_FDCWD) whole. Only a regular file is
/// read: a FIFO, a device or a socket is refused without being opened for long, so nothing here
/// waits on a writer or reads forever; a file over `maxBytes` is refused. With `followLinks`
/// false a symbolic link is refused rather than followed.
FileText ReadRegularFile(int dirFd, const std::string& name, size_t maxBytes, bool followLinks);

} // namespace engine
