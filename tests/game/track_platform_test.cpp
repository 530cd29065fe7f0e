/*
 * Checks the coloured platforms that open for a runner whose hair matches. A level with one
 * platform of each colour is loaded, the runner's hair is set by hand, and a platform's trigger
 * handler is called with her collider or a rival's. Opening is lasting state: isActive stays set,
 * the glass goes, and the body then glides down over several frames while the HUD reports a pulse
 * run.
 */
#include <string>

#include "engine/physics/collider.h"
#include "game/core/names.h"
#include "game/track/colorPlatform.h"
#include "tests/game/track_fixture.h"

using track::Loaded;

namespace {

const char* const kColours[] = {"blue", "pink", "green", "blonde"};

// Joins the pieces into a bare list without brackets, the form Loaded is given. The platforms
// stand 12 apart, at x = 20, 32, 44 and 56.
std::string platforms() {
  std::string s;
  float x = 20.0f;
  for (const char* c : kColours) {
    if (!s.empty()) s += ", ";
    s += R"({"kind": "ColorPlatform", "position": [)" + std::to_string(x) + R"(, 0, 0], "color": ")" + c + "\"}";
    x += 12.0f;
  }
  return s;
}

colorPlatform& platformOf(testgame::Game& g, const std::string& colour) {
  std::vector<colorPlatform*> all;
  g.scene().findComponents(all);
  std::string tag = "Platform" + colour;
  // Index 8 is the first letter after "Platform", so "pink" becomes "PlatformPink". The colour
  // must be a non-empty lower-case word for this arithmetic to hold.
  tag[8] = static_cast<char>(tag[8] - 'a' + 'A');
  for (colorPlatform* p : all) {
    if (p->object().compareTag(tag)) return *p;
  }
  // ADD_FAILURE does not stop the test, so a platform still has to be returned; the scene must
  // hold at least one.
  ADD_FAILURE() << "no platform tagged " << tag;
  return *all.front();
}

}  // namespace

TEST(TrackColorPlatform, OpensOnlyForHairOfItsOwnColour) {
  Loaded l(platforms());
  auto& g = l.g;
  for (const char* hair : {"", "blue", "pink", "green", "blonde"}) {
    SCOPED_TRACE(hair);
    g.runner().hairColor = hair;
    for (const char* colour : kColours) {
      colorPlatform& p = platformOf(g, colour);
      const bool was = p.isActive;
      p.onTriggerEnter(g.volume(tag::Player));
      // An opened platform stays open through later mismatches: in the pink round the blue one is
      // still active from the round before, and only the pink one changes.
      EXPECT_EQ(p.isActive, was || std::string(hair) == colour) << "hair '" << hair << "' at " << colour;
      EXPECT_EQ(p.glass.get()->activeSelf(), !p.isActive);
    }
  }
}

TEST(TrackColorPlatform, ARivalNeverOpensItAndALaterEntryIsJudgedAfresh) {
  Loaded l(platforms());
  auto& g = l.g;
  colorPlatform& pink = platformOf(g, "pink");
  g.runner().hairColor = "pink";
  // The runner's hair matches here, so the refusal can come only from who touched the platform.
  pink.onTriggerEnter(g.volume(tag::Bot));
  EXPECT_FALSE(pink.isActive);
  g.runner().hairColor = "blue";
  pink.onTriggerEnter(g.volume(tag::Player));
  EXPECT_FALSE(pink.isActive);
  g.runner().hairColor = "pink";
  pink.onTriggerEnter(g.volume(tag::Player));
  EXPECT_TRUE(pink.isActive);
}

TEST(TrackColorPlatform, TheBodyGlidesIntoPlaceAndTheFastPulseRunStopsThere) {
  Loaded l(platforms());
  auto& g = l.g;
  colorPlatform& p = platformOf(g, "green");
  eng::Transform& body = p.platform.get()->transform();
  EXPECT_NEAR(body.localPosition().y, 2.5f, 1e-5f) << "it waits above the gap";
  g.runner().hairColor = "green";
  p.onTriggerEnter(g.volume(tag::Player));
  EXPECT_TRUE(g.hud().isVibrate);
  EXPECT_EQ(g.haptics().count(eng::HapticKind::Medium), 1u);
  g.run(0.5);
  EXPECT_LT(body.localPosition().y, 0.5f);
  EXPECT_GT(body.localPosition().y, 0.01f);
  EXPECT_TRUE(g.hud().isVibrate);
  // The run stops in the frame it gets within 0.01 of its place.
  while (body.localPosition().y >= 0.01f) {
    // The pulse has to last through every frame that still shows a gap of 0.01 or more, so
    // stopping early fails as well as stopping late.
    EXPECT_TRUE(g.hud().isVibrate);
    g.frame();
  }
  EXPECT_FALSE(g.hud().isVibrate);
  EXPECT_LT(g.now(), 2.0);
  // Solid and standing in the gap: the body carries a runner across.
  auto* floor = p.platform.get()->getComponent<eng::Collider>();
  ASSERT_NE(floor, nullptr);
  EXPECT_FALSE(floor->isTrigger());
  EXPECT_NEAR(floor->bounds().max.y, 0.0f, 0.02f);
}
