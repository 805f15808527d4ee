/*
 * Checks how a path is resolved to a scene object, given an owner and possibly the root of a
 * template being built. The start of the path chooses where the search begins: dots at the owner,
 * a slash at the scene's roots, and a plain name at the build root first, then the scene's roots.
 * The fixture builds one small tree, and a table of cases names its objects.
 */
#include "engine/scene/Config.h"
#include "support/TestWorld.h"

#include <string>

using namespace engine;

namespace {
// Camp { Area { Gate }, Store }, and a second root, Road.
class ObjectPath : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    camp = Build(R"({"name": "Camp", "children": [{"name": "Area", "children": [{"name": "Gate"}]},
                                                   {"name": "Store"}]})");
    road = Build(R"({"name": "Road"})");
    area = camp->FindChild("Area");
    gate = area->FindChild("Gate");
    store = camp->FindChild("Store");
  }

public:
  // Public because test bodies are classes derived from this one, and C++ does not let them form
  // &ObjectPath::camp for a protected member.
  SceneObject* camp = nullptr;
  SceneObject* road = nullptr;
  SceneObject* area = nullptr;
  SceneObject* gate = nullptr;
  SceneObject* store = nullptr;
};
} // namespace

TEST_F(ObjectPath, EveryDocumentedFormFindsItsObject) {
  struct Case {
    const char* path;
    // Pointers to members let the table name objects of whichever fixture instance is running.
    SceneObject* ObjectPath::*owner;
    SceneObject* ObjectPath::*buildRoot; // null member: no template being built
    SceneObject* ObjectPath::*want;      // null member: nothing found
  };
  // "Camp/./Area/../Store" shows dots inside a path: stay at Camp, go down to Area, back up to
  // Camp, then down to Store. "Area/Gate" appears with and without a build root, and is found only
  // with one.
  const Case cases[] = {
      {".", &ObjectPath::area, &ObjectPath::camp, &ObjectPath::area},
      {"./Gate", &ObjectPath::area, &ObjectPath::camp, &ObjectPath::gate},
      {"../Store", &ObjectPath::area, &ObjectPath::camp, &ObjectPath::store},
      {"../../Store", &ObjectPath::gate, nullptr, &ObjectPath::store},
      {"../Road", &ObjectPath::camp, nullptr, &ObjectPath::road}, // roots stand beside each other
      {"/Road", &ObjectPath::gate, &ObjectPath::camp, &ObjectPath::road},
      {"/Camp/Area/Gate", &ObjectPath::road, nullptr, &ObjectPath::gate},
      {"Area/Gate", &ObjectPath::store, &ObjectPath::camp, &ObjectPath::gate},
      {"Camp/Store", &ObjectPath::gate, &ObjectPath::camp, &ObjectPath::store}, // led by the root's own name
      {"Camp", &ObjectPath::gate, &ObjectPath::camp, &ObjectPath::camp},
      {"Road", &ObjectPath::gate, &ObjectPath::camp, &ObjectPath::road}, // not in the template: the scene's roots
      {"Camp/Area", &ObjectPath::road, nullptr, &ObjectPath::area},
      {"Area/Gate", &ObjectPath::road, nullptr, nullptr}, // Area is not a root
      {"Camp/./Area/../Store", &ObjectPath::road, nullptr, &ObjectPath::store},
      {"./Nowhere", &ObjectPath::area, &ObjectPath::camp, nullptr},
      {"../Nowhere", &ObjectPath::area, &ObjectPath::camp, nullptr},
      {"/Nowhere", &ObjectPath::area, &ObjectPath::camp, nullptr},
      {"", &ObjectPath::area, &ObjectPath::camp, nullptr},
      {"/", &ObjectPath::area, &ObjectPath::camp, nullptr},
      // Above a root there is no object to name.
      {"..", &ObjectPath::camp, nullptr, nullptr},
      {"../", &ObjectPath::camp, &ObjectPath::camp, nullptr},
      {"./..", &ObjectPath::road, nullptr, nullptr},
      {"../..", &ObjectPath::area, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // A null member pointer must not be applied to an object, so it is turned into a null object
    // pointer first.
    SceneObject* buildRoot = c.buildRoot ? this->*c.buildRoot : nullptr;
    SceneObject* want = c.want ? this->*c.want : nullptr;
    SceneObject* got = ResolveObjectPath(*(this->*c.owner), buildRoot, c.path);
    EXPECT_EQ(got, want) << "'" << c.path << "' from '" << (this->*c.owner)->Path() << "' found '"
                         << (got ? got->Path() : std::string("nothing")) << "'";
  }
}

TEST_F(ObjectPath, AnObjectOnItsWayOutIsNoLongerFound) {
  // No frame is stepped, so the object still exists and is only marked; the lookups must already
  // pass it by.
  Destroy(gate);
  EXPECT_EQ(ResolveObjectPath(*area, camp, "./Gate"), nullptr);
  EXPECT_EQ(GetScene().Find("Camp/Area/Gate"), nullptr);
  Destroy(road);
  EXPECT_EQ(ResolveObjectPath(*area, camp, "/Road"), nullptr);
}
