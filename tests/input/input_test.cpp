/*
 * Checks how input events arriving between frames become the state a frame sees. Events are fed in
 * first, and beginFrame then turns them into touch phases and key states that hold until the next
 * call. A press and its release are spread over two frames when they arrive together, so game code
 * that polls once a frame misses neither.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"

using namespace eng;

TEST(Input, TouchPhasesAcrossFrames) {
  Input in;
  in.touchDown(0, {100, 200});
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  in.beginFrame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  in.touchMove(0, {130, 200});
  in.touchMove(0, {150, 210});
  in.beginFrame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch(0).position, vec2(150, 210));
  // The delta covers both moves since the last frame, from (100, 200) to (150, 210), not just the
  // final one.
  EXPECT_EQ(in.touch(0).deltaPosition, vec2(50, 10));
  in.touchUp(0, {150, 210});
  in.beginFrame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

// The release is held back for a frame, because a finger shows one phase at a time and Began has
// to be seen first.
TEST(Input, TapBetweenTwoFramesIsNotLost) {
  Input in;
  in.touchDown(0, {10, 10});
  in.touchUp(0, {10, 10});
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  in.beginFrame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
}

TEST(Input, FingersKeepTheOrderTheyBegan) {
  Input in;
  in.touchDown(3, {1, 1});
  in.beginFrame();
  in.touchDown(1, {2, 2});
  in.touchCancel(3);
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).fingerId, 3);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);
  // The cancelled finger is dropped after its one frame and finger 1 slides from index 1 to 0. An
  // index is therefore no lasting identity; fingerId is.
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).fingerId, 1);
}

TEST(Input, KeysDownHeldUp) {
  Input in;
  in.pressKey(Key::A);
  in.beginFrame();
  EXPECT_TRUE(in.keyDown(Key::A));
  EXPECT_TRUE(in.key(Key::A));
  in.beginFrame();
  // keyDown holds for one frame only, while key stays true until the release is processed.
  EXPECT_FALSE(in.keyDown(Key::A));
  EXPECT_TRUE(in.key(Key::A));
  in.releaseKey(Key::A);
  in.beginFrame();
  EXPECT_TRUE(in.keyUp(Key::A));
  EXPECT_FALSE(in.key(Key::A));
}

TEST(Input, PressAndReleaseBetweenFramesReadsDownThenUp) {
  Input in;
  in.pressKey(Key::Space);
  in.releaseKey(Key::Space);
  in.beginFrame();
  EXPECT_TRUE(in.keyDown(Key::Space));
  EXPECT_FALSE(in.keyUp(Key::Space));
  in.beginFrame();
  EXPECT_TRUE(in.keyUp(Key::Space));
  EXPECT_FALSE(in.key(Key::Space));
}

TEST(Input, ClaimedFingerIsForgottenWhenItEnds) {
  Input in;
  in.touchDown(0, {5, 5});
  in.beginFrame();
  in.claimFinger(0);
  EXPECT_TRUE(in.isClaimed(0));
  in.touchUp(0, {5, 5});
  in.beginFrame();
  EXPECT_TRUE(in.isClaimed(0));  // still the UI's in its Ended frame
  in.beginFrame();
  EXPECT_FALSE(in.isClaimed(0));
}

TEST(Input, KeyNames) {
  EXPECT_EQ(keyFromName("space"), Key::Space);
  EXPECT_EQ(keyFromName("K"), Key::K);
  // A name with no matching key gives an empty optional, not some default key.
  EXPECT_EQ(keyFromName("Q"), std::nullopt);
  EXPECT_EQ(keyName(Key::Z), "Z");
}
