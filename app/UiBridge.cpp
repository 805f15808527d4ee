#include "app/UiBridge.h"

#include "engine/input/Input.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"

namespace app {

UiBridge::UiBridge() : _owners(Input::MaxPointers) {
  _canvases.reserve(4);
  RenderHooks::AddUiHook(this);
  Input::AddPointerListener(this);
}

UiBridge::~UiBridge() {
  RenderHooks::RemoveUiHook(this);
  Input::RemovePointerListener(this);
}

const std::vector<UiCanvas*>& UiBridge::Canvases() {
  _canvases.clear();
  World* world = World::Current();
  if (!world) return _canvases;
  for (auto& root : world->GetScene().Roots()) root->GetAllInChildren<UiCanvas>(_canvases, false);
  std::erase_if(_canvases, [](UiCanvas* c) { return !c->IsActiveAndEnabled(); });
  return _canvases;
}

void UiBridge::DrawUi(UiSink& sink, int width, int height) {
  for (UiCanvas* canvas : Canvases()) canvas->Draw(sink, width, height);
}

bool UiBridge::OnPointerDown(int id, Vec2 pixel) {
  if (id < 0 || id >= Input::MaxPointers) return false;
  _owners[id] = nullptr;
  const auto& canvases = Canvases();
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
