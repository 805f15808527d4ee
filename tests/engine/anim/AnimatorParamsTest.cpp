/*
 * Checks a table of named, typed parameters: registering a name gives an integer id, and values
 * are then written by id and read by id or name. Each test adds its own component to a new object,
 * so ids start at 0.
 */
#include "engine/anim/AnimatorParams.h"

#include "support/TestWorld.h"

using namespace engine;

using AnimatorParamsTest = TestWorld;

TEST_F(AnimatorParamsTest, IdsFollowRegistrationOrderAndNamesAreRegisteredOnce) {
  auto& a = GetScene().Create("Model").Add<AnimatorParams>();
  EXPECT_EQ(a.Register("StrafeDirX"), 0);
  EXPECT_EQ(a.Register("StrafeDirZ"), 1);
  EXPECT_EQ(a.Register("DoingSomething", AnimParamType::Bool), 2);
  // Registering a known name returns its old id and adds no entry, so the count stays 3.
  EXPECT_EQ(a.Register("StrafeDirX"), 0);
  ASSERT_EQ(a.Count(), 3u);
  EXPECT_EQ(a.NameOf(0), "StrafeDirX");
  EXPECT_EQ(a.NameOf(1), "StrafeDirZ");
  EXPECT_EQ(a.NameOf(2), "DoingSomething");
  EXPECT_EQ(a.TypeOf(2), AnimParamType::Bool);
  EXPECT_EQ(a.Find("Missing"), -1);
}

TEST_F(AnimatorParamsTest, ValuesAreReadBackByIdAndName) {
  auto& a = GetScene().Create("Model").Add<AnimatorParams>();
  int f = a.Register("StrafeAngle", AnimParamType::Float);
  int i = a.Register("DoingSomethingActionId", AnimParamType::Int);
  int b = a.Register("DoingSomething", AnimParamType::Bool);
  a.SetFloat(f, -90.5f);
  a.SetInt(i, 2);
  a.SetBool(b, true);
  EXPECT_FLOAT_EQ(a.GetFloat("StrafeAngle"), -90.5f);
  EXPECT_EQ(a.GetInt(i), 2);
  EXPECT_TRUE(a.GetBool("DoingSomething"));
}

TEST_F(AnimatorParamsTest, WritesOfTheWrongKindOrUnknownIdsAreDroppedAndReReadingAsAnotherTypeWarns) {
  auto& a = GetScene().Create("Model").Add<AnimatorParams>();
  int f = a.Register("Speed", AnimParamType::Float);
  a.SetFloat(f, 3);
  a.SetInt(f, 7);
  a.SetBool(f, true);
  a.SetFloat(42, 1);
  a.SetFloat(-1, 1);
  EXPECT_FLOAT_EQ(a.GetFloat(f), 3);
  // The stored 3 is not converted; a read as another type gives 0.
  EXPECT_EQ(a.GetInt(f), 0);
  EXPECT_FLOAT_EQ(a.GetFloat(42), 0);
  // The first type wins: the id is returned, but the parameter stays a float.
  EXPECT_EQ(a.Register("Speed", AnimParamType::Int), f);
  EXPECT_EQ(log->Count(LogLevel::Warning, "'Speed' is registered as float, not int"), 1);
}
