#pragma once

class btCollisionDispatcher;
struct btBroadphasePair;
struct btDispatcherInfo;
class btCollisionObject;
class btPersistentManifold;

namespace engine {

struct OverlapVolume;

/// The collision world's near callback: a trigger pair only asks whether its two shapes overlap,
/// which an exact test answers for a fraction of the cost of the contact points the general
/// algorithms find; every other pair goes to Bullet's own.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

/// Whether the manifold's touch comes from the exact test: its shapes overlap now, with no need to
/// check it against stale contact points.
bool TouchIsExact(const btPersistentManifold& m);

/// The volume of a sphere, capsule or box collision object in its current pose; false for other shapes.
bool VolumeOf(const btCollisionObject& o, OverlapVolume& out);

} // namespace engine
