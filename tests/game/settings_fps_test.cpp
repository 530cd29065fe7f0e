/*
 * Checks the text of the frame time label for single deltas, then the overlay the fixture builds
 * when showFps is set. The overlay test runs 300 frames before reading the label, then compares
 * the drawn text and its band.
 */
#include <gtest/gtest.h>

#include "engine/ui/gui.h"
#include "engine/ui/ui_system.h"
#include "game/interface/fps.h"
#include "settings_fixture.h"

TEST(Fps, LabelShowsMillisecondsToATenthAndWholeFrames) {
  struct Case {
    float deltaTime;
    const char* text;
  };
  // The rate is rounded to a whole number: 0.4 s is 2.5 frames per second and shows as 3. A zero
  // delta must print a word, not a number.
  for (const Case& c : {Case{1.0f / 60.0f, "16.7 ms (60 fps)"}, Case{1.0f / 30.0f, "33.3 ms (30 fps)"},
                        Case{0.0125f, "12.5 ms (80 fps)"}, Case{0.1f, "100.0 ms (10 fps)"},
                        Case{0.25f, "250.0 ms (4 fps)"}, Case{0.4f, "400.0 ms (3 fps)"},
                        Case{0.0f, "0.0 ms (Infinity fps)"}}) {
    EXPECT_EQ(fps::label(c.deltaTime), c.text) << c.deltaTime;
  }
}

TEST_F(SettingsTest, FrameTimeOverlayConvergesAndDrawsInTheTopBand) {
  build({.consent = {.applies = false}, .showFps = true});
  auto* overlay = scene().findComponent<fps>();
  ASSERT_NE(overlay, nullptr);
  // Paused by the popup: the overlay follows real frame time all the same.
  ASSERT_TRUE(press("Settings"));
  run(5.0);
  EXPECT_EQ(fps::label(overlay->deltaTime), "16.7 ms (60 fps)");

  scene().drawGUI();
  eng::Gui& gui = engine_->ui().gui();
  ASSERT_EQ(gui.labelCount(), 1u);
  EXPECT_EQ(gui.labelText(0), "16.7 ms (60 fps)");
  const eng::UiRect r = gui.labelRect(0);
  // Integer arithmetic on purpose: 1920 * 2 / 100 = 38, where floats would give 38.4. The band's
  // lower edge is then at 1882.
  const float band = static_cast<float>(1920 * 2 / 100);
  EXPECT_FLOAT_EQ(r.height, band);
  EXPECT_FLOAT_EQ(r.y, 1920.0f - band);
  EXPECT_FLOAT_EQ(r.width, 1080.0f);
}

TEST_F(SettingsTest, NoOverlayUnlessAskedFor) {
  build();
  EXPECT_EQ(scene().findComponent<fps>(), nullptr);
}
