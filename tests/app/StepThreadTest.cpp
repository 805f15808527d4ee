/*
 * Checks the hand-over between a caller and the thread that runs its steps: Start passes a step
 * its time, Wait blocks until the step is over and rethrows what it threw. Plain variables shared
 * with a step are touched by the test only while no step is running.
 */
#include "app/StepThread.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

using app::StepThread;

TEST(StepThreadTest, StepsRunOneAtATimeInOrderOffTheCallersThread) {
  std::vector<float> seen; // written only by the step, read only after Wait: the hand-over orders it
  std::thread::id stepThread;
  StepThread steps([&](float dt) {
    stepThread = std::this_thread::get_id();
    seen.push_back(dt);
  });
  for (int i = 1; i <= 200; ++i) {
    steps.Start(static_cast<float>(i));
    steps.Wait();
    // Checked every round, so a lost or doubled step shows at once.
    ASSERT_EQ(seen.size(), static_cast<size_t>(i));
  }
  EXPECT_EQ(seen.front(), 1.0f);
  EXPECT_EQ(seen.back(), 200.0f);
  EXPECT_NE(stepThread, std::this_thread::get_id());
}

TEST(StepThreadTest, WaitHoldsUntilTheStepEndsAndRethrowsItsFailureOnce) {
  std::atomic<bool> release{false};
  std::atomic<bool> finished{false};
  bool fail = false;
  StepThread steps([&](float) {
    while (!release) std::this_thread::yield();
    finished = true;
    if (fail) throw std::runtime_error("step failed");
  });
  steps.Start(0.016f);
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    release = true;
  });
  steps.Wait();
  EXPECT_TRUE(finished) << "Wait returned before the step ended";
  releaser.join();

  // A plain bool will do, as it changes only between a Wait and the next Start. release stays
  // true, so these steps no longer spin.
  fail = true;
  steps.Start(0.016f);
  EXPECT_THROW(steps.Wait(), std::runtime_error);
  fail = false;
  steps.Start(0.016f);
  EXPECT_NO_THROW(steps.Wait()) << "a failure is thrown once, and the thread keeps stepping";
}

TEST(StepThreadTest, DestroyingItWaitsForAStepStillRunning) {
  std::atomic<bool> finished{false};
  {
    StepThread steps([&](float) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      finished = true;
    });
    // No Wait follows: the end of the block destroys steps while the step still sleeps.
    steps.Start(0);
  }
  EXPECT_TRUE(finished);
}
