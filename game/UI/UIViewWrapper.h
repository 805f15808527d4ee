#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/AnimatedView.h"
#include "game/Base/Namespace.h"

namespace game {

/// Base of every screen and panel: wraps the animated view on the same object and remembers
/// whether it has shown it. The flag, not the view, decides whether the view is told at all.
class UIViewWrapper : public Component {
  SCRAPDAYS_COMPONENT(UIViewWrapper)
public:
  void OnCreate() override { OnAwake(); }

  /// Shows the view (`force`: at once, without the animation) unless already shown.
  virtual void ShowView(bool force);
  /// Hides the view (`force`: at once, without the animation) unless already hidden.
  virtual void HideView(bool force);
  virtual bool CanShow() { return true; }
  virtual bool IsShown() const { return _shown; }

  /// The view on the same object, looked up the first time; null (with one error line) if missing.
  AnimatedView* GetUIView();

protected:
  /// Creation-time set-up of the derived screens; the base looks up the view.
  virtual void OnAwake() { GetUIView(); }

  Ref<AnimatedView> _uiView;
  bool _shown = false;

private:
  bool _reportedMissing = false;
};

} // namespace game
