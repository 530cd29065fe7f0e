#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/content/hud/hud_bonus.h"
#include "game/content/hud/hud_style.h"
#include "game/content/hud/hud_widgets.h"
#include "game/content/hud/outlined_text.h"
#include "game/interface/RVLoadingSprite.h"
#include "game/interface/WinView.h"
#include "game/interface/ui.h"

namespace hud {

namespace s = style;

void buildWinBonus(eng::Object& winPanel, eng::Button& next) {
  eng::Object& area = element(winPanel, "WinView", {.position = {0, -20}, .size = {780, 440}});

  // The level's coins in a chip, the multiplier beside it.
  eng::Image& chip = panel(area, "CoinChip", {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {-130, 0}, .size = {460, 170}},
                           s::kPill, 85);
  chip.raycastTarget = false;
  icon(chip.object(), "CoinIcon", {.anchor = {0.0f, 0.5f}, .position = {95, 0}, .size = {120, 120}}, eng::ImageShape::Coin);
  OutlinedText& coins = label(chip.object(), "CoinQuantity", {.position = {60, 0}, .size = {300, 150}}, "0", s::kTitleSize,
                              eng::TextAlign::Center, s::kSun);
  eng::Image& badge = panel(area, "MultiplyBadge", {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {250, 0}, .size = {250, 170}},
                            s::kViolet, 85);
  badge.raycastTarget = false;
  OutlinedText& multiplier = label(badge.object(), "MultiplyQuantity", {.size = {250, 150}}, "X1", s::kTitleSize);

  // The video: a big button with a play sign that spins as a loader while no video is ready.
  eng::Button& video = button(area, "RVButton", {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0, 20}, .size = {640, 190}},
                              "     BONUS", s::kPink, s::kPinkDark);
  eng::Object* face = video.object().find("Face");
  eng::Image& play = icon(face ? *face : video.object(), "RVIcon", {.anchor = {0.0f, 0.5f}, .position = {130, 0}, .size = {110, 110}},
                          eng::ImageShape::Play, s::kWhite);
  auto& spinner = video.object().addComponent<RVLoadingSprite>();
  spinner.LoadingSprite = eng::ImageShape::Arrow;
  spinner.DefaultImage = &play;
  spinner.RVButton = &video;
  spinner.HandleInteractivity = true;

  // Shown instead of Next and the video when no video is ready; named like
  // Next, since to the player (and to scripts) it is the same way on.
  eng::Button& onward = button(winPanel, "Next", {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0, 60}, .size = {600, 180}},
                               "NEXT", s::kMint, s::kMintDark);
  // Its label keeps a name of its own (reports read labels by name).
  if (eng::Object* caption = onward.object().find("Face/NextCaption")) caption->setName("NoRVButtonCaption");

  auto& view = area.addComponent<WinView>();
  view.CoinQuantity = &coins;
  view.MultiplyQuantity = &multiplier;
  view.FSButton = &next;
  view.RVButton = &video;
  view.NoRVButton = &onward.object();

  const eng::Ref<WinView> self(&view);
  video.onClick.addListener([self] {
    if (WinView* v = self.get()) v->OnRVClicked();
  });
  onward.onClick.addListener([self] {
    if (WinView* v = self.get()) v->OnNextClicked();
  });
}

}  // namespace hud
