#pragma once
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace engine {

/// How writing a file whole went: `step` names the call that failed ("no temporary file", "write",
/// "fsync", "close", "rename"; null when it worked) with its errno; `written` is the new file as
/// it was closed (when `known`).
struct AtomicWriteResult {
  const char* step = nullptr;
  int error = 0;
  bool known = false;
  struct stat written {};

  bool Ok() const { return step == nullptr; }
};

/// Replaces `file` in the open folder `dirFd` with `data` so that a crash at any moment leaves the
/// old file or the new one, never a part: the bytes go to a new temporary file beside it
/// (`prefix` + file + a name of this process + `suffix`, made with O_EXCL so no planted link is
/// followed), are synced, renamed over the file, and the folder is synced so the rename lasts.
/// On failure the temporary file is removed and the old file is untouched.
AtomicWriteResult WriteFileAtomically(int dirFd, const std::string& file, std::string_view data,
                                      std::string_view prefix, std::string_view suffix);

} // namespace engine
