#pragma once
#include "engine/scene/Layers.h"

class Config;

/// Reads a configured layer mask: a list of layer names (["Enemies", "Player"]) or a number.
/// Unknown names are configuration errors and are left out.
bool GetLayerMask(const Config& cfg, const char* key, LayerMask& out);
