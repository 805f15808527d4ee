/*
 * Turns linear time into eased progress and maps eases to and from their names. Each curved family
 * is written as an "in" curve, and Out and InOut build the other shapes by mirroring it. Evaluate
 * clamps time before it picks a curve. Both name lookups search the same table, so a new ease
 * needs a case in Evaluate and a row in the table.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// A half-size copy of the in curve, then its mirror image: with InQuad, t = 0.25 gives 0.125 and t
// = 0.75 gives 0.875.
float InOut(float t, float (*in)(float)) { return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f; }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
// Dips below zero before it rises: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
float InBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float InBackInOut(float t) { return t * t * ((kBackInOut + 1) * t - kBackInOut); }
float Out(float t, float (*in)(float)) { return 1 - in(1 - t); }

struct Named {
  Ease ease;
  const char* name;
};
constexpr Named kNames[] = {
    {Ease::Linear, "Linear"},         {Ease::InQuad, "InQuad"},   {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InCirc, "InCirc"},   {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InBack, "InBack"},   {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
};
} // namespace

namespace ease {
float Evaluate(Ease e, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (e) {
  case Ease::Linear:
    return t;
  case Ease::InQuad:
    return InQuad(t);
  case Ease::OutQuad:
    return Out(t, InQuad);
  case Ease::InOutQuad:
    return InOut(t, InQuad);
  case Ease::InCubic:
    return InCubic(t);
  case Ease::OutCubic:
    return Out(t, InCubic);
  case Ease::InOutCubic:
    return InOut(t, InCubic);
  case Ease::InCirc:
    return InCirc(t);
  case Ease::OutCirc:
    return Out(t, InCirc);
  case Ease::InOutCirc:
    return InOut(t, InCirc);
  case Ease::InBack:
    return InBack(t);
  case Ease::OutBack:
    return Out(t, InBack);
  case Ease::InOutBack:
    return InOut(t, InBackInOut);
  }
  return t;
}

// The match is exact and case-sensitive. On failure `out` keeps its value, so a caller can preset
// a default.
bool FromName(std::string_view name, Ease& out) {
  for (const Named& n : kNames)
    if (name == n.name) {
      out = n.ease;
      return true;
    }
  return false;
}

const char* Name(Ease e) {
  for (const Named& n : kNames)
    if (n.ease == e) return n.name;
  return "Linear";
}
} // namespace ease

} // namespace engine
