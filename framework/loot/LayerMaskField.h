#pragma once
#include "engine/scene/Layers.h"

class Config;

/// Reads a configured layer mask written as a number or as a list of layer names
/// (["Obstacles", "Default"]). Unknown names are configuration errors; the known ones still count.
void ReadLayerMask(const Config& cfg, const char* key, LayerMask& out);
