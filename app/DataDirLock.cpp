/*
 * Takes an advisory flock on the folder's own descriptor and keeps that descriptor open as long as
 * the object lives, since closing it gives the lock up.
 */
#include "app/DataDirLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace app {

DataDirLock::DataDirLock(const std::filesystem::path& dataDir) {
  // Close-on-exec keeps a program started by the game from inheriting the descriptor, and the lock
  // with it.
  _fd = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (_fd < 0) {
    _reason = std::strerror(errno);
    return;
  }
  if (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
    _reason = errno == EWOULDBLOCK ? "another instance of the game is using it" : std::strerror(errno);
    return;
  }
  _held = true;
}

DataDirLock::~DataDirLock() {
  if (_fd >= 0) ::close(_fd);
}

} // namespace app
