#pragma once
#include <nlohmann/json.hpp>

/// The camp that the day tests and the bot's camp scenario stand in, as a scene object: the Camp at
/// (88.5, 0, -495) with its area trigger (30 x 30), event point, resting point, campfire, camera
/// target, and the refill area 6.5 east (x 93..97) with its hidden marker. Tests add children.
nlohmann::json CampObject();
