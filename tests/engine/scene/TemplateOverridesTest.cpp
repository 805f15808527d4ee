/*
 * Checks that the "set" map of a template node changes single fields of one instance, and that
 * malformed nodes end in logged errors rather than exceptions. The fixture points the asset root
 * at a temporary folder and writes small JSON templates there. Tests then either expand a node and
 * inspect the resulting JSON, or build objects from it and read their components. Errors are
 * counted in the captured log, so tests that need an exact count clear it first.
 */
#include "engine/assets/Assets.h"
#include "engine/physics/Collider.h"
#include "engine/render/Shape.h"
#include "engine/scene/Templates.h"
#include "support/TestWorld.h"

#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {
using json = nlohmann::json;

/// Templates written into a temporary asset folder for the test.
class TemplateOverrides : public TestWorld {
protected:
  // The old root is saved before it is replaced, because the asset root is shared state that
  // TearDown has to put back.
  void SetUp() override {
    TestWorld::SetUp();
    _oldRoot = Assets::Root();
    Assets::SetRoot(dataDir / "assets");
    // The collider size "shape" follows the Shape component, so overriding the shape's size must
    // show up in the collider too.
    Put("props/Box", R"({"name": "Box", "layer": 3, "components": [
      {"type": "Shape", "size": [1, 1, 1], "color": "#808080"}, {"type": "Collider", "size": "shape"}]})");
    // The last child has no name of its own and takes "Box" from its template, which is the path
    // the tests use to reach it.
    Put("props/Car", R"({"name": "Car", "children": [
      {"name": "Body", "position": [0, 0.5, 0], "components": [{"type": "Shape", "size": [2, 1, 4]}]},
      {"name": "Roof", "template": "props/Box", "position": [0, 1.2, 0]},
      {"template": "props/Box"}]})");
  }
  // The cache is emptied after the root is restored, so templates loaded from the temporary folder
  // do not stay cached for later tests.
  void TearDown() override {
    Assets::SetRoot(_oldRoot);
    Assets::ClearCache();
    TestWorld::TearDown();
  }
  // The folder is created first because an ofstream does not create directories. The temporary
  // stream closes at the end of its statement, so the text is on disk before the cache is cleared
  // and the next load sees it.
  static void Put(const std::string& id, const std::string& text) {
    std::filesystem::path file = Assets::Root() / "templates" / (id + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    Assets::ClearCache();
  }
  static Vec3 ShapeSize(SceneObject* o) { return o->Get<Shape>()->size; }

private:
  std::filesystem::path _oldRoot;
};
} // namespace

TEST_F(TemplateOverrides, ReachObjectFieldsComponentFieldsAndChildrenOfOneInstanceOnly) {
  // In a target, the part before the last slash is the child's path. "Shape.size" after it names a
  // component's field, while a word without a dot, such as "position", names a field of the object
  // itself.
  SceneObject* car = Build(R"({"template": "props/Car", "name": "Car1", "set": {
    "Body/Shape.size": [3, 1, 5], "Body/Shape.color": "#ff0000", "Body/position": [0, 2, 0],
    "Roof/Shape.size": [1, 0.2, 2], "Roof/active": false, "Box/tag": "Spare", "Box/layer": 5}})");
  ASSERT_NE(car, nullptr);
  SceneObject* body = car->FindPath("Body");
  SceneObject* roof = car->FindPath("Roof");
  SceneObject* spare = car->FindPath("Box");
  ASSERT_TRUE(body && roof && spare);
  EXPECT_EQ(ShapeSize(body), Vec3(3, 1, 5));
  EXPECT_EQ(body->Get<Shape>()->color, Vec4(1, 0, 0, 1));
  EXPECT_EQ(body->GetTransform().LocalPosition(), Vec3(0, 2, 0));
  // Into a child that is a template instance itself; its collider follows the overridden shape.
  EXPECT_EQ(roof->Get<Collider>()->Size(), Vec3(1, 0.2f, 2));
  EXPECT_EQ(roof->GetTransform().LocalPosition(), Vec3(0, 1.2f, 0));
  EXPECT_FALSE(roof->ActiveSelf());
  EXPECT_EQ(spare->Tag(), "Spare");
  EXPECT_EQ(spare->Layer(), 5);

  // A second instance without overrides must show the template's own values, which proves that the
  // first one did not write into the shared cached template.
  SceneObject* plain = Build(R"({"template": "props/Car"})");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Name(), "Car");
  EXPECT_EQ(ShapeSize(plain->FindPath("Body")), Vec3(2, 1, 4));
  EXPECT_EQ(plain->FindPath("Roof")->Get<Collider>()->Size(), Vec3(1));
  EXPECT_TRUE(plain->FindPath("Roof")->ActiveSelf());
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(TemplateOverrides, NestedFieldsAndTheOrderOfTemplateNodeAndOverride) {
  Put("props/Spot", R"({"name": "Spot", "components": [{"type": "Marker", "Props": {"Shape": "Box", "Keep": 1}}]})");
  // A template built on another carries its own overrides; the instance's come last.
  Put("props/RedBox",
      R"({"template": "props/Box", "name": "RedBox", "set": {"Shape.color": "#ff0000", "Shape.size": [2, 2, 2]}})");
  // Expanding yields plain JSON, so the merge can be checked without building an object. Only the
  // named keys change: "Keep" survives beside the new "Radius", and the missing "Extra" is created
  // on the way to "Inner".
  json spot = Templates::Expand(json::parse(R"({"template": "props/Spot", "set": {
    "Marker.Props.Shape": "Circle", "Marker.Props.Radius": 3, "Marker.Extra.Inner": true}})"));
  EXPECT_EQ(spot["components"][0]["Props"], json::parse(R"({"Shape": "Circle", "Keep": 1, "Radius": 3})"));
  EXPECT_EQ(spot["components"][0]["Extra"], json::parse(R"({"Inner": true})"));
  EXPECT_FALSE(spot.contains("set"));

  // The size passes through four layers: 1 from Box, 2 from RedBox's set, 5 from this component
  // entry and 4 from this set. The red colour survives because neither instance layer mentions it.
  SceneObject* red = Build(R"({"template": "props/RedBox", "components": [{"type": "Shape", "size": [5, 5, 5]}],
                               "set": {"Shape.size": [4, 4, 4]}})");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->Name(), "RedBox");
  EXPECT_EQ(red->Get<Shape>()->color, Vec4(1, 0, 0, 1));
  EXPECT_EQ(ShapeSize(red), Vec3(4)); // the override beats the merged component entry
  EXPECT_EQ(red->Get<Collider>()->Size(), Vec3(4));
}

TEST_F(TemplateOverrides, BadTargetsAreErrorsThatLeaveTheRestBuilt) {
  struct Case {
    const char* set;
    const char* message;
  };
  const Case cases[] = {
      {R"({"Wheel/Shape.size": [1, 1, 1]})", "'Car': override 'Wheel/Shape.size': there is no child 'Wheel'."},
      {R"({"Body/Collider.size": [1, 1, 1]})", "'Car': override 'Body/Collider.size': the object has no 'Collider'"},
      {R"({"Body/colour": "#fff"})", "'Car': override 'Body/colour': 'colour' is not position, rotation"},
      {R"({"Body/Shape.": 1})", "'Car': override 'Body/Shape.' does not name a field."},
      {R"({"Body/Shape.size.x": 1})", "'Car': override 'Body/Shape.size.x' does not name a field."},
      {R"(["Body/Shape.size"])", "'Car': 'set' must map targets to values."},
  };
  for (const Case& c : cases) {
    log->Clear();
    json set = json::parse(c.set);
    // The row whose set is an array is skipped here, since indexing a JSON array with a string key
    // throws.
    if (set.is_object()) set["Roof/position"] = {0, 9, 0}; // a good override beside the bad one
    SceneObject* car = Build(json{{"template", "props/Car"}, {"set", set}});
    ASSERT_NE(car, nullptr) << c.set;
    // Together the two counts demand the expected message once and no other error beside it.
    EXPECT_EQ(log->Count(LogLevel::Error, c.message), 1) << c.set;
    EXPECT_EQ(log->Count(LogLevel::Error), 1) << c.set;
    EXPECT_EQ(ShapeSize(car->FindPath("Body")), Vec3(2, 1, 4)) << c.set;
    if (set.is_object()) {
      EXPECT_EQ(car->FindPath("Roof")->GetTransform().LocalPosition(), Vec3(0, 9, 0)) << c.set;
    }
  }
}

TEST_F(TemplateOverrides, ATemplateHoldingItselfIsCutOffWithAnErrorInsteadOfRecursingForever) {
  // Loop contains itself directly, while Ping and Pong contain each other, so a check of the
  // immediate parent alone would miss the second case.
  Put("props/Loop", R"({"name": "Loop", "children": [{"name": "Inner", "template": "props/Loop"}]})");
  Put("props/Ping", R"({"name": "Ping", "children": [{"template": "props/Pong"}]})");
  Put("props/Pong", R"({"name": "Pong", "children": [{"template": "props/Ping"}]})");
  for (const char* id : {"props/Loop", "props/Ping"}) {
    log->Clear();
    EXPECT_NE(Templates::Instantiate(id), nullptr) << id;
    // The count is read before Expand runs on the same id, so it covers Instantiate alone.
    EXPECT_EQ(log->Count(LogLevel::Error, "Template nesting is too deep"), 1) << id;
    EXPECT_TRUE(Templates::Expand(json{{"template", id}}).is_null()) << id;
  }
}

// Names and component types of the wrong kind in a scene file (found by the scene fuzzer: each of
// these aborted the game) are errors or defaults, never an exception out of the builder.
TEST_F(TemplateOverrides, FieldsOfTheWrongTypeInANodeNeitherThrowNorStopTheRest) {
  Put("props/Odd", R"({"name": 5, "components": [{"type": 5}]})");
  const char* nodes[] = {
      R"({"name": "Thing", "components": [{"type": 5}, {"type": "Shape", "size": [1, 1, 1]}]})",
      R"({"name": 5, "components": [{"type": "Shape", "size": [1, 1, 1]}]})",
      R"({"template": "props/Odd", "components": [{"type": ["Shape"]}]})",
      R"({"template": "props/Box", "name": 7, "components": [{"type": {"x": 1}}]})",
  };
  for (const char* text : nodes) {
    SCOPED_TRACE(text);
    SceneObject* o = nullptr;
    EXPECT_NO_THROW(o = Build(std::string(text)));
    ASSERT_NE(o, nullptr);
  }
  // The inner list starts with an object, not a string, so the JSON library reads it as an array
  // of two nodes.
  const json scene = {{"objects", {json::parse(nodes[0]), {{"name", "After"}}}}};
  EXPECT_NO_THROW(Templates::BuildScene(scene));
  EXPECT_NE(GetScene().Find("After"), nullptr) << "the node after a bad one is built";
}

TEST_F(TemplateOverrides, ComponentEntriesMergeIntoTheNextOfTheirTypeAtEveryLevelOfNesting) {
  Put("props/Twin", R"({"name": "Twin", "components": [
    {"type": "Shape", "size": [1, 1, 1]}, {"type": "Shape", "size": [2, 2, 2]}]})");
  // A template on a template changes its first shape; the instance changes the first and the second
  // again and adds a third; entries that are not components are passed on for the builder to reject.
  Put("props/RedTwin", R"({"template": "props/Twin", "name": "RedTwin",
    "components": [{"type": "Shape", "color": "#ff0000"}]})");
  log->Clear();
  SceneObject* o = nullptr;
  // Matching starts again at each level: RedTwin's red entry went to the first shape, yet size 5
  // goes there as well. Size 6 takes the second shape, and size 7 finds none left and is appended.
  ASSERT_NO_THROW(o = Build(R"({"template": "props/RedTwin", "components": [
    {"type": "Shape", "size": [5, 5, 5]}, 7, {"type": 3}, {"type": "Shape", "size": [6, 6, 6]},
    {"type": "Shape", "size": [7, 7, 7]}]})"));
  ASSERT_NE(o, nullptr);
  std::vector<Shape*> shapes = o->GetAll<Shape>();
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0]->size, Vec3(5));
  EXPECT_EQ(shapes[0]->color, Vec4(1, 0, 0, 1));
  EXPECT_EQ(shapes[1]->size, Vec3(6));
  EXPECT_NE(shapes[1]->color, Vec4(1, 0, 0, 1)) << "the middle template's change reached the wrong shape";
  EXPECT_EQ(shapes[2]->size, Vec3(7));
  // The bare 7 and the entry with type 3 both lack a readable type name, hence two errors with an
  // empty name.
  EXPECT_EQ(log->Count(LogLevel::Error, "unknown component type ''"), 2);
}
