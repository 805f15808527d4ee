/*
 * Loads vector sprites by name on first request and keeps them in a static map, failures included.
 * Find returns null for a failed sprite, while Get puts the Missing sprite in its place so that
 * callers can always draw.
 */
#include "engine/ui/SpriteSheet.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

namespace {
// Null entries remember sprites that failed, so each is reported once.
std::map<std::string, std::unique_ptr<VectorSprite>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<VectorSprite>, std::less<>> c;
  return c;
}

std::unique_ptr<VectorSprite> Load(const std::string& name) {
  std::string error;
  const std::shared_ptr<const nlohmann::json> j = Assets::LoadJson("sprites/" + name, &error);
  auto sprite = std::make_unique<VectorSprite>();
  if (j && VectorSprite::FromJson(*j, *sprite, error)) return sprite;
  Log::Error("Sprite '{0}' could not be loaded (sprites/{0}.json: {1}); drawing a magenta square instead.", name,
             error);
  return nullptr;
}
} // namespace

const VectorSprite* SpriteSheet::Find(std::string_view name) {
  auto& cache = Cache();
  // The map's transparent comparison looks up the view directly; a string is built only on a miss.
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(std::string(name), Load(std::string(name))).first;
  // The sprite lives on the heap under its own pointer, so later insertions do not move it; the
  // result stays valid until Clear.
  return it->second.get();
}

const VectorSprite& SpriteSheet::Get(std::string_view name) {
  const VectorSprite* s = Find(name);
  return s ? *s : VectorSprite::Missing();
}

// Also forgets failures, so the next request tries the file again.
void SpriteSheet::Clear() { Cache().clear(); }

} // namespace engine
