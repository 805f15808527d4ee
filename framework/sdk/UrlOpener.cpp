/*
 * Checks addresses and passes them to an installed handler, or records them in a list when there
 * is none.
 */
#include "framework/sdk/UrlOpener.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace framework {

namespace {
UrlOpener::Handler& HandlerSlot() {
  static UrlOpener::Handler h;
  return h;
}
std::vector<std::string>& OpenedList() {
  static std::vector<std::string> v;
  return v;
}
bool Printable(std::string_view url) {
  return std::all_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    // Without the cast, UTF-8 bytes above 127 would be negative where char is signed, and be
    // refused.
    return u > 32 && u != 127;
  });
}
} // namespace

bool UrlOpener::IsHttps(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size() || url.substr(0, scheme.size()) != scheme) return false;
  const char first = url[scheme.size()];
  return first != '/' && first != '?' && first != '#' && first != '@' && Printable(url);
}

bool UrlOpener::Open(const std::string& url) {
  // The limit is in bytes: 2048 pass, 2049 are refused.
  if (url.empty() || url.size() > 2048 || !Printable(url)) {
    Log::Error("Refused to open an address that is empty, too long or holds spaces or control characters.");
    return false;
  }
  // The handler's answer is the result, and the address is not added to the list.
  if (HandlerSlot()) return HandlerSlot()(url);
  Log::Info("Opening {0}", url);
  OpenedList().push_back(url);
  return true;
}

void UrlOpener::SetHandler(Handler handler) { HandlerSlot() = std::move(handler); }

const std::vector<std::string>& UrlOpener::Opened() { return OpenedList(); }

void UrlOpener::Reset() {
  HandlerSlot() = nullptr;
  OpenedList().clear();
}

} // namespace framework
