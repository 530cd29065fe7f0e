// Every HUD text fits its box and the screen, with the longest numbers a
// player can reach (level 9999, 9,999,999 coins, ten times that won), on
// portrait phones of three shapes and a landscape window; the level title
// keeps clear of the face and the coins, and the level numbers stay inside
// the progress bar's circles.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_walk.h"
#include "game/content/hud/outlined_text.h"
#include "game/core/names.h"
#include "game/interface/settings/ComfortSettings.h"
#include "tests/game/hud_fixture.h"

namespace {

using eng::UiRect;

UiRect bounds(const std::vector<eng::UiQuad>& quads) {
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const eng::UiQuad& q : quads) {
    x0 = std::min(x0, q.rect.x);
    y0 = std::min(y0, q.rect.y);
    x1 = std::max(x1, q.rect.right());
    y1 = std::max(y1, q.rect.top());
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool inside(const UiRect& inner, const UiRect& outer, float margin) {
  return inner.x >= outer.x - margin && inner.y >= outer.y - margin && inner.right() <= outer.right() + margin &&
         inner.top() <= outer.top() + margin;
}

bool overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
}

std::string str(const UiRect& r) {
  return "[" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
         std::to_string(int(r.height)) + "]";
}

struct Drawn {
  UiRect box;  // the element's rectangle on screen
  UiRect ink;  // its letters, the outline and shadow included
  bool text = false;
};

class HudFitTest : public HudTest {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    font_ = eng::Font::load(TRESSES_FONT_FILE, &error).release();
    ASSERT_NE(font_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }

  // Every element that shows on the HUD canvas now, by name.
  std::map<std::string, Drawn> drawn() {
    std::map<std::string, Drawn> out;
    auto* canvas = hud_->getComponent<eng::Canvas>();
    walkUi(std::vector<eng::Canvas*>{canvas}, scene().screen(), [&](const eng::UiElement& e) {
      if (e.groups.alpha <= 0.0f) return false;
      Drawn& d = out[e.object.name()];
      d.box = e.node.screenRectUnrotated();
      if (auto* t = e.object.getComponent<eng::Text>(); t && t->isLive() && !t->text().empty()) {
        eng::UiDrawList list;
        eng::UiPainter painter(list, e.node, eng::vec4(1.0f), font_);
        t->populate(painter);
        d.text = !list.quads.empty();
        if (d.text) d.ink = bounds(list.quads);
      }
      return true;
    });
    return out;
  }

  // Each label inside its box (give or take its outline) and on screen.
  void expectLabelsFit(const char* what) {
    SCOPED_TRACE(what);
    const eng::Screen& screen = scene().screen();
    const UiRect whole{0, 0, float(screen.width), float(screen.height)};
    const float unit = hud_->getComponent<eng::Canvas>()->scaleFactor(screen);
    int labels = 0;
    for (const auto& [name, d] : drawn()) {
      if (!d.text) continue;
      ++labels;
      // Letter quads carry a clear margin, and the outline and shadow reach
      // past the letters: together about a fifth of a heading.
      EXPECT_TRUE(inside(d.ink, d.box, 20.0f * unit)) << name << " ink " << str(d.ink) << " box " << str(d.box);
      EXPECT_TRUE(inside(d.ink, whole, 0.0f)) << name << " ink " << str(d.ink) << " off the screen";
    }
    EXPECT_GT(labels, 2);
  }

  static eng::Font* font_;
};

eng::Font* HudFitTest::font_ = nullptr;

struct ScreenSize {
  int w, h;
};

// Every shape, with the texts at their own size and with the larger text setting on.
const std::vector<std::pair<ScreenSize, bool>> kShapesAndSizes = [] {
  std::vector<std::pair<ScreenSize, bool>> out;
  for (bool larger : {false, true}) {
    for (const ScreenSize s : {ScreenSize{1080, 2340}, ScreenSize{1080, 1920}, ScreenSize{750, 1334},
                               ScreenSize{1920, 1080}, ScreenSize{2340, 1080}}) {
      out.push_back({s, larger});
    }
  }
  return out;
}();

}  // namespace

TEST_F(HudFitTest, RunHudHoldsTheLongestNumbers) {
  for (const auto& [s, larger] : kShapesAndSizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + (larger ? ", larger text" : ""));
    build();
    store_->set(comfort::kLargerTextKey, larger ? 1 : 0);
    engine_->ui().setFont(font_);
    engine_->setScreenSize(s.w, s.h);
    run(0.5);
    expectLabelsFit("cover");
    hud_->hideCover();
    run(0.6);
    hud_->setLevelNum(9999);
    hud_->setCoins(9999999);
    expectLabelsFit("run");

    std::map<std::string, Drawn> d = drawn();
    const UiRect title = d["LevelNum"].ink;
    EXPECT_FALSE(overlap(title, d["Coins"].box)) << "title " << str(title) << " coins " << str(d["Coins"].box);
    EXPECT_FALSE(overlap(title, d["Smile"].box)) << "title " << str(title) << " face " << str(d["Smile"].box);
    for (const char* badge : {"CurrentLevel", "NextLevel"}) {
      SCOPED_TRACE(badge);
      // Its digits inside the round badge: every corner of the ink within the ring.
      const UiRect ink = d[badge].ink, ring = d[std::string(badge) + "Badge"].box;
      const eng::vec2 centre{ring.x + ring.width * 0.5f, ring.y + ring.height * 0.5f};
      for (const eng::vec2 corner : {eng::vec2(ink.x, ink.y), eng::vec2(ink.right(), ink.top())}) {
        EXPECT_LT(glm::distance(corner, centre), ring.width * 0.55f) << badge << " ink " << str(ink) << " ring " << str(ring);
      }
    }
  }
}

TEST_F(HudFitTest, EndScreensHoldTheLongestNumbers) {
  for (const auto& [s, larger] : kShapesAndSizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + (larger ? ", larger text" : ""));
    build();
    store_->set(comfort::kLargerTextKey, larger ? 1 : 0);
    engine_->ui().setFont(font_);
    engine_->setScreenSize(s.w, s.h);
    run(0.2);
    hud_->hideCover();
    run(0.6);
    global::loopLevel() = 9999;
    global::gameStatus() = status::die;
    hud_->showLose();
    run(1.0);
    expectLabelsFit("lose");

    hud_->hideRestart();
    run(1.0);
    global::levelCollectedCoins() = 9999999;
    global::coinMultiplicator() = 10.0f;
    global::gameStatus() = status::win;
    hud_->showWin();
    run(1.0);
    EXPECT_EQ(text("CoinQuantity"), "9999999");
    expectLabelsFit("win");
    // What a watched bonus shows: ten times the level's coins.
    scene().findIncludingInactive("CoinQuantity")->getComponent<eng::Text>()->setText("99999990");
    expectLabelsFit("bonus paid");
  }
}

TEST_F(HudFitTest, LargerTextScalesEveryLabelAndSwitchesBack) {
  build();
  run(0.2);
  std::vector<eng::Text*> labels;
  hud_->object().getComponentsInChildren<eng::Text>(labels, true);
  ASSERT_GT(labels.size(), 5u);
  std::vector<float> own;
  for (const eng::Text* t : labels) own.push_back(t->fontSize);
  store_->set(comfort::kLargerTextKey, 1);
  frame();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_FLOAT_EQ(labels[i]->fontSize, own[i] * comfort::kLargerTextScale) << labels[i]->object().name();
  }
  store_->set(comfort::kLargerTextKey, 0);
  frame();
  for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_FLOAT_EQ(labels[i]->fontSize, own[i]);
}

// A notch and a home bar in portrait, a notch at the side and a home bar in
// landscape: everything the run's HUD and the cover show lies inside the
// rest of the screen.
TEST_F(HudFitTest, TheHudKeepsOutOfTheSafeAreaInsets) {
  const struct {
    ScreenSize s;
    eng::SafeInsets insets;
  } cases[] = {{{1080, 2340}, {144, 0, 102, 0}}, {{1080, 1920}, {72, 0, 0, 0}}, {{2340, 1080}, {0, 132, 63, 132}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.s.w) + "x" + std::to_string(c.s.h));
    build();
    engine_->ui().setFont(font_);
    engine_->setScreenSize(c.s.w, c.s.h);
    scene().screen().safeInsets = c.insets;
    const UiRect safe{c.insets.left, c.insets.bottom, c.s.w - c.insets.left - c.insets.right,
                      c.s.h - c.insets.top - c.insets.bottom};
    run(0.2);
    for (bool covered : {true, false}) {
      if (!covered) {
        hud_->hideCover();
        hud_->showDragTutor();
        run(0.6);
      }
      for (const auto& [name, d] : drawn()) {
        if (name == "Canvas" || name == "Hud" || name == "Cover") continue;  // the groups themselves
        EXPECT_TRUE(inside(d.box, safe, 1.0f)) << name << " " << str(d.box) << " outside " << str(safe);
      }
    }
  }
}
