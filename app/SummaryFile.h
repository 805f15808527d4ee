#pragma once
#include "app/Namespace.h"

#include <filesystem>
#include <string>

namespace app {

/// The machine-readable run summary's file (--summary-json): checked before the run so that a
/// long run does not end in a file it can't write, and written whole or not at all.
namespace SummaryFile {

/// Empty when `path` can be written (its folder exists and takes files, and it is not itself a
/// folder); else why not, for an error line.
std::string WhyNotWritable(const std::filesystem::path& path);

/// Writes `text` to a temporary file of its own beside `path` (created exclusively, never through
/// a link), fsyncs it and renames it over `path`: a reader sees the old file or the whole new one.
/// Empty on success, else what failed.
std::string WriteAtomically(const std::filesystem::path& path, const std::string& text);

} // namespace SummaryFile

} // namespace app
