/*
 * Checks the haptics backends by what they leave behind: RecordingHaptics keeps a bounded list of
 * pulses with their game time and can pass them on to another device, LogHaptics writes them to
 * the log. Each backend has to be switched on before it takes pulses, so the tests call setEnabled
 * first or check that nothing comes through without it.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/haptics.h"

using eng::HapticKind;

TEST(Haptics, MasterSwitchGatesEveryPulseAndRecordsGameTime) {
  eng::Time time;
  eng::RecordingHaptics h(&time);
  h.lightImpact();  // off until switched on
  EXPECT_TRUE(h.pulses().empty());

  h.setEnabled(true);
  // The recorder holds a pointer to this clock and reads it at each pulse, so moving it between
  // calls gives the pulses different times.
  time.time = 1.5;
  h.lightImpact();
  h.mediumImpact();
  h.heavyImpact();
  time.time = 2.0;
  h.success();
  h.failure();
  h.selection();
  ASSERT_EQ(h.pulses().size(), 6u);
  const HapticKind expected[] = {HapticKind::Light,   HapticKind::Medium,  HapticKind::Heavy,
                                 HapticKind::Success, HapticKind::Failure, HapticKind::Selection};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(h.pulses()[i].kind, expected[i]) << i;
  EXPECT_DOUBLE_EQ(h.pulses()[0].time, 1.5);
  EXPECT_DOUBLE_EQ(h.pulses()[5].time, 2.0);

  h.setEnabled(false);
  h.heavyImpact();
  EXPECT_EQ(h.pulses().size(), 6u);
}

TEST(Haptics, RecordingIsBoundedAndCountsWhatItDropped) {
  // No clock and room for three pulses.
  eng::RecordingHaptics h(nullptr, 3);
  h.setEnabled(true);
  // Goes light, heavy, light, heavy, light. The first two make way for the later ones, which
  // leaves two light and one heavy.
  for (int i = 0; i < 5; ++i) h.pulse(i % 2 ? HapticKind::Heavy : HapticKind::Light);
  EXPECT_EQ(h.pulses().size(), 3u);
  EXPECT_EQ(h.dropped(), 2u);
  EXPECT_EQ(h.count(HapticKind::Light), 2u);  // pulses 2 and 4 kept
}

TEST(Haptics, RecordedPulsesAreFeltOnTheDeviceOnlyWhileTheRecorderIsOn) {
  // Not switched on by the test: whether it pulses is to be decided through h.
  eng::RecordingHaptics device;  // stands in for a motor
  eng::RecordingHaptics h;
  h.feelOn(&device);
  h.lightImpact();  // the recorder is still off
  h.setEnabled(true);
  h.selection();
  h.heavyImpact();
  h.setEnabled(false);
  h.success();
  // The light impact before and the success after the switch are missing here and, as checked
  // below, in the recorder's own list.
  ASSERT_EQ(device.pulses().size(), 2u);
  EXPECT_EQ(device.pulses()[0].kind, HapticKind::Selection);
  EXPECT_EQ(device.pulses()[1].kind, HapticKind::Heavy);
  EXPECT_EQ(h.pulses().size(), 2u);
}

TEST(Haptics, LogBackendWritesOneLinePerPulse) {
  eng::LogHaptics h;
  h.setEnabled(true);
  // Keeps the captured lines out of the test's own output; the echo is put back below because the
  // setting outlives the test.
  eng::setLogEcho(false);
  eng::startLogCapture();
  h.selection();
  h.failure();
  const auto lines = eng::capturedLog();
  eng::stopLogCapture();
  eng::setLogEcho(true);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "haptic: selection");
  EXPECT_EQ(lines[1], "haptic: failure");
}
