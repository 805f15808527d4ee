#include "framework/feedback/EffectSink.h"

#include "engine/render/Shape.h"
#include "engine/scene/SceneObject.h"

namespace framework {

namespace {
EffectSink* g_sink = nullptr;
}

void EffectSink::Set(EffectSink* sink) { g_sink = sink; }
EffectSink* EffectSink::Current() { return g_sink; }

void EffectSink::FlashShapes(SceneObject& target, const Vec4& color, float duration) {
  // Walked by hand: a hit must not allocate a list of the shapes it flashes.
  for (const auto& c : target.Components())
    if (auto* shape = dynamic_cast<Shape*>(c.get()); shape && shape->kind != ShapeKind::Disc)
      shape->Flash(color, duration);
  for (const auto& child : target.Children()) FlashShapes(*child, color, duration);
}

} // namespace framework
