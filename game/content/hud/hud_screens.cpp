// The end screens: a win panel with room for the bonus content and "Next",
// a lose panel with the fail text and "Retry". Both start hidden; the
// Canvas clips show them (engine/anim clips in hud_clips.cpp).
#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/content/hud/canvas_orientation.h"
#include "game/content/hud/face_graphic.h"
#include "game/content/hud/hud_bonus.h"
#include "game/content/hud/hud_parts.h"
#include "game/content/hud/hud_style.h"
#include "game/content/hud/hud_widgets.h"
#include "game/content/hud/outlined_text.h"

namespace hud {

namespace {

using eng::vec2;
using eng::vec4;
namespace s = style;

constexpr float kPanelWidth = 880.0f;

// A full-screen screen: a dim over the game, a big white panel in the middle
// with a coloured ribbon across its top.
eng::Object& screen(eng::Object& screens, const char* name, float panelHeight, vec4 ribbon, const char* title) {
  eng::Object& root = stretched(screens, name);
  root.addComponent<eng::CanvasGroup>().setAlpha(0.0f);
  eng::Object& dim = stretched(root, "Dim");
  dim.addComponent<eng::Image>().setColor(s::kDim);
  // A landscape screen holds the panel smaller, ribbon and all; the dim still covers it.
  auto& fit = root.addComponent<FitToCanvas>();
  fit.height = panelHeight + 250.0f;
  fit.keepFull = {&dim};

  eng::Object& p = panel(root, "Panel", {.position = {0, 40}, .size = {kPanelWidth, panelHeight}}, s::kPanel,
                         s::kPanelRadius)
                       .object();
  panel(p, "Edge", {.size = {kPanelWidth, panelHeight}}, s::kInk, s::kPanelRadius).outline = 10.0f;
  eng::Image& band = panel(p, "Ribbon", {.anchor = {0.5f, 1.0f}, .position = {0, 0}, .size = {kPanelWidth + 80, 170}},
                           ribbon, 50);
  panel(band.object(), "Edge", {.size = {kPanelWidth + 80, 170}}, s::kInk, 50).outline = 10.0f;
  label(band.object(), std::string(name) + "Title", {.size = {kPanelWidth, 170}}, title, 78.0f);
  root.setActive(false);
  return p;
}

}  // namespace

EndScreens buildEndScreens(eng::Object& canvas) {
  EndScreens out;
  eng::Object& screens = stretched(canvas, "Screens");
  screens.addComponent<eng::CanvasGroup>();
  screens.setActive(false);

  // Win: three stars, the bonus area, then Next.
  eng::Object& win = screen(screens, "WinScreen", 1080, s::kPink, "LEVEL COMPLETE!");
  eng::Object& stars = element(win, "Stars", {.anchor = {0.5f, 1.0f}, .position = {0, -230}, .size = {600, 190}});
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 190.0f;
    const float lift = i == 1 ? 30.0f : 0.0f;
    const float size = i == 1 ? 200.0f : 160.0f;
    icon(stars, "Star" + std::to_string(i + 1), {.position = {x, lift}, .size = {size, size}}, eng::ImageShape::Star, s::kSun);
  }
  out.next = &button(win, "Next", {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0, 60}, .size = {600, 180}},
                     "NEXT", s::kMint, s::kMintDark);
  // The bonus view: coins, multiplier, video (Next shows when no video is ready).
  buildWinBonus(win, *out.next);

  // Lose: the fail text with a sad face, then Retry.
  eng::Object& lose = screen(screens, "LoseScreen", 900, s::kCoral, "OH NO!");
  auto& face = element(lose, "SadFace", {.anchor = {0.5f, 1.0f}, .position = {0, -250}, .size = {200, 200}})
                   .addComponent<FaceGraphic>();
  face.happy = false;
  face.setColor(s::kSun);
  OutlinedText& fail = label(lose, "FailText", {.position = {0, -20}, .size = {780, 260}}, "LEVEL 1\nFAIL", s::kTitleSize,
                             eng::TextAlign::Center, s::kLoss);
  fail.outlineColor = s::kWhite;
  fail.shadowColor = s::kInk;
  out.failText = &fail.object();
  out.retry = &button(lose, "Retry", {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0, 60}, .size = {600, 180}},
                      "RETRY", s::kCoral, s::kCoralDark);
  return out;
}

}  // namespace hud
