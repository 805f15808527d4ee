#pragma once
#include "engine/scene/Layers.h"
#include "framework/Namespace.h"

namespace engine {
class Config;
} // namespace engine

namespace framework {

/// Reads a configured layer mask written as a number or as a list of layer names
/// (["Obstacles", "Default"]). Unknown names are configuration errors; the known ones still count.
void ReadLayerMask(const Config& cfg, const char* key, LayerMask& out);

} // namespace framework
