#pragma once

/// The volumes a Collider can have.
enum class ColliderShape { Box = 0, Sphere = 1, Capsule = 2 };
