/*
 * Checks a path and replaces the file there, reporting a failure as text and success as an empty
 * string. WriteAtomically repeats the check of WhyNotWritable, then opens the folder and passes
 * its descriptor with the bare file name to the engine's writer.
 */
#include "app/SummaryFile.h"

#include "engine/core/AtomicWrite.h"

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
  // A bare name such as "run.json" has an empty parent, which stat and open would reject.
  return parent.empty() ? fs::path(".") : parent;
}

std::string Failed(const char* step, int error) { return fmt::format("{0}: {1}", step, std::strerror(error)); }

} // namespace

std::string WhyNotWritable(const fs::path& path) {
  if (path.empty() || !path.has_filename()) return "no file name";
  const fs::path folder = FolderOf(path);
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return fmt::format("folder '{0}': {1}", folder.string(), std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return fmt::format("'{0}' is not a folder", folder.string());
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return fmt::format("folder '{0}': {1}", folder.string(), std::strerror(errno));
  // lstat does not follow links, so a link to a folder passes; so does a missing file, which is
  // yet to be created.
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "it is a folder";
  return {};
}

std::string WriteAtomically(const fs::path& path, const std::string& text) {
  if (std::string why = WhyNotWritable(path); !why.empty()) return why;
  const fs::path folder = FolderOf(path);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return Failed("folder", errno);
  const engine::AtomicWriteResult written = engine::WriteFileAtomically(dir, path.filename().string(), text, ".", ".tmp");
  ::close(dir);
  return written.Ok() ? std::string() : Failed(written.step, written.error);
}

} // namespace app::SummaryFile
