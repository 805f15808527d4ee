/*
 * Keeps one font file open at many pixel sizes, in a map held by a single static state. At is the
 * way in: it serves an open size or opens a new one, closing the least recently used when the map
 * is full, and MetricsAt and Width build on it. A failed start or open sets a flag that stops
 * further attempts until SetPath clears it. Pointers from At belong to this cache and die with an
 * eviction, SetPath or CloseAll, so fetch them again for each use.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <map>

namespace engine {

namespace {
// Sizes kept open at once; the least recently used goes first beyond this.
constexpr size_t MaxOpenSizes = 48;

struct Open {
  TTF_Font* font;
  uint64_t lastUse;
};

struct FontState {
  std::string path = FontLibrary::DefaultPath;
  std::map<int, Open> sizes;
  uint64_t clock = 0;
  bool failed = false;
  std::string scratch;

  ~FontState() {
    for (auto& [size, open] : sizes) TTF_CloseFont(open.font);
  }
};

FontState& State() {
  static FontState s;
  return s;
}

// Needs at least one open size, as it dereferences the minimum without checking for the end.
void EvictOldest(FontState& s) {
  auto oldest = std::min_element(s.sizes.begin(), s.sizes.end(),
                                 [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
  TTF_CloseFont(oldest->second.font);
  s.sizes.erase(oldest);
}
} // namespace

void FontLibrary::SetPath(std::string path) {
  CloseAll();
  State().path = std::move(path);
  State().failed = false;
}

const std::string& FontLibrary::Path() { return State().path; }

TTF_Font* FontLibrary::At(int pixelSize) {
  FontState& s = State();
  pixelSize = std::clamp(pixelSize, 1, 512);
  // Checked before the failure flag, so sizes that are already open keep working after another
  // size has failed.
  if (auto it = s.sizes.find(pixelSize); it != s.sizes.end()) {
    it->second.lastUse = ++s.clock;
    return it->second.font;
  }
  if (s.failed) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error("The font library could not start: {0}; labels will not draw.", TTF_GetError());
    s.failed = true;
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(s.path.c_str(), pixelSize);
  if (!font) {
    Log::Error("Font '{0}' could not be opened: {1}; labels will not draw.", s.path, TTF_GetError());
    s.failed = true;
    return nullptr;
  }
  // Evicts only after the new size has opened, so a failed open costs no cached one. Evicting
  // before the insert also keeps the new font from being the candidate.
  if (s.sizes.size() >= MaxOpenSizes) EvictOldest(s);
  s.sizes[pixelSize] = {font, ++s.clock};
  return font;
}

FontLibrary::Metrics FontLibrary::MetricsAt(int pixelSize) {
  TTF_Font* f = At(pixelSize);
  if (!f) return {};
  // SDL_ttf reports the descent as a negative number; the sign is flipped to match Metrics, so -5
  // becomes 5.
  return {TTF_FontHeight(f), TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

int FontLibrary::Width(std::string_view text, int pixelSize) {
  TTF_Font* f = At(pixelSize);
  if (!f || text.empty()) return 0;
  std::string& buf = State().scratch; // the library wants a terminated string
  // Reuses the buffer's capacity, so repeated measuring rarely allocates.
  buf.assign(text);
  int w = 0, h = 0;
  return TTF_SizeUTF8(f, buf.c_str(), &w, &h) == 0 ? w : 0;
}

void FontLibrary::CloseAll() {
  for (auto& [size, open] : State().sizes) TTF_CloseFont(open.font);
  State().sizes.clear();
}

} // namespace engine
