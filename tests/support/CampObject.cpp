/*
 * Parses a fixed literal into scene JSON on every call, so a caller can add children to its result
 * without affecting another's.
 */
#include "support/CampObject.h"

// The "./" references name children of the object that holds the component: renaming Rest means
// changing _playerRestingPoint too, and Mark has to stay under RefillArea.
nlohmann::json CampObject() {
  return nlohmann::json::parse(R"({"name": "Camp", "position": [88.5, 0, -495],
   "components": [{"type": "Camp", "CampId": 1, "CampName": "Main", "_eventPoint": "./EventPoint",
     "_playerRestingPoint": "./Rest", "_campAreaTrigger": "./Area", "_campfireTransform": "./Campfire",
     "_refillOfferCameraTarget": "./CameraTarget"}],
   "children": [
     {"name": "Area", "components": [{"type": "Collider", "size": [30, 4, 30], "center": [0, 2, 0], "isTrigger": true},
                                     {"type": "ChildTrigger"}]},
     {"name": "EventPoint", "position": [0, 0, 3]},
     {"name": "Rest", "position": [-3, 0, 2]},
     {"name": "Campfire", "position": [0, 0, 5]},
     {"name": "CameraTarget", "position": [0, 0, 5]},
     {"name": "RefillArea", "position": [6.5, 0, 0],
      "components": [{"type": "Collider", "size": [4, 4, 4], "center": [0, 2, 0], "isTrigger": true},
                     {"type": "RefillArea", "_refillMark": "./Mark"}],
      "children": [{"name": "Mark", "active": false}]}]})");
}
