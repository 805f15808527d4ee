/*
 * Covers small helpers: static coroutines, timed destruction, searches through the transform tree
 * and by interface, layer masks, float ranges and reading a stream to its end. The tests that need
 * a scene use the fixture and step time by hand; the others call pure functions with tables of
 * inputs. Expected values sit mostly at the edges, such as empty ranges, absent matches and
 * inactive objects.
 */
#include "../GameTest.h"
#include "engine/scene/Registry.h"
#include "game/Base/BinaryReaderExtensions.h"
#include "game/Base/CoroutineHandler.h"
#include "game/Base/DestroyAfterTime.h"
#include "game/Base/FindInterfaces.h"
#include "game/Base/FloatExtensions.h"
#include "game/Base/LayerMaskExtensions.h"
#include "game/Base/TransformExtension.h"

#include <sstream>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// Not a component itself, so the search by interface has to go through the components that
// implement it.
struct ILevelThing {
  virtual ~ILevelThing() = default;
};
class Thing : public Component, public ILevelThing {
  SCRAPDAYS_COMPONENT(Thing)
};
REGISTER_COMPONENT(Thing);

using UtilitiesTest = GameTest;

// Counts before it waits, so starting it already adds 1. It keeps a reference to the caller's
// counter, which must outlive every resumption.
Routine CountFrames(int& frames) {
  for (;;) {
    ++frames;
    co_await NextFrame();
  }
}
} // namespace

TEST_F(UtilitiesTest, CoroutineHandlerRunsRoutinesAndComesBackAfterItsObjectWasDisabled) {
  int frames = 0;
  ASSERT_TRUE(CoroutineHandler::StartStaticCoroutine(CountFrames(frames)));
  CoroutineHandler* runner = CoroutineHandler::instance();
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(runner->Object().Name(), "CoroutineHandler");
  EXPECT_TRUE(runner->Object().Persistent());
  StepFrames(3);
  // One count at the start and one for each of the three frames.
  EXPECT_EQ(frames, 4);

  runner->Object().SetActive(false); // the runner destroys its object; its routines end with it
  StepFrames(2);
  EXPECT_EQ(GetScene().Find("CoroutineHandler"), nullptr);
  EXPECT_EQ(frames, 4);
  ASSERT_TRUE(CoroutineHandler::StartStaticCoroutine(CountFrames(frames)));
  EXPECT_NE(GetScene().Find("CoroutineHandler"), nullptr);
  StepFrames(1);
  // The new routine goes on from 4: 5 when started, 6 after one frame.
  EXPECT_EQ(frames, 6);
}

TEST_F(UtilitiesTest, DestroyAfterTimeCountsFromFirstBeingActive) {
  Build(R"({"name": "Fx", "components": [{"type": "DestroyAfterTime", "_time": 1.0}]})");
  StepSeconds(0.9f);
  EXPECT_NE(GetScene().Find("Fx"), nullptr);
  // The total is now 1.1 seconds, past the limit of 1.0, while 0.9 was still short of it.
  StepSeconds(0.2f);
  EXPECT_EQ(GetScene().Find("Fx"), nullptr);
}

TEST_F(UtilitiesTest, FindDeepChildIsBreadthFirstFromTheParentItselfByNamePrefix) {
  // Target_deep comes first in a depth-first walk, but lies one level below Target_shallow. B is
  // inactive to show that such children are searched too.
  SceneObject* root = Build(R"({"name": "Root", "children": [
      {"name": "A", "children": [{"name": "Target_deep"}]},
      {"name": "B", "active": false, "children": []},
      {"name": "Target_shallow"}]})");
  Transform& t = root->GetTransform();
  EXPECT_EQ(&TransformExtension::FindDeepChild(t, "Target")->Object(), GetScene().Find("Root/Target_shallow"));
  // "Ro" matches the starting transform itself, by prefix.
  EXPECT_EQ(&TransformExtension::FindDeepChild(t, "Ro")->Object(), root);
  EXPECT_EQ(&TransformExtension::FindDeepChild(t, "B")->Object(), GetScene().Find("Root/B"));
  EXPECT_EQ(TransformExtension::FindDeepChild(t, "Nothing"), nullptr);
}

TEST_F(UtilitiesTest, FindDeepParentSkipsTheTransformItself) {
  // Leaf carries a Thing of its own, which would be returned if the search began at the transform
  // itself. Mid has none, so the walk must go on to Root.
  SceneObject* root = Build(R"({"name": "Root", "components": [{"type": "Thing"}], "children": [
      {"name": "Mid", "children": [{"name": "Leaf", "components": [{"type": "Thing"}]}]}]})");
  Transform& leaf = GetScene().Find("Root/Mid/Leaf")->GetTransform();
  EXPECT_EQ(TransformExtension::FindDeepParent<Thing>(leaf), root->Get<Thing>());
  // Root has a Thing but no parent, so nothing is left to search.
  EXPECT_EQ(TransformExtension::FindDeepParent<Thing>(root->GetTransform()), nullptr);
}

TEST_F(UtilitiesTest, FindInterfacesListsLiveComponentsInSceneOrder) {
  // Of the three Things here only the one on R1 counts: one sits on an inactive object and one is
  // disabled. With the one on R2/C that makes two.
  Build(R"({"name": "R1", "components": [{"type": "Thing"}], "children": [
      {"name": "Off", "active": false, "components": [{"type": "Thing"}]},
      {"name": "Disabled", "components": [{"type": "Thing", "enabled": false}]}]})");
  SceneObject* r2 = Build(R"({"name": "R2", "children": [{"name": "C", "components": [{"type": "Thing"}]}]})");
  auto all = FindInterfaces::Find<ILevelThing>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(dynamic_cast<Thing*>(all[0]), GetScene().Find("R1")->Get<Thing>());
  EXPECT_EQ(dynamic_cast<Thing*>(all[1]), GetScene().Find("R2/C")->Get<Thing>());
  // This overload looks only below the given object, so R1's Thing is left out.
  EXPECT_EQ(FindInterfaces::Find<ILevelThing>(*r2).size(), 1u);
}

TEST(LayerMaskExtensions, BitsAndHighestLayer) {
  struct Case {
    int32_t mask;
    int layer;
    bool contains;
  };
  // 0b1000 has only bit 3 set. The mask -1 has all 32 bits set, including the sign bit for layer
  // 31. Layers 32 and -1 lie outside the mask and give false; C++ leaves a shift by such an amount
  // undefined.
  for (Case c : {Case{0b1000, 3, true}, Case{0b1000, 2, false}, Case{0, 0, false}, Case{-1, 31, true},
                 Case{1, 32, false}, Case{1, -1, false}})
    EXPECT_EQ(LayerMaskExtensions::Contains(c.mask, c.layer), c.contains) << c.mask << " " << c.layer;

  struct Highest {
    int32_t mask;
    int layer;
  };
  // With several bits set the highest wins: 0b1010 has bits 1 and 3 and gives 3. Zero and negative
  // masks give -1.
  for (Highest c : {Highest{1, 0}, Highest{0b1010, 3}, Highest{0x40000000, 30}, Highest{0, -1}, Highest{-8, -1}})
    EXPECT_EQ(LayerMaskExtensions::LayerMaskToLayer(c.mask), c.layer) << c.mask;
}

TEST(FloatExtensions, ReMapAndBounds) {
  // 5 lies halfway from 0 to 10, and 150 halfway from 100 to 200. In the reversed case below, (2 -
  // 10) / (0 - 10) is 0.8. An empty source range would divide by zero, so the start of the target
  // range comes back.
  EXPECT_FLOAT_EQ(FloatExtensions::ReMap(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(FloatExtensions::ReMap(-5, 0, 10, 0, 1), -0.5f); // not clamped
  EXPECT_FLOAT_EQ(FloatExtensions::ReMap(2, 10, 0, 0, 1), 0.8f);   // reversed source range
  EXPECT_FLOAT_EQ(FloatExtensions::ReMap(3, 4, 4, 7, 9), 7);       // empty source range
  // Both bounds belong to the range.
  EXPECT_TRUE(FloatExtensions::WithinBounds(1, 1, 2));
  EXPECT_TRUE(FloatExtensions::WithinBounds(2, 1, 2));
  EXPECT_FALSE(FloatExtensions::WithinBounds(2.0001f, 1, 2));
}

TEST(BinaryReaderExtensions, ReadsEveryByteAcrossBlocks) {
  for (size_t size : {size_t{0}, size_t{1}, BinaryReaderExtensions::BlockSize, size_t{10000}}) {
    std::string data(size, '\0');
    // The low byte of i * 7 runs through all 256 values, so zero bytes and those above 127 are
    // covered in the long input.
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 7);
    std::istringstream in(data);
    auto bytes = BinaryReaderExtensions::ReadAllBytes(in);
    // Must hold before the comparison, which reads as many characters of data as there are bytes.
    ASSERT_EQ(bytes.size(), size);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), data.begin(),
                           [](uint8_t b, char c) { return b == static_cast<uint8_t>(c); }));
  }
}
