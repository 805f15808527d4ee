#pragma once

namespace engine {

/// The volumes a Collider can have.
enum class ColliderShape { Box = 0, Sphere = 1, Capsule = 2 };

} // namespace engine
