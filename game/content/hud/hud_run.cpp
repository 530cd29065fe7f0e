// The in-run HUD: level title, progress bar with level badges, coins, place,
// face icon, hints and the points popup.
#include <string>

#include "engine/anim/animation.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/content/hud/safe_area.h"
#include "game/content/hud/face_graphic.h"
#include "game/content/hud/hand_graphic.h"
#include "game/content/hud/hud_clips.h"
#include "game/content/hud/hud_parts.h"
#include "game/content/hud/hud_style.h"
#include "game/content/hud/hud_widgets.h"
#include "game/content/hud/outlined_text.h"
#include "game/content/hud/side_to_side.h"

namespace hud {

namespace {

using eng::vec2;
using eng::vec4;
namespace s = style;

constexpr vec2 kTopCentre{0.5f, 1.0f};
constexpr vec2 kTopLeft{0.0f, 1.0f};
constexpr vec2 kTopRight{1.0f, 1.0f};

// The top row: the face at the left, the coins at the right, the level
// title in the gap between them.
constexpr float kFaceSize = 150.0f;
constexpr float kCoinsWidth = 340.0f;
constexpr float kRowGap = 16.0f;

// A round badge with a number in it at one end of the progress bar.
eng::Object& levelBadge(eng::Object& bar, const char* badgeName, const char* textName, float anchorX,
                        vec4 fill, vec4 ink, const char* value) {
  const Place place{.anchor = {anchorX, 0.5f}, .size = {112, 112}};
  eng::Image& ring = icon(bar, badgeName, place, eng::ImageShape::Circle, s::kInk);
  icon(ring.object(), "Fill", {.size = {96, 96}}, eng::ImageShape::Circle, fill);
  // The digits keep inside the fill's circle, however many there are.
  OutlinedText& text = label(ring.object(), textName, {.size = {84, 64}}, value, s::kBodySize);
  text.setColor(ink);
  return text.object();
}

eng::Object& progressBar(eng::Object& hud, RunHud& out) {
  eng::Image& frame = panel(hud, "ProgressBar", {.anchor = kTopCentre, .position = {0, -235}, .size = {640, 52}},
                            s::kInk, 26);
  frame.raycastTarget = false;
  eng::Object& bar = frame.object();
  panel(bar, "Track", {.size = {628, 40}}, s::kTrack, 20).raycastTarget = false;
  eng::Object& area = element(bar, "FillArea", {.size = {620, 32}});
  eng::Image& fill = panel(area, "Fill", {}, s::kPink, 16);
  fill.raycastTarget = false;
  // Full height; the slider moves the right anchor to the value.
  fill.getComponent<eng::RectTransform>()->stretchToParent();
  auto& slider = bar.addComponent<eng::Slider>();
  slider.setFillRect(fill.getComponent<eng::RectTransform>());
  slider.setValue(0.0f, false);

  out.currentLevel = &levelBadge(bar, "CurrentLevelBadge", "CurrentLevel", 0.0f, s::kPink, s::kWhite, "1");
  out.nextLevel = &levelBadge(bar, "NextLevelBadge", "NextLevel", 1.0f, s::kWhite, s::kPinkDark, "2");
  return bar;
}

eng::Object& coins(eng::Object& hud) {
  eng::Image& pill = panel(hud, "Coins", {.anchor = kTopRight, .pivot = kTopRight, .position = {-s::kEdge, -s::kEdge},
                                          .size = {kCoinsWidth, 108}},
                           s::kPill, 54);
  pill.raycastTarget = false;
  icon(pill.object(), "CoinIcon", {.anchor = {0, 0.5f}, .position = {58, 0}, .size = {92, 92}}, eng::ImageShape::Coin);
  // Left-aligned next to the coin, so the count grows away from it.
  return label(pill.object(), "CoinsValue", {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {118, 0},
                                              .size = {kCoinsWidth - 136, 100}},
               "0", s::kHeadingSize, eng::TextAlign::Left)
      .object();
}

// The digit with its suffix as a child, so hiding the digit hides both.
void place(eng::Object& hud, RunHud& out) {
  OutlinedText& digit = label(hud, "PlaceNum", {.anchor = kTopLeft, .pivot = kTopLeft, .position = {s::kEdge + 8, -250},
                                                .size = {90, 130}},
                              "3", 120.0f, eng::TextAlign::Right, s::kSun);
  OutlinedText& ending = label(digit.object(), "PlaceEnding", {.anchor = {1, 1}, .pivot = {0, 1}, .position = {4, -12},
                                                               .size = {90, 70}},
                               "rd", s::kSmallSize, eng::TextAlign::Left, s::kSun);
  out.placeNum = &digit.object();
  out.placeEnding = &ending.object();
}

// Stretched across the gap between the face and the coins, on any width.
eng::Object& levelTitle(eng::Object& hud) {
  OutlinedText& title = label(hud, "LevelNum", {.anchor = kTopCentre, .position = {0, -120}, .size = {0, 110}}, "LEVEL 1",
                              s::kHeadingSize + 8);
  auto* rt = title.getComponent<eng::RectTransform>();
  const float left = s::kEdge + kFaceSize + kRowGap;
  const float right = s::kEdge + kCoinsWidth + kRowGap;
  rt->anchorMin = {0.0f, 1.0f};
  rt->anchorMax = {1.0f, 1.0f};
  rt->anchoredPosition.x = 0.5f * (left - right);
  rt->sizeDelta.x = -(left + right);
  return title.object();
}

eng::Object& smile(eng::Object& hud) {
  eng::Object& icon = element(hud, "Smile", {.anchor = kTopLeft, .pivot = kTopLeft, .position = {s::kEdge, -s::kEdge},
                                             .size = {kFaceSize, kFaceSize}});
  eng::Object& faces = stretched(icon, "Faces");
  auto& good = stretched(faces, "GoodFace").addComponent<FaceGraphic>();
  good.setColor(s::kSun);
  auto& bad = stretched(faces, "BadFace").addComponent<FaceGraphic>();
  bad.happy = false;
  bad.setColor(s::kSun);
  bad.object().setActive(false);
  auto& clips = icon.addComponent<eng::Animation>();
  for (eng::AnimationClip& c : smileClips()) clips.addClip(std::move(c));
  return icon;
}

// A rounded hint chip with an icon and a line of text; off until shown.
eng::Object& hint(eng::Object& hud, const char* name, vec2 anchor, vec2 position, eng::ImageShape shape,
                  const char* text, vec4 iconColor = s::kSun) {
  eng::Image& chip = panel(hud, name, {.anchor = anchor, .position = position, .size = {900, 150}}, s::kPill, 75);
  chip.raycastTarget = false;
  icon(chip.object(), "Icon", {.anchor = {0, 0.5f}, .position = {95, 0}, .size = {110, 110}}, shape, iconColor);
  label(chip.object(), std::string(name) + "Text", {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {175, 0}, .size = {690, 130}},
        text, 46.0f);
  chip.object().setActive(false);
  return chip.object();
}

// The drag hint, where the thumb rests: on a dark chip a hand slides to and
// fro between two arrows, over a line of text; off until shown.
// Hints sit at a part of the screen's height, so a portrait screen keeps
// them where its 1920 units put them and a landscape one (1080 units) moves
// the low ones down off the runner and the high ones below the progress bar.
constexpr float kLowHint = 1.0f / 3.0f;
constexpr float kHighHint = 0.7f;

eng::Object& dragHint(eng::Object& hud) {
  eng::Image& chip = panel(hud, "DragTutor", {.anchor = {0.5f, kLowHint}, .position = {0, 480 - kLowHint * 1920}, .size = {760, 330}},
                           s::kPill, 75);
  chip.raycastTarget = false;
  eng::Object& swipe = element(chip.object(), "Swipe", {.anchor = {0.5f, 1.0f}, .position = {0, -105}, .size = {700, 170}});
  for (const float side : {-1.0f, 1.0f}) {
    eng::Image& arrow = icon(swipe, side < 0 ? "ArrowLeft" : "ArrowRight",
                             {.position = {side * 300, 0}, .size = {80, 80}}, eng::ImageShape::Arrow, s::kWhite);
    if (side < 0) arrow.transform().setLocalRotation(eng::euler(0, 0, 180));
  }
  eng::Object& glide = element(swipe, "Glide", {.size = {170, 170}});
  glide.addComponent<SideToSide>().reach = 190.0f;
  element(glide, "Hand", {.size = {150, 150}}).addComponent<HandGraphic>().setColor(s::kSun);
  label(chip.object(), "DragTutorText", {.anchor = {0.5f, 0.0f}, .position = {0, 80}, .size = {700, 110}},
        "DRAG TO STEER", s::kBodySize);
  chip.object().setActive(false);
  return chip.object();
}

eng::Object& pointsPopup(eng::Object& hud) {
  OutlinedText& text = label(hud, "AddedPoints", {.size = {320, 140}}, "", 100.0f);
  text.setColor({1, 1, 1, 0});  // invisible until the first popup
  auto& clips = text.object().addComponent<eng::Animation>();
  for (eng::AnimationClip& c : pointsClips()) clips.addClip(std::move(c));
  return text.object();
}

}  // namespace

RunHud buildRunHud(eng::Object& canvas) {
  RunHud out;
  eng::Object& hud = stretched(canvas, "Hud");
  hud.addComponent<SafeArea>();
  out.levelNum = &levelTitle(hud);
  out.progressBar = &progressBar(hud, out);
  out.coinsValue = &coins(hud);
  place(hud, out);
  out.smile = &smile(hud);
  out.flyTutor = &hint(hud, "FlyTutor", {0.5f, kHighHint}, {0, 1290 - kHighHint * 1920}, eng::ImageShape::Star, "LONG HAIR FLIES FAR!");
  out.finishTutor =
      &hint(hud, "FinishTutor", {0.5f, kLowHint}, {0, 440 - kLowHint * 1920}, eng::ImageShape::Heart, "HOLD TO LOWER HER HAIR!");
  out.dragTutor = &dragHint(hud);
  out.colorTutor = &hint(hud, "ColorTutor", {0.5f, kHighHint}, {0, 1290 - kHighHint * 1920}, eng::ImageShape::Circle, "MATCH THE GLASS COLOUR!",
                        s::kPink);
  out.addedPoints = &pointsPopup(hud);
  return out;
}

}  // namespace hud
