#pragma once
#include "app/Namespace.h"
#include "engine/core/Math.h"

#include <array>

namespace app {

/// The bot's tunables: distances in metres, times in game seconds.
struct BotSettings {
  /// Pick-ups nearer than this are walked to.
  float pickupSight = 30;
  /// While a safe of a current event is closed only pick-ups this near are a detour worth taking:
  /// the street's loot would otherwise lead the bot about until its time is up.
  float questPickupSight = 8;
  /// Standing this close to a pick-up counts as standing on it.
  float pickupReach = 0.4f;
  /// Give up a pick-up that has not been taken after this long.
  float gatherTimeout = 6;
  /// Enemies nearer than this are walked towards, so that the automatic fire finds them.
  float huntRadius = 14;
  /// Enemies nearer than this are waited for: the bot stands and lets the weapons work.
  float holdRadius = 5;
  /// Longest stand for one engagement, then walk on for `holdCooldown` before standing again.
  float holdMax = 4;
  float holdCooldown = 3;
  /// Further than this from the refill area the bot counts itself out of the camp.
  float campRadius = 15;
  /// Time out of the camp before heading back (the game offers a refill 30 s after leaving).
  float roamSeconds = 45;
  /// While a current event has closed safes the bot stays out this long at most before heading back.
  float questRoamSeconds = 240;
  /// Below this share of its health the bot heads back to refill once the camp can offer it.
  float retreatHealth = 0.25f;
  /// Standing this close to the refill area counts as having arrived.
  float arriveRadius = 1.0f;
  /// Wait this long for the offer at the refill area, then step out and in again.
  float offerWait = 1.5f;
  /// How far to step out of the refill area, and how many times before roaming again.
  float reenterDistance = 6;
  int maxReenters = 4;
  /// A step out that takes longer than this is cut short.
  float reenterTimeout = 5;
  /// Give up walking back to the camp after this long.
  float returnTimeout = 120;
  /// A waypoint not reached after this long is skipped; this close counts as reached.
  float waypointTimeout = 30;
  float waypointReach = 2;
  /// A screen is tapped this long after it appears (its show animation), again every `tapRetry`.
  float tapDelay = 0.5f;
  float tapRetry = 1;
  /// After tapping continue, wait at least this long (the refill routine) before walking.
  float refillWait = 4;
  /// A refill or death that has not finished after this long is given up on.
  float screenTimeout = 15;
  /// Stuck: wanting to walk but moving less than `stuckDistance` over `stuckWindow`; then walk
  /// sideways for `detourSeconds`; after `maxDetours` for one target it is given up.
  float stuckDistance = 0.5f;
  float stuckWindow = 1.5f;
  float detourSeconds = 1.2f;
  int maxDetours = 3;
  /// The outing: offsets from the camp, north being +z, walked in order and then again.
  std::array<Vec3, 8> route{Vec3(0, 0, 18),  Vec3(12, 0, 34),  Vec3(-12, 0, 50), Vec3(0, 0, 66),
                            Vec3(14, 0, 82), Vec3(-14, 0, 98), Vec3(0, 0, 60),   Vec3(0, 0, 30)};
};

} // namespace app
