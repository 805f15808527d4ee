/*
 * Steps a BotBrain through hand-written views and checks the intent and state that come out.
 * Nothing simulates the world: a test moves the player, changes the screen or jumps the clock in
 * the shared view, and the next Think reacts to it. The brain remembers earlier views, so the
 * order of calls matters: tests of outings think once inside the camp and once outside before time
 * is added. Taps need an answer too, which the tests give through TapLanded.
 */
#include "app/bot/BotBrain.h"

#include "engine/ui/UiRect.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace app;

namespace {
// Both the player's start and the refill point, so expected route points can be written as offsets
// from it.
constexpr Vec3 Camp{88.5f, 0.17f, -495};

// The brain on its own, fed views by hand: a player standing at the camp's refill area after a
// finished tutorial. Each Think advances the clock by one frame unless the test sets it.
class BotBrainTest : public TestWorld {
protected:
  // Left at its defaults. Most times and distances in the tests are derived from it and follow a
  // change of tuning, but literals such as the 32 s in the last test do not.
  BotSettings settings;
  // Kept for the whole test, even when the brain is replaced, so a table case must set again each
  // field that an earlier case changed.
  BotView view;
  std::unique_ptr<BotBrain> brain;
  UiButton* button = nullptr;

  void SetUp() override {
    TestWorld::SetUp();
    view.hasPlayer = view.alive = true;
    view.player = Camp;
    view.hasRefill = true;
    view.refill = Camp;
    view.tutorialStage = 5;
    brain = std::make_unique<BotBrain>(settings);
    // The button is never pressed here. Tests compare its pointer with the one in the intent and
    // report themselves whether the tap landed.
    SceneObject& b = GetScene().Create("Continue");
    b.Add<UiRect>();
    button = &b.Add<UiButton>();
  }
  // The clock moves before the brain looks, so a test that adds time by hand gets one more frame
  // on top of it.
  BotIntent Think(double dt = 1.0 / 60.0) {
    view.time += dt;
    return brain->Think(view);
  }
  // Thinks for `seconds` of game time; the player stays where the test put it.
  BotIntent ThinkFor(double seconds) {
    // Only the last intent is returned; a tap in an earlier frame goes unseen, which is why taps
    // are counted by TapsWithin. Zero seconds gives a default intent without thinking at all.
    BotIntent last;
    for (double t = 0; t < seconds; t += 1.0 / 60.0) last = Think();
    return last;
  }
  // Taps asked for during `seconds` of game time.
  int TapsWithin(double seconds) {
    int taps = 0;
    for (double t = 0; t < seconds; t += 1.0 / 60.0) taps += Think().kind == BotIntent::Kind::Tap;
    return taps;
  }
};
} // namespace

TEST_F(BotBrainTest, RoamsTheRouteNorthOfTheCampAndSkipsWaypointsItCannotReach) {
  BotIntent first = Think();
  ASSERT_EQ(first.kind, BotIntent::Kind::WalkTo);
  EXPECT_EQ(first.point, Camp + settings.route[0]);
  // Puts the player straight onto the waypoint; the very next Think must already name the
  // following one.
  view.player = first.point;
  EXPECT_EQ(Think().point, Camp + settings.route[1]) << "a reached waypoint hands over to the next";

  // Never getting anywhere: after the timeout the next waypoint is tried.
  BotIntent stuckOn = Think();
  // The player stays where it is while the clock jumps past the timeout, so a single Think is
  // enough to show the change.
  view.time += settings.waypointTimeout + 1;
  BotIntent later = Think();
  EXPECT_NE(later.point, stuckOn.point);
}

TEST_F(BotBrainTest, StuckWalkingTurnsSidewaysThenGivesTheTargetUp) {
  BotIntent walk = Think();
  ASSERT_EQ(walk.kind, BotIntent::Kind::WalkTo);
  const Vec3 goal = walk.point;
  // ThinkFor never moves the player, so pushing for slightly longer than the window counts as
  // being stuck.
  BotIntent in = ThinkFor(settings.stuckWindow + 0.1);
  ASSERT_EQ(in.kind, BotIntent::Kind::WalkAlong) << "the player has not moved while pushing";
  // Height is left out to compare directions on the ground only. A dot product of 0 means a right
  // angle, so a detour to either side passes.
  const Vec3 toGoal = glm::normalize(Vec3(goal.x - view.player.x, 0, goal.z - view.player.z));
  EXPECT_NEAR(glm::dot(in.direction, toGoal), 0.0f, 1e-4f) << "a detour goes sideways";

  // Still stuck after every detour: the waypoint is given up for the next one.
  ThinkFor((settings.stuckWindow + settings.detourSeconds) * settings.maxDetours + 0.5);
  BotIntent after = Think();
  EXPECT_NE(after.point, goal);
}

TEST_F(BotBrainTest, GathersAPickupByStandingOnItAndGivesUpOnOneThatStays) {
  // A bare object is enough: it gives the pick-up an identity to ignore, while its position comes
  // from the view.
  SceneObject& pickup = GetScene().Create("Scrap");
  view.pickup = &pickup;
  view.pickupAt = Camp + Vec3(3, 0, 4);
  BotIntent in = Think();
  EXPECT_EQ(brain->State(), BotState::Gather);
  EXPECT_EQ(in.point, view.pickupAt);

  // Standing 0.2 units off the centre still counts as being on it.
  view.player = view.pickupAt + Vec3(0.2f, 0, 0);
  EXPECT_EQ(Think().kind, BotIntent::Kind::Stand) << "standing on it is what takes it";

  // The view goes on showing the pick-up, as if it could not be taken, until the time for it runs
  // out.
  ThinkFor(settings.gatherTimeout + 0.1);
  EXPECT_TRUE(brain->Ignores(&pickup));
  view.pickup = nullptr; // the eyes leave ignored pick-ups out
  Think();
  EXPECT_EQ(brain->State(), BotState::Roam);
}

// Two pick-ups that can't be taken (lying inside a house) and take turns at being the nearest as
// the bot pushes and turns aside: the time allowed must not start over at each turn, or the bot
// stays pinned there for ever and the day never ends.
TEST_F(BotBrainTest, PickUpsTakingTurnsAsTheNearestAreGivenUpAllTheSameAndTheDayGoesOn) {
  SceneObject& a = GetScene().Create("ScrapInAWall");
  SceneObject& b = GetScene().Create("FoodInAWall");
  view.player = Camp + Vec3(0, 0, settings.campRadius + 5);
  Think(); // out of the camp from now on
  const Vec3 at[] = {view.player + Vec3(0, 0, 2), view.player + Vec3(1, 0, 2)};
  SceneObject* both[] = {&a, &b};
  double gathering = 0;
  // Three times the gather timeout in frames, which leaves room to give up both pick-ups one after
  // the other.
  for (int frame = 0; frame < 60 * 3 * static_cast<int>(settings.gatherTimeout); ++frame) {
    const int turn = (frame / 60) % 2; // a different one is the nearest every second
    SceneObject* nearest = both[turn];
    // Stands in for the eyes: an ignored pick-up is swapped for the other one, and once both are
    // ignored the view shows none.
    if (brain->Ignores(nearest)) nearest = both[1 - turn];
    view.pickup = brain->Ignores(nearest) ? nullptr : nearest;
    view.pickupAt = at[nearest == &a ? 0 : 1];
    Think();
    if (brain->State() == BotState::Gather) gathering += 1.0 / 60.0;
  }
  EXPECT_TRUE(brain->Ignores(&a));
  EXPECT_TRUE(brain->Ignores(&b));
  // At most one timeout for each pick-up, with a second of slack; a timer restarted at every turn
  // would go over this.
  EXPECT_LT(gathering, 2 * settings.gatherTimeout + 1);

  // Time to go home while still after a pick-up: home comes first.
  brain = std::make_unique<BotBrain>(settings);
  view.player = Camp;
  view.pickup = nullptr;
  Think();
  view.player = Camp + Vec3(0, 0, settings.campRadius + 5);
  Think();
  view.pickup = &a;
  view.pickupAt = view.player + Vec3(0, 0, 2);
  Think();
  ASSERT_EQ(brain->State(), BotState::Gather);
  // The outing began two Thinks ago, so this jump takes it past roamSeconds while the pick-up is
  // still in view.
  view.time += settings.roamSeconds;
  Think();
  EXPECT_EQ(brain->State(), BotState::Return);
}

TEST_F(BotBrainTest, HuntsEnemiesInReachThenStandsForTheWeaponsAWhile) {
  view.hasEnemy = true;
  view.enemy = Camp + Vec3(0, 0, settings.huntRadius - 1);
  EXPECT_EQ(Think().point, view.enemy);

  // The enemy stays in view at this distance to the end of the test, so the later walk can only
  // come from the hold running out.
  view.enemy = Camp + Vec3(0, 0, settings.holdRadius - 1);
  EXPECT_EQ(Think().kind, BotIntent::Kind::Stand);
  EXPECT_EQ(ThinkFor(settings.holdMax - 0.2).kind, BotIntent::Kind::Stand);
  // Together with the wait before it, this ends about 0.2 s past holdMax.
  BotIntent after = ThinkFor(0.4);
  EXPECT_EQ(after.kind, BotIntent::Kind::WalkTo) << "a hold is limited";
  EXPECT_NE(after.point, view.enemy) << "during the cool-down the route is walked";
}

// When the bot heads back depends on the tutorial stage and the time since it left the camp.
TEST_F(BotBrainTest, HeadsBackToTheRefillAreaWhenTheGameCanOfferARefill) {
  struct Case {
    int stage;
    double secondsOut;
    bool returns;
  } cases[] = {
      {5, 0, false},                          // in the camp still
      {5, settings.roamSeconds - 1, false},   // out, but not long enough
      {5, settings.roamSeconds + 1, true},    // the 30 s timer is over with a margin
      {2, 0, true},                           // the tutorial's refill stage: always
      {0, settings.roamSeconds + 100, false}, // any other tutorial stage: never
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", out " << c.secondsOut << " s");
    // A new brain for each case, so that no outing or state carries over from the previous one.
    brain = std::make_unique<BotBrain>(settings);
    view.tutorialStage = c.stage;
    view.player = Camp;
    Think();
    // Cases with zero seconds never leave the camp; the others are seen outside once before the
    // clock jumps, so their time counts from there.
    if (c.secondsOut > 0) {
      view.player = Camp + Vec3(0, 0, settings.campRadius + 5);
      Think();
      view.time += c.secondsOut;
    }
    Think();
    EXPECT_EQ(brain->State() == BotState::Return, c.returns) << BotStateName(brain->State());
  }
}

TEST_F(BotBrainTest, WithoutAnOfferAtTheRefillAreaStepsOutAndInAgainThenRoamsOn) {
  view.player = Camp + Vec3(0, 0, settings.campRadius + 5);
  Think();
  view.time += settings.roamSeconds + 1;
  EXPECT_EQ(Think().point, Camp);
  view.player = Camp;
  // The player stands on the refill point and no screen appears, so the wait for an offer runs
  // out.
  ThinkFor(settings.offerWait + 0.1);
  EXPECT_EQ(brain->State(), BotState::Reenter);

  int reenters = 0;
  // Capped at 3600 frames, one minute of game time, so a brain that never roams again fails the
  // test instead of hanging it.
  for (int frame = 0; frame < 60 * 60 && brain->State() != BotState::Roam; ++frame) {
    BotState before = brain->State();
    BotIntent in = Think();
    // Jumps to wherever the brain wants to walk, so each way out or in takes one frame.
    if (in.kind == BotIntent::Kind::WalkTo) view.player = in.point;
    // Counts changes into the state, not frames spent in it. The entry made before the loop is
    // added back as the + 1 below.
    if (before != BotState::Reenter && brain->State() == BotState::Reenter) ++reenters;
  }
  EXPECT_EQ(brain->State(), BotState::Roam);
  EXPECT_EQ(reenters + 1, settings.maxReenters);
}

TEST_F(BotBrainTest, TapsContinueOnceWhenItLandsAndAgainWhenItDidNot) {
  view.screen = BotScreen::Results;
  view.continueButton = button;
  EXPECT_EQ(Think().kind, BotIntent::Kind::Stand) << "the screen is still coming in";
  BotIntent tap;
  double waited = 0;
  // The tapping frame is included in `waited`, but the first Think above is not; the tolerance of
  // 0.05 s, three frames, covers that.
  for (; tap.kind != BotIntent::Kind::Tap && waited < 2; waited += 1.0 / 60.0) tap = Think();
  ASSERT_EQ(tap.kind, BotIntent::Kind::Tap);
  EXPECT_NEAR(waited, settings.tapDelay, 0.05);
  EXPECT_EQ(tap.button.Get(), button);
  brain->TapLanded(false); // something lay over it
  // A missed tap is repeated after tapRetry, and only once within this span, not on every frame.
  EXPECT_EQ(TapsWithin(settings.tapRetry + 0.05), 1);
  brain->TapLanded(true);
  EXPECT_EQ(TapsWithin(5), 0) << "a refill is asked for once, however long the screen takes to go";
  // Two taps went out but only one landed, and only that one is a confirm.
  EXPECT_EQ(brain->Confirms(), 1);

  // The brain starts waiting for the refill once the screen is gone, not when the tap lands.
  view.screen = BotScreen::Play;
  view.continueButton = nullptr;
  Think();
  EXPECT_EQ(brain->State(), BotState::Refilling);
  EXPECT_EQ(ThinkFor(settings.refillWait - 0.2).kind, BotIntent::Kind::Stand);
  ThinkFor(0.3);
  EXPECT_EQ(brain->State(), BotState::Roam);
}

TEST_F(BotBrainTest, ADeathWaitsForTheDeathScreenAndConfirmsIt) {
  view.alive = false;
  EXPECT_EQ(ThinkFor(2).kind, BotIntent::Kind::Stand);
  EXPECT_EQ(brain->State(), BotState::Dead);
  view.screen = BotScreen::Death;
  view.continueButton = button;
  // Exactly one tap, although the bot had already been dead for two seconds: the delay counts from
  // when the screen appears.
  EXPECT_EQ(TapsWithin(settings.tapDelay + 0.05), 1);
  brain->TapLanded(true);
  view.screen = BotScreen::Play;
  view.alive = true;
  ThinkFor(settings.refillWait + 0.1);
  EXPECT_EQ(brain->State(), BotState::Roam);
  EXPECT_EQ(Think().point, Camp + settings.route[0]) << "a new day starts the route from the camp again";
}

TEST_F(BotBrainTest, ARefillThatNeverEndsIsGivenUpOn) {
  view.screen = BotScreen::Results;
  view.continueButton = button;
  ThinkFor(settings.tapDelay + 0.05);
  brain->TapLanded(true);
  view.screen = BotScreen::Play;
  view.alive = false; // the character never comes back on
  ThinkFor(settings.screenTimeout + 0.1);
  // Checks only that the wait ends; which state follows is left open.
  EXPECT_NE(brain->State(), BotState::Refilling);
}

TEST_F(BotBrainTest, FollowsTheIndicatorsToTheNearestClosedSafeButGathersFirst) {
  const Vec3 safe = Camp + Vec3(30, 0, 40);
  view.hasQuest = true;
  view.questAt = safe;
  BotIntent walk = Think();
  ASSERT_EQ(walk.kind, BotIntent::Kind::WalkTo);
  EXPECT_EQ(walk.point, safe) << "the safe instead of the route";

  SceneObject& pickup = GetScene().Create("Pickup");
  view.pickup = &pickup;
  view.pickupAt = Camp + Vec3(0, 0, 5);
  // The quest is still in the view, so the pick-up wins by priority and not because the safe is
  // gone.
  EXPECT_EQ(Think().point, view.pickupAt) << "what flew out of the last safe comes first";
  EXPECT_EQ(brain->State(), BotState::Gather);
}

TEST_F(BotBrainTest, WhileASafeWaitsOnlyNearPickUpsAreWorthTheDetour) {
  struct Case {
    const char* what;
    bool hasQuest;
    float metres;
    bool gathers;
  } cases[] = {
      {"beside the way to the safe", true, settings.questPickupSight - 1, true},
      {"off the way to the safe", true, settings.questPickupSight + 5, false},
      {"as far off with no safe to open", false, settings.questPickupSight + 5, true},
  };
  SceneObject& pickup = GetScene().Create("Pickup");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a new brain, a gather begun in one case could carry over into the next.
    brain = std::make_unique<BotBrain>(settings);
    view.hasQuest = c.hasQuest;
    view.questAt = Camp + Vec3(0, 0, 60);
    view.pickup = &pickup;
    view.pickupAt = Camp + Vec3(c.metres, 0, 0);
    const BotIntent intent = Think();
    EXPECT_EQ(brain->State() == BotState::Gather, c.gathers) << BotStateName(brain->State());
    // The one case that does not gather has a safe, so the walk must lead there and not along the
    // route.
    EXPECT_EQ(intent.point, c.gathers ? view.pickupAt : view.questAt);
  }
}

TEST_F(BotBrainTest, TheQuestsDecideWhenTheDayIsDone) {
  struct Case {
    const char* what;
    bool hasQuest;
    bool refillQuest;
    float health;
    double secondsOut;
    bool returns;
  } cases[] = {
      {"a safe is still closed: the camp timer does not call it back", true, false, 1, settings.roamSeconds + 1, false},
      {"but an outing has an end", true, true, 1, settings.questRoamSeconds + 1, true},
      {"every safe open and the indicators point home", false, true, 1, 32, true},
      {"badly hurt once the camp can refill", true, false, 0.2f, 32, true},
      {"badly hurt too early for an offer", true, false, 0.2f, 10, false},
  };
  // The tutorial stage stays at 5 from SetUp. The last two cases differ only in time: with health
  // 0.2 the bot returns after 32 s but not after 10 s.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    brain = std::make_unique<BotBrain>(settings);
    view.hasQuest = c.hasQuest;
    view.questAt = Camp + Vec3(0, 0, 60);
    view.refillQuest = c.refillQuest;
    view.health = c.health;
    view.player = Camp;
    Think();
    view.player = Camp + Vec3(0, 0, settings.campRadius + 5);
    Think();
    // Time counts from the Think outside the camp just above. In the first case roamSeconds + 1 is
    // not enough to return, though it is when no safe is waiting.
    view.time += c.secondsOut;
    Think();
    EXPECT_EQ(brain->State() == BotState::Return, c.returns) << BotStateName(brain->State());
  }
}
