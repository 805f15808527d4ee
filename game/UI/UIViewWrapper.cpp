#include "game/UI/UIViewWrapper.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

REGISTER_COMPONENT(UIViewWrapper);

AnimatedView* UIViewWrapper::GetUIView() {
  if (!_uiView) _uiView = Get<AnimatedView>();
  if (!_uiView && !_reportedMissing) {
    // Once per wrapper: a screen without a view still keeps its flag, it just has nothing to animate.
    _reportedMissing = true;
    Log::Error("{}: {} has no AnimatedView on its object (_uiView)", Object().Path(), TypeName());
  }
  return _uiView.Get();
}

void UIViewWrapper::ShowView(bool force) {
  if (_shown) return;
  if (AnimatedView* view = GetUIView()) view->Show(force);
  _shown = true;
}

void UIViewWrapper::HideView(bool force) {
  if (!_shown) return;
  if (AnimatedView* view = GetUIView()) view->Hide(force);
  _shown = false;
}

} // namespace game
