#include "app/UiBridge.h"

#include "engine/input/Input.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"

#include <algorithm>

namespace app {

// One slot per pointer id, so the handlers can index it directly once they have refused ids
// outside 0 to MaxPointers - 1.
UiBridge::UiBridge() : _owners(Input::MaxPointers) {
  _canvases.reserve(4);
  RenderHooks::AddUiHook(this);
  Input::AddPointerListener(this);
}

UiBridge::~UiBridge() {
  RenderHooks::RemoveUiHook(this);
  Input::RemovePointerListener(this);
}

namespace {
bool IsCanvas(const Component& c) { return ComponentCast<UiCanvas>(const_cast<Component*>(&c)) != nullptr; }
} // namespace

const std::vector<UiCanvas*>& UiBridge::Canvases() {
  _canvases.clear();
  World* world = World::Current();
  if (!world) return _canvases;
  // The world keeps the list of canvases as they come and go: walking the whole scene for them
  // twice a frame cost more than drawing them once a crowd is on the map. It lists them in the
  // order they were made; drawing goes by scene order (a handful, sorted without allocating).
  for (Component* c : world->Watched(&IsCanvas))
    if (!c->Destroying() && !c->Object().Destroying())
      if (auto* canvas = ComponentCast<UiCanvas>(c); canvas->IsActiveAndEnabled()) _canvases.push_back(canvas);
  const Scene& scene = world->GetScene();
  std::sort(_canvases.begin(), _canvases.end(), [&](UiCanvas* a, UiCanvas* b) { return scene.Precedes(*a, *b); });
  return _canvases;
}

void UiBridge::DrawUi(UiSink& sink, int width, int height) {
  for (UiCanvas* canvas : Canvases()) canvas->Draw(sink, width, height);
}

bool UiBridge::OnPointerDown(int id, Vec2 pixel) {
  if (id < 0 || id >= Input::MaxPointers) return false;
  // Forgets the canvas of an earlier press whose release never arrived.
  _owners[id] = nullptr;
  const auto& canvases = Canvases();
  // Reverse of the drawing order, so the canvas drawn last gets the first chance.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    // Pointers may come before the first frame is drawn: the canvas must know the window's size.
    (*it)->SetScreenSize(Screen::Width(), Screen::Height());
    if ((*it)->PointerDown(id, pixel)) {
      _owners[id] = *it;
      return true;
    }
  }
  return false;
}

bool UiBridge::OnPointerMove(int id, Vec2 pixel) {
  if (id < 0 || id >= Input::MaxPointers) return false;
  UiCanvas* canvas = _owners[id].Get();
  return canvas && canvas->PointerMove(id, pixel);
}

bool UiBridge::OnPointerUp(int id, Vec2 pixel) {
  if (id < 0 || id >= Input::MaxPointers) return false;
  UiCanvas* canvas = _owners[id].Get();
  _owners[id] = nullptr;
  return canvas && canvas->PointerUp(id, pixel);
}

bool UiBridge::OnWheel(Vec2 pixel, float notches) {
  const auto& canvases = Canvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if ((*it)->PointerWheel(pixel, notches)) return true;
  return false;
}

} // namespace app
