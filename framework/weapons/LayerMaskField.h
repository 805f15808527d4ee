#pragma once
#include "engine/scene/Layers.h"
#include "framework/Namespace.h"

namespace engine {
class Config;
} // namespace engine

namespace framework {

/// Reads a configured layer mask: a list of layer names (["Enemies", "Player"]) or a number.
/// Unknown names are configuration errors and are left out.
bool GetLayerMask(const Config& cfg, const char* key, LayerMask& out);

} // namespace framework
