#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UiBox.h"

#include <functional>
#include <vector>

namespace engine {

enum class ViewTransition { Fade, SlideFromLeft, SlideFromRight, SlideFromTop, SlideFromBottom };

/// Shows and hides a UI object with a fade or a slide from a screen edge. Hiding ends with the
/// object deactivated; showing activates it first. The slide moves the object by the canvas's
/// width or height, so anything that fits on the canvas starts fully off screen.
class AnimatedView : public Component {
  SCRAPDAYS_COMPONENT(AnimatedView)
public:
  /// How the view comes in and goes out.
  ViewTransition Transition = ViewTransition::Fade;
  /// Seconds a show or a hide takes unless forced; 0 switches at once.
  float Duration = 0.3f;
  /// Counts real time, so views still animate while the game is paused (time scale 0).
  bool UnscaledTime = true;
  /// The view starts hidden: its object is deactivated once built.
  bool StartHidden = false;
  /// Seconds a show waits before the view starts coming in (unless forced): meanwhile it counts
  /// as shown but is not seen and takes no taps, so that what happens under it can be watched.
  float ShowDelay = 0;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnDisable() override;
  void Update() override;

  /// Shows the view; `force` skips the animation. Nothing happens if it is already shown.
  void Show(bool force = false);
  /// Hides the view; `force` skips the animation. Nothing happens if it is already hidden.
  void Hide(bool force = false);
  /// Shown, or on its way in.
  bool IsShown() const { return _shown; }
  bool IsAnimating() const { return _animating; }
  /// Shown, but still waiting out its ShowDelay before it comes in.
  bool Waiting() const { return _shown && _waitLeft > 0; }
  /// 0 hidden .. 1 shown, eased.
  float Visibility() const;
  /// Opacity the view adds to its subtree.
  float Alpha() const;
  /// Offset of the slide for a canvas of `canvasSize` units.
  Vec2 Offset(Vec2 canvasSize) const;

  /// Called each time a show has finished (at once when forced).
  void AddShownListener(std::function<void()> fn) { _onShown.push_back(std::move(fn)); }
  /// Called each time a hide has finished, after the object was deactivated.
  void AddHiddenListener(std::function<void()> fn) { _onHidden.push_back(std::move(fn)); }

private:
  void Finish();
  static void Notify(std::vector<std::function<void()>>& listeners);

  float _progress = 1; // 0 hidden .. 1 shown, linear in time
  float _waitLeft = 0;
  bool _shown = true;
  bool _animating = false;
  std::vector<std::function<void()>> _onShown;
  std::vector<std::function<void()>> _onHidden;
};

} // namespace engine
