/*
 * Plays keyframe clips on a small object tree and checks what they write to it, frame by frame.
 * The tests put a Hud in an AnimFixture's scene, give the Animation on its root a clip, start it
 * with play and step the scene by hand. Track paths start from the object that holds the
 * Animation, and an empty path is that object itself. The first step after play samples the clip
 * at time 0, so after n steps of dt it stands at (n - 1) * dt; the expected numbers count on that.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "tests/anim/anim_fixture.h"

using namespace eng;

namespace {

// The smallest drawable: clips only need its colour.
struct Swatch : Graphic {
  void populate(UiPainter&) const override {}
};

// A canvas-like root with a panel and an icon below it.
struct Hud {
  // The order of these members matters: they are initialised as declared, and the panel needs the
  // root as its parent, the icon the panel. They refer to objects the scene owns, so a Hud must
  // not be used once its root is destroyed.
  Object& root;
  Object& panel;
  Object& icon;
  Animation& anim;

  explicit Hud(Scene& s)
      : root(s.create("Canvas")),
        panel(s.create("Panel", &root.transform())),
        icon(s.create("Icon", &panel.transform())),
        anim(root.addComponent<Animation>()) {}
};

// In time order the icon is shown from 0, hidden from 0.25 and shown again from 0.45. An Active
// track does not blend: each key holds until the next, so a sample at 0.3 or 0.4 finds it hidden.
AnimationClip blinkClip() {
  return {.name = "blink",
          .length = 0.6f,
          .tracks = {{.path = "Panel/Icon",
                      .property = ClipProperty::Active,
                      .keys = {{0.45f, true}, {0.0f, true}, {0.25f, false}}}}};  // unsorted on purpose
}

}  // namespace

TEST(Animation, ClipHidesAndShowsAChildThenStopsAndHolds) {
  AnimFixture f;
  Hud hud(f.scene);
  ASSERT_TRUE(hud.anim.addClip(blinkClip()));
  ASSERT_TRUE(hud.anim.play("blink"));
  EXPECT_TRUE(hud.anim.isPlaying("blink"));

  const float dt = 0.1f;
  // Frame k samples the clip at (k - 1) * dt.
  const bool expected[] = {true, true, true, false, false, true, true};  // t = 0 .. 0.6
  for (bool want : expected) {
    f.step(dt);
    EXPECT_EQ(hud.icon.activeSelf(), want) << "clip time " << hud.anim.clipTime();
  }
  // The seventh sample falls on 0.6, the clip's length, and that same frame ends it.
  EXPECT_FALSE(hud.anim.isPlaying());
  hud.icon.setActive(false);
  f.run(1.0f, dt);
  EXPECT_FALSE(hud.icon.activeSelf());  // a stopped clip writes nothing
}

TEST(Animation, ShowsAnInactiveChildFromItsFirstKey) {
  AnimFixture f;
  Hud hud(f.scene);
  // The Animation sits on the root, which stays active, so it still runs and has to find the panel
  // although that is switched off.
  hud.panel.setActive(false);
  hud.anim.addClip({.name = "showCover",
                    .tracks = {{.path = "Panel", .property = ClipProperty::Active, .keys = {{0.0f, 1.0f}}}}});
  hud.anim.play("showCover");
  f.step(1.0f / 60.0f);
  EXPECT_TRUE(hud.panel.activeSelf());
  EXPECT_TRUE(hud.icon.activeInHierarchy());
  EXPECT_FALSE(hud.anim.isPlaying());  // length 0: done in one frame
}

TEST(Animation, TracksInterpolateLinearlyAndHoldTheLastKey) {
  AnimFixture f;
  Hud hud(f.scene);
  // An Alpha track needs a CanvasGroup on its target and a Color track a graphic, so both are
  // added before the clip plays.
  auto& group = hud.panel.addComponent<CanvasGroup>();
  auto& swatch = hud.icon.addComponent<Swatch>();
  hud.anim.addClip({.name = "showWin1",
                    .length = 1.0f,
                    .tracks = {
                        {.path = "Panel", .property = ClipProperty::Alpha, .keys = {{0.2f, 0.0f}, {0.6f, 1.0f}}},
                        {.path = "Panel/Icon",
                         .property = ClipProperty::Color,
                         .keys = {{0.0f, vec4(1, 0, 0, 1)}, {0.4f, vec4(0, 0, 1, 0)}}},
                        {.path = "", .property = ClipProperty::LocalScale, .keys = {{0, vec3(0)}, {0.5f, vec3(2)}}},
                        {.path = "Panel",
                         .property = ClipProperty::LocalPosition,
                         .keys = {{0, vec3(0, -100, 0)}, {0.4f, vec3(0, 100, 0)}}},
                        {.path = "Panel/Icon",
                         .property = ClipProperty::LocalEuler,
                         .keys = {{0, vec3(0, 0, 0)}, {0.4f, vec3(0, 0, 80)}}},
                    }});
  hud.anim.play("showWin1");
  f.step(0.1f);  // t = 0
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);  // before its first key: the first key's value
  f.step(0.1f);
  f.step(0.1f);
  f.step(0.1f);
  f.step(0.1f);  // t = 0.4
  // Alpha is halfway between its keys: (0.4 - 0.2) / (0.6 - 0.2) = 0.5. The scale is 2 * 0.4 / 0.5
  // = 1.6, while colour and position have just reached their last keys.
  EXPECT_NEAR(group.alpha(), 0.5f, 1e-5f);
  EXPECT_NEAR(swatch.color().b, 1.0f, 1e-5f);
  EXPECT_NEAR(hud.root.transform().localScale().x, 1.6f, 1e-5f);
  EXPECT_NEAR(hud.panel.transform().localPosition().y, 100.0f, 1e-3f);
  f.step(0.1f);
  f.step(0.1f);
  f.step(0.1f);  // t = 0.7: past every key
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  EXPECT_EQ(swatch.color(), vec4(0, 0, 1, 0));
  EXPECT_NEAR(hud.icon.transform().localEulerAngles().z, 80.0f, 1e-3f);
  f.run(1.0f, 0.1f);
  EXPECT_FALSE(hud.anim.isPlaying());
  EXPECT_EQ(hud.root.transform().localScale(), vec3(2));
}

TEST(Animation, PlayRestartsStopFreezesAndOnlyKnownClipsPlay) {
  AnimFixture f;
  Hud hud(f.scene);
  hud.anim.addClip({.name = "grow",
                    .tracks = {{.property = ClipProperty::LocalScale, .keys = {{0, vec3(1)}, {1.0f, vec3(3)}}}}});
  hud.anim.addClip(blinkClip());
  EXPECT_FALSE(hud.anim.play("nope"));
  EXPECT_FALSE(hud.anim.isPlaying());
  hud.anim.play("grow");
  f.run(0.5f, 0.1f);
  // The first clip got to 0.4 s, a scale of 1.8. The second writes only the icon's active flag, so
  // any further change of the root's scale would come from a clip that should have stopped.
  hud.anim.play("blink");  // switching clips stops the first
  EXPECT_FALSE(hud.anim.isPlaying("grow"));
  const vec3 held = hud.root.transform().localScale();
  f.run(1.0f, 0.1f);
  EXPECT_EQ(hud.root.transform().localScale(), held);

  hud.anim.play("grow");
  f.run(0.3f, 0.1f);
  // Without a restart the next sample would be at 0.3, a scale of 1.6, instead of exactly 1.
  hud.anim.play("grow");  // restart from 0
  f.step(0.1f);
  EXPECT_EQ(hud.root.transform().localScale(), vec3(1));
  f.step(0.1f);
  hud.anim.stop();
  const vec3 frozen = hud.root.transform().localScale();
  f.run(1.0f, 0.1f);
  EXPECT_EQ(hud.root.transform().localScale(), frozen);
}

TEST(Animation, BadClipsAreRefusedAndMissingTargetsReportedOnce) {
  AnimFixture f;
  Hud hud(f.scene);
  startLogCapture();
  // An empty name, a negative length and a key time that is not a number are each refused with one
  // log line, and none of them is stored.
  EXPECT_FALSE(hud.anim.addClip({.name = ""}));
  EXPECT_FALSE(hud.anim.addClip({.name = "neg", .length = -1.0f}));
  EXPECT_FALSE(hud.anim.addClip(
      {.name = "nan", .tracks = {{.property = ClipProperty::Active, .keys = {{NAN, 1.0f}}}}}));
  EXPECT_EQ(capturedLog().size(), 3u);
  EXPECT_EQ(hud.anim.clip("neg"), nullptr);

  // Two of the three tracks have nothing to write to: no child is called Missing, and the panel
  // has no CanvasGroup for its alpha. The third must run all the same.
  hud.anim.addClip({.name = "partly",
                    .tracks = {{.path = "Missing", .property = ClipProperty::Active, .keys = {{0, 0.0f}}},
                               {.path = "Panel", .property = ClipProperty::Alpha, .keys = {{0, 0.0f}}},
                               {.path = "Panel", .property = ClipProperty::Active, .keys = {{0, 0.0f}}}}});
  hud.anim.play("partly");
  f.step(0.1f);
  hud.anim.play("partly");
  f.step(0.1f);
  EXPECT_EQ(capturedLog().size(), 4u);  // one line for the clip, not one per track or play
  stopLogCapture();
  EXPECT_FALSE(hud.panel.activeSelf());  // the sound track still ran
}

TEST(Animation, RunsOnItsClockAndOnlyWhileLive) {
  AnimFixture f;
  Hud game(f.scene);
  Hud real(f.scene);
  real.anim.clock = Clock::Real;
  // No length is given, yet the clip has to move on to 0.5 s below, so leaving it out must not end
  // a clip that has later keys.
  const AnimationClip move{.name = "move",
                           .tracks = {{.property = ClipProperty::LocalPosition,
                                       .keys = {{0, vec3(0)}, {1.0f, vec3(10, 0, 0)}}}}};
  game.anim.addClip(move);
  real.anim.addClip(move);
  game.anim.play("move");
  real.anim.play("move");
  f.run(0.5f, 0.1f, /*timeScale=*/0.0f);
  EXPECT_EQ(game.root.transform().localPosition().x, 0.0f);
  EXPECT_NEAR(real.root.transform().localPosition().x, 4.0f, 1e-4f);

  // Five steps brought the clip to 0.4. The 0.5 s spent inactive must not count, so the one step
  // after it gives 0.5 and x = 5, not 10.
  real.root.setActive(false);
  f.run(0.5f, 0.1f, 0.0f);
  real.root.setActive(true);
  f.step(0.1f, 0.0f);
  EXPECT_NEAR(real.root.transform().localPosition().x, 5.0f, 1e-4f);  // paused while inactive
}

TEST(AnimSystem, DestroyedComponentsDropOut) {
  AnimFixture f;
  Hud hud(f.scene);
  hud.anim.addClip(blinkClip());
  hud.anim.play("blink");
  EXPECT_EQ(f.anim.trackedCount(), 1u);
  f.scene.destroy(hud.root);
  // A step flushes destroyed objects last, after the animation update. The second step gives the
  // system an update that runs after the flush.
  f.step(0.1f);
  f.step(0.1f);
  EXPECT_EQ(f.anim.trackedCount(), 0u);
}
