/*
 * Shows what the wardrobe keeper gives out: a bar on the win screen that fills by the last win's
 * progress, a reveal for a full bar's gift, and a daily gift screen. buildGiftScreens() creates
 * the objects and links them; from then on the bar drives itself, opens the reveal when a full
 * gift's fill ends, and the buttons report the choice back to the keeper. The bar reads the last
 * gift as it is enabled, so the keeper must hold the win's result before the win screen shows. The
 * state kept here is just the running animation and the id of the item on offer.
 */
#include "game/content/hud/gift_screens.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/content/hud/hud_style.h"
#include "game/content/hud/hud_widgets.h"
#include "game/content/hud/on_click.h"
#include "game/content/hud/outlined_text.h"
#include "game/wardrobe/daily_gift.h"
#include "game/wardrobe/wardrobe_keeper.h"

namespace hud {

namespace {

namespace s = style;

// The bar's clock runs from -kFillDelay to kFillSeconds, so a fill ends 1.5 seconds after the bar
// is enabled.
constexpr float kFillSeconds = 0.9f;
constexpr float kFillDelay = 0.6f;  // the screen's own entrance first

// A catcher for every touch (dimming the view when `dim`), and a white
// panel with a ribbon title.
eng::Object& overlay(eng::Object& parent, const char* name, bool dim, eng::vec2 panelAt, eng::vec2 size, eng::vec4 ribbon,
                     const std::string& titleName, const char* title, OutlinedText** titleText) {
  eng::Object& root = stretched(parent, name);
  // Created before the panel, so the panel and its buttons lie in front of the catcher and still
  // get their touches.
  eng::Object& catcher = stretched(root, std::string(name) + "Catcher");
  catcher.addComponent<eng::Image>().setColor(dim ? s::kDim : eng::vec4(0.0f));
  catcher.addComponent<eng::Button>();
  eng::Object& p = panel(root, "Panel", {.position = panelAt, .size = size}, s::kPanel, s::kPanelRadius).object();
  panel(p, "Edge", {.size = size}, s::kInk, s::kPanelRadius).outline = 10.0f;
  eng::Image& band = panel(p, "Ribbon", {.anchor = {0.5f, 1.0f}, .size = {size.x + 60, 150}}, ribbon, 50);
  OutlinedText& t = label(band.object(), titleName, {.size = {size.x, 150}}, title, 72.0f);
  if (titleText) *titleText = &t;
  // The root is what gets hidden, but the panel is returned for adding content. Callers reach the
  // root through parentObject() and put their component there, since isOpen() and closing act on
  // the component's own object.
  root.setActive(false);
  return p;
}

}  // namespace

// ---- the reveal ----

bool giftReveal::isOpen() const { return object().activeSelf(); }

// Does nothing unless the last gift filled the bar. A full gift with a null item is a coin gift,
// which changes the texts and hides WEAR.
void giftReveal::open() {
  wardrobeKeeper* keeper = wardrobeKeeper::in(scene());
  if (!keeper || !keeper->lastGift().full) return;
  const wardrobe::Gift& gift = keeper->lastGift();
  object().setActive(true);
  // Left empty for coins, which also clears an item from an earlier reveal; wear() takes empty as
  // nothing to put on.
  item_ = gift.item ? std::string(gift.item->id) : std::string();
  if (eng::Text* t = title.get()) t->setText(gift.item ? "NEW LOOK!" : "GIFT!");
  if (eng::Text* w = what.get()) {
    w->setText(gift.item ? wardrobe::shownName(gift.item->id) : "+" + std::to_string(gift.coins) + " COINS");
  }
  if (eng::Object* b = wearButton.get()) b->setActive(gift.item != nullptr);
  // She just tries the item on here; wear() makes it lasting and keep() ends the trial.
  if (gift.item) keeper->preview(gift.item->id);
  showWinPanel(false);
}

void giftReveal::wear() {
  if (wardrobeKeeper* keeper = wardrobeKeeper::in(scene()); keeper && !item_.empty()) keeper->wear(item_);
  close();
}

void giftReveal::keep() {
  if (wardrobeKeeper* keeper = wardrobeKeeper::in(scene())) keeper->stopTrying();
  close();
}

void giftReveal::close() {
  object().setActive(false);
  showWinPanel(true);
}

// Faded rather than switched off: a script's press of Next still goes on
// (and the gift is kept), while a finger meets the reveal's catcher first.
void giftReveal::showWinPanel(bool shown) {
  if (eng::CanvasGroup* p = winPanel.get()) p->setAlpha(shown ? 1.0f : 0.0f);
}

// ---- the bar ----

void giftBarView::onEnable() {
  const wardrobeKeeper* keeper = wardrobeKeeper::in(scene());
  if (!keeper) return;
  const wardrobe::Gift& gift = keeper->lastGift();
  // The gift counts in percent: before 40 and after 65 run the bar from 0.40 to 0.65. A full gift
  // ignores `after` and runs to 1.
  from_ = static_cast<float>(gift.before) / 100.0f;
  to_ = gift.full ? 1.0f : static_cast<float>(gift.after) / 100.0f;
  revealWhenFull_ = gift.full;
  // While the clock is negative, update() clamps the progress to 0, which holds the bar at its
  // start during the delay.
  at_ = -kFillDelay;
  show(from_);
}

void giftBarView::update() {
  if (at_ >= kFillSeconds) return;
  // Unscaled time keeps the bar moving when the game's time is slowed or stopped.
  at_ += time().unscaledDeltaTime;
  const float t = std::clamp(at_ / kFillSeconds, 0.0f, 1.0f);
  // From 0.40 to 0.65, a clock at 0.36 of 0.9 seconds gives t = 0.4 and a share of 0.50: 320 of
  // 640 units, "50%".
  show(from_ + (to_ - from_) * t);
  if (t >= 1.0f && revealWhenFull_) {
    // Cleared before the call, so one enabling of the bar opens the reveal at most once.
    revealWhenFull_ = false;
    if (giftReveal* r = reveal.get()) r->open();
  }
}

void giftBarView::show(float share) {
  if (eng::RectTransform* f = fill.get()) f->sizeDelta.x = std::max(0.0f, width * share);
  // Adding 0.5 before the cut rounds to the nearest percent, so 0.996 already reads "100%";
  // "GIFT!" waits for a full share.
  if (eng::Text* p = percent.get()) p->setText(share >= 1.0f ? "GIFT!" : std::to_string(static_cast<int>(share * 100.0f + 0.5f)) + "%");
}

// ---- the daily gift ----

bool dailyGiftScreen::isOpen() const { return object().activeSelf(); }

void dailyGiftScreen::openIfDue() {
  const wardrobeKeeper* keeper = wardrobeKeeper::in(scene());
  if (!keeper || !keeper->daily().available()) return;
  const wardrobe::DailyGift& daily = keeper->daily();
  object().setActive(true);
  // The streak is read before the claim: a streak of 2 shows "DAY 3", with two mint stars, the
  // third sun yellow and the rest in shadow. From 6 on it stays at "DAY 7", which keeps the index
  // inside the seven stars.
  const int today = std::min(daily.streak(), 6);  // the day this claim counts, from 0
  if (eng::Text* a = amount.get()) a->setText("+" + std::to_string(daily.coins()));
  if (eng::Text* d = dayText.get()) d->setText("DAY " + std::to_string(today + 1));
  for (int i = 0; i < 7; ++i) {
    eng::Object* dot = days[static_cast<std::size_t>(i)].get();
    if (auto* img = dot ? dot->getComponent<eng::Image>() : nullptr) {
      img->setColor(i < today ? s::kMint : i == today ? s::kSun : s::kShadow);
    }
  }
}

void dailyGiftScreen::claim() {
  if (wardrobeKeeper* keeper = wardrobeKeeper::in(scene())) keeper->claimDaily();
  object().setActive(false);
}

void buildGiftScreens(eng::Object& parent, eng::Object& hudCanvas) {
  // The reveal: low on the screen, the win panel put away while it shows,
  // so she shows above it on the tower wearing the gift.
  OutlinedText* revealTitle = nullptr;
  eng::Object& rp = overlay(parent, "GiftReveal", false, {0, -480}, {860, 620}, s::kViolet, "GiftRevealTitle", "NEW LOOK!", &revealTitle);
  auto& reveal = rp.parentObject()->addComponent<giftReveal>();
  reveal.title = revealTitle;
  reveal.what = &label(rp, "GiftItem", {.position = {0, 110}, .size = {760, 130}}, "", s::kTitleSize, eng::TextAlign::Center, s::kPink);
  // `what` is held as a plain Text; the cast holds because label() has just made an OutlinedText.
  static_cast<OutlinedText*>(reveal.what.get())->outlineColor = s::kWhite;
  eng::Button& wear = button(rp, "GiftWear", {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {-200, 60}, .size = {360, 170}},
                             "WEAR", s::kMint, s::kMintDark);
  reveal.wearButton = &wear.object();
  onClick(wear, reveal, [](giftReveal& r) { r.wear(); });
  eng::Button& keep = button(rp, "GiftKeep", {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {200, 60}, .size = {360, 170}},
                             "KEEP", s::kPink, s::kPinkDark);
  onClick(keep, reveal, [](giftReveal& r) { r.keep(); });

  // The bar under the win screen's panel.
  if (eng::Object* win = hudCanvas.find("Screens/WinScreen")) {
    constexpr float kWidth = 640.0f;
    eng::Object& bar = element(*win, "GiftBar", {.position = {0, -620}, .size = {860, 130}});
    eng::Image& box = icon(bar, "GiftIcon", {.anchor = {0, 0.5f}, .position = {60, 0}, .size = {110, 110}}, eng::ImageShape::Heart, s::kPink);
    box.raycastTarget = false;
    // The 16 extra units leave a margin of 8 at each end of a full fill, matching the fill's
    // offset of 8.
    eng::Image& track = panel(bar, "GiftTrack", {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {140, 0}, .size = {kWidth + 16, 76}},
                              s::kPill, 38);
    eng::Image& fill = panel(track.object(), "GiftFill", {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {8, 0}, .size = {0, 60}},
                             s::kSun, 30);
    auto& view = bar.addComponent<giftBarView>();
    view.fill = fill.object().getComponent<eng::RectTransform>();
    view.width = kWidth;
    view.reveal = &reveal;
    // The group sits on the panel, and the bar is the panel's sibling, so fading the panel leaves
    // the bar visible.
    if (eng::Object* panel = win->find("Panel")) reveal.winPanel = &panel->addComponent<eng::CanvasGroup>();
    // Added after the fill, so the number is drawn over it.
    view.percent = &label(track.object(), "GiftPercent", {.size = {kWidth, 76}}, "0%", s::kSmallSize);
  }

  // The daily gift.
  eng::Object& dp = overlay(parent, "DailyGiftScreen", true, {0, 0}, {860, 820}, s::kSun, "DailyGiftTitle", "DAILY GIFT", nullptr);
  auto& daily = dp.parentObject()->addComponent<dailyGiftScreen>();
  daily.dayText = &label(dp, "DailyGiftDay", {.anchor = {0.5f, 1.0f}, .position = {0, -200}, .size = {600, 90}}, "DAY 1", s::kHeadingSize,
                         eng::TextAlign::Center, s::kViolet);
  for (int i = 0; i < 7; ++i) {
    daily.days[static_cast<std::size_t>(i)] =
        &icon(dp, "DailyGiftDay" + std::to_string(i + 1), {.anchor = {0.5f, 1.0f}, .position = {(i - 3) * 105.0f, -310}, .size = {80, 80}},
              eng::ImageShape::Star, s::kTrack)
             .object();
  }
  eng::Image& coin = icon(dp, "DailyGiftCoin", {.position = {-150, -20}, .size = {130, 130}}, eng::ImageShape::Coin);
  coin.raycastTarget = false;
  daily.amount = &label(dp, "DailyGiftAmount", {.position = {60, -20}, .size = {320, 150}}, "+0", s::kTitleSize, eng::TextAlign::Left, s::kSun);
  eng::Button& claim = button(dp, "DailyGiftClaim", {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0, 60}, .size = {560, 180}},
                              "CLAIM", s::kMint, s::kMintDark);
  onClick(claim, daily, [](dailyGiftScreen& d) { d.claim(); });
}

}  // namespace hud
