#pragma once
#include "framework/Namespace.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

/// Opens web and store pages in the system's browser. The app installs the platform's opener;
/// the default one only logs the address and remembers it.
class UrlOpener {
public:
  using Handler = std::function<bool(const std::string& url)>;

  /// Opens `url` unless it is empty, over-long or holds spaces or control characters.
  /// Returns whether the opener accepted it.
  static bool Open(const std::string& url);
  /// True for an "https://" address with a host.
  static bool IsHttps(std::string_view url);
  /// Replaces the platform opener; an empty handler restores the logging default.
  static void SetHandler(Handler handler);
  /// Every address handed to the default opener, oldest first.
  static const std::vector<std::string>& Opened();
  static void Reset();
};

} // namespace framework
