// Touch targets: every button and toggle a player can press is at least
// 44 x 44 CSS pixels, on phone screens held either way, from 9:21 to 21:9.
// The screens are CSS sizes (one pixel a CSS pixel); phones are at least
// 360 CSS pixels across their short side.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/ads.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_walk.h"
#include "game/core/names.h"
#include "tests/game/game_fixture.h"

using testgame::Game;

namespace {

constexpr float kMinTarget = 44.0f;

struct Target {
  std::string name;
  eng::UiRect rect;
};

// The buttons and toggles that take touches now.
std::vector<Target> pressable(Game& g) {
  std::vector<eng::Canvas*> canvases;
  g.scene().findComponents(canvases);
  canvases.erase(std::remove_if(canvases.begin(), canvases.end(),
                                [](eng::Canvas* c) { return !c->isRoot() || !c->object().activeInHierarchy(); }),
                 canvases.end());
  std::stable_sort(canvases.begin(), canvases.end(), [](auto* a, auto* b) { return a->sortOrder < b->sortOrder; });
  std::vector<Target> out;
  eng::walkUi(canvases, g.scene().screen(), [&](const eng::UiElement& e) {
    if (e.groups.alpha <= 0.0f || !e.groups.interactable || !e.groups.blocksRaycasts) return false;
    for (const auto& c : e.object.components()) {
      const auto* s = dynamic_cast<const eng::Selectable*>(c.get());
      // Full-screen catchers (touch blockers) take touches but are no target.
      if (s && s->isInteractable() && e.object.name().find("Blocker") == std::string::npos) {
        out.push_back({e.object.name(), e.node.screenBounds()});
      }
    }
    return true;
  });
  return out;
}

void expectLargeEnough(Game& g, const char* screen, std::size_t atLeast) {
  SCOPED_TRACE(screen);
  const std::vector<Target> targets = pressable(g);
  EXPECT_GE(targets.size(), atLeast) << "the screen's buttons are there";
  for (const Target& t : targets) {
    EXPECT_GE(std::min(t.rect.width, t.rect.height), kMinTarget)
        << t.name << " is " << t.rect.width << " x " << t.rect.height << " CSS px";
  }
}

}  // namespace

TEST(HudTouchTargets, EveryButtonAndToggleIsAtLeast44CssPixels) {
  const struct {
    int w, h;
  } shapes[] = {{360, 840}, {360, 780}, {390, 844}, {375, 667}, {667, 375}, {844, 390}, {780, 360}, {840, 360}};
  for (const auto& s : shapes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    eng::AdsConfig ads;
    ads.mode = eng::RewardedMode::Always;
    Game g({testgame::level()}, {}, 1, ads);
    g.engine->setScreenSize(s.w, s.h);
    g.run(0.3);
    g.tapToStart();
    g.run(0.5);
    expectLargeEnough(g, "run", 1);

    // The popup stops game time: its fade runs on frames.
    ASSERT_TRUE(g.engine->ui().press(g.scene(), "Settings"));
    g.frames(30);
    expectLargeEnough(g, "settings", 7);
    ASSERT_TRUE(g.engine->ui().press(g.scene(), "CloseSettings"));
    g.frames(30);

    global::gameStatus() = status::die;
    g.hud().showLose();
    g.run(1.0);
    expectLargeEnough(g, "lose", 1);
    g.hud().hideRestart();
    g.run(0.5);
    global::gameStatus() = status::win;
    g.hud().showWin();
    g.run(1.5);
    expectLargeEnough(g, "win", 1);

    ASSERT_TRUE(g.scene().system<eng::Ads>()->showRewarded("EndGameMultiply", [](bool) {}));
    g.frames(10);
    expectLargeEnough(g, "advert", 1);
  }
}
