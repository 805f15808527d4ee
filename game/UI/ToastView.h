#pragma once
#include "engine/core/Handle.h"
#include "game/Base/Namespace.h"
#include "game/UI/UIViewWrapper.h"

namespace engine {
class UiLabel;
} // namespace engine

namespace game {

/// Shows the toasts of ToastUtility on the desktop: the message on its label for a few seconds
/// of real time (it runs while the game is paused), then the view fades out.
class ToastView : public UIViewWrapper {
  SCRAPDAYS_COMPONENT(ToastView)
public:
  /// The label that carries the message.
  Ref<UiLabel> _label;
  /// Real seconds a message stays up.
  float _showSeconds = 2;

  void Configure(const Config& cfg) override;
  void OnDestroy() override;
  void Update() override;
  void Show(const std::string& message);

protected:
  void OnAwake() override;

private:
  double _hideAt = 0;
};

} // namespace game
