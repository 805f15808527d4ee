/*
 * Checks that a box collider whose size is given as the word "shape" copies the extents and offset
 * of the Shape on the same object. Objects are built from JSON, then the collider's own values are
 * read, or the collision world is queried to see that the size got that far. The last test covers
 * the cases where the word cannot be used, which log an error and leave the collider's defaults.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Shape.h"
#include "support/TestWorld.h"

#include <string>

using namespace engine;

namespace {
using ColliderSizeFromShape = TestWorld;

Collider& ColliderOf(SceneObject* o) {
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns one.
  EXPECT_NE(o, nullptr);
  EXPECT_NE(o->Get<Collider>(), nullptr);
  return *o->Get<Collider>();
}
} // namespace

TEST_F(ColliderSizeFromShape, TakesTheShapesExtentsAndOffsetWhicheverComesFirst) {
  struct Case {
    const char* node;
    Vec3 size;
    Vec3 center;
  };
  const Case cases[] = {
      {R"({"components": [{"type": "Shape", "size": [4, 2, 6]}, {"type": "Collider", "size": "shape"}]})",
       {4, 2, 6},
       {0, 0, 0}},
      // Listed before its shape: the size is taken once every component is configured.
      {R"({"components": [{"type": "Collider", "size": "shape"}, {"type": "Shape", "size": [3, 1, 2]}]})",
       {3, 1, 2},
       {0, 0, 0}},
      {R"({"components": [{"type": "Shape", "size": [2, 2, 2], "offset": [0, 1, 0]},
                          {"type": "Collider", "size": "shape"}]})",
       {2, 2, 2},
       {0, 1, 0}},
      // A centre of its own wins over the shape's offset.
      {R"({"components": [{"type": "Shape", "size": [2, 2, 2], "offset": [0, 1, 0]},
                          {"type": "Collider", "size": "shape", "center": [0, 3, 0]}]})",
       {2, 2, 2},
       {0, 3, 0}},
      // The shape's default size, and a non-box shape gives its extents.
      {R"({"components": [{"type": "Shape", "shape": "cylinder"}, {"type": "Collider", "size": "shape"}]})",
       {1, 1, 1},
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Collider& k = ColliderOf(Build(c.node));
    EXPECT_EQ(k.Size(), c.size) << c.node;
    EXPECT_EQ(k.Center(), c.center) << c.node;
  }
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(ColliderSizeFromShape, TheCollisionWorldSeesTheShapesSize) {
  Build(R"({"name": "Wall", "layer": "Obstacles", "position": [0, 0, 0], "components": [
    {"type": "Shape", "size": [10, 2, 1]}, {"type": "Collider", "size": "shape"}]})");
  Collider* buffer[4] = {};
  // 4.8 units out along X lies inside a 10-unit box and far outside the 1-unit default.
  EXPECT_EQ(Physics::OverlapSphere({4.8f, 0, 0}, 0.1f, buffer, Physics::AllLayers), 1);
  // The box ends at x = 5 and the sphere reaches in to 5.2, so it just misses. Together with the
  // hit at 4.8 this pins down the size.
  EXPECT_EQ(Physics::OverlapSphere({5.3f, 0, 0}, 0.1f, buffer, Physics::AllLayers), 0);
}

TEST_F(ColliderSizeFromShape, WithoutAShapeOrOnANonBoxItIsAnErrorNamingTheObject) {
  Collider& alone = ColliderOf(Build(R"({"name": "Alone", "components": [{"type": "Collider", "size": "shape"}]})"));
  // The failed lookup leaves the collider as a 1-unit box.
  EXPECT_EQ(alone.Size(), Vec3(1));
  EXPECT_EQ(log->Count(LogLevel::Error, "'Alone' (Collider): field 'size': \"shape\" needs a Shape"), 1);

  Collider& ball = ColliderOf(Build(R"({"name": "Ball", "components": [
    {"type": "Shape", "size": [4, 4, 4]}, {"type": "Collider", "shape": "sphere", "size": "shape"}]})"));
  // The sphere keeps its radius of 0.5 and takes nothing from the 4-unit shape beside it.
  EXPECT_EQ(ball.Radius(), 0.5f);
  EXPECT_EQ(log->Count(LogLevel::Error, "'Ball' (Collider): field 'size': only a box"), 1);

  // The word must match exactly: "shapes" is refused even though a Shape is there.
  Build(R"({"name": "Typo", "components": [{"type": "Shape"}, {"type": "Collider", "size": "shapes"}]})");
  EXPECT_EQ(log->Count(LogLevel::Error, "'Typo' (Collider): field 'size'"), 1);
}
