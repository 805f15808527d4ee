#include "framework/events/CameraEvent.h"

namespace framework {

void CameraEvent::Trigger(CameraEventType eventType, SceneObject* target) {
  // A value per call rather than one shared instance: a listener that raises another camera
  // event while this one is delivered must not change what the remaining listeners read.
  const CameraEvent e{eventType, Ref<SceneObject>(target)};
  EventBus<CameraEvent>::Trigger(e);
}

} // namespace framework
