/*
 * Runs a try-on shop over the cover. buildWardrobeScreen() makes the widgets once, stores refs to
 * them in the component and leaves the screen hidden; open() and close() show and hide it and take
 * care of the runner's rotation and the cover's text. A press on a tab, an item or BUY changes
 * tab_ or goes to the wardrobeKeeper, and refresh() then redraws tiles, note and button from the
 * result. Between presses update() turns the body and keeps the coin label current.
 */
#include "game/content/hud/wardrobe_screen.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/content/hud/hud_style.h"
#include "game/content/hud/hud_widgets.h"
#include "game/content/hud/on_click.h"
#include "game/content/hud/outlined_text.h"
#include "game/core/game_context.h"
#include "game/core/names.h"
#include "game/wardrobe/wardrobe_keeper.h"

namespace hud {

namespace {

namespace s = style;
using wardrobe::Kind;

constexpr float kTurnSpeed = 45.0f;  // degrees a second
constexpr const char* kBodyPath = "PlayerRoad/PlayerStrafePivot/PlayerYPivot/Player/Body";
constexpr std::array kKinds{Kind::Hair, Kind::Outfit, Kind::Extras};

// The enum's value indexes tabFaces, captions and the slot counters, which have three places each,
// so the kinds must run from 0 to 2 in the order of the captions.
int kindIndex(Kind kind) { return static_cast<int>(kind); }

// A padlock: a ring over a block, in the tile's lower corner, clear of the
// item's name (which may run the tile's whole width) and of its price.
eng::Object& lockIcon(eng::Object& parent) {
  eng::Object& lock = element(parent, "Lock", {.anchor = {1, 0}, .pivot = {1, 0}, .position = {-14, 12}, .size = {48, 56}});
  eng::Image& ring = icon(lock, "Shackle", {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .size = {34, 38}},
                          eng::ImageShape::Circle, s::kInk);
  ring.outline = 7.0f;
  icon(lock, "Block", {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .size = {48, 32}}, eng::ImageShape::RoundedRect,
       s::kInk)
      .cornerRadius = 8.0f;
  return lock;
}

}  // namespace

int wardrobeScreen::wallet() const { return gameContext(scene()).global.coins; }

// The object's own active flag is the open state; there is no second flag to keep in step.
bool wardrobeScreen::isOpen() const { return object().activeSelf(); }

// Null when the runner or the path below it is missing; callers check for that.
eng::Object* wardrobeScreen::turningBody() const {
  eng::Object* runner = scene().findIncludingInactive(objectName::PlayerPivot);
  return runner ? runner->find(kBodyPath) : nullptr;
}

// The cover's title and call to play would stand over her and the screen.
void wardrobeScreen::showCoverText(bool shown) const {
  eng::Object* cover = scene().findIncludingInactive(objectName::Canvas);
  for (const char* name : {"Cover/Title", "Cover/Tagline", "Cover/TapToPlay"}) {
    if (eng::Object* o = cover ? cover->find(name) : nullptr) o->setActive(shown);
  }
}

// A second call while open returns at once. Going on would take the half-turned rotation as the
// rest rotation, and close() would then leave her facing the wrong way.
void wardrobeScreen::open() {
  if (isOpen()) return;
  object().setActive(true);
  showCoverText(false);
  turn_ = 0.0f;
  body_ = turningBody();  // found once: the update turns her every frame
  if (eng::Object* body = body_.get()) restRotation_ = body->transform().localRotation();
  showTab(Kind::Hair);
}

// wardrobeEntrance calls this every frame while the game is off the cover, so the early return
// matters: without it the cover's text would be switched on again and again during a run.
void wardrobeScreen::close() {
  if (!isOpen()) return;
  if (wardrobeKeeper* keeper = wardrobeKeeper::in(scene())) keeper->stopTrying();
  if (eng::Object* body = body_.get()) body->transform().setLocalRotation(restRotation_);
  showCoverText(true);
  object().setActive(false);
}

void wardrobeScreen::showTab(Kind kind) {
  tab_ = kind;
  refresh();
}

// Pressing a tile only tries the item on; buying takes a separate press on BUY.
void wardrobeScreen::press(std::string_view id) {
  wardrobeKeeper* keeper = wardrobeKeeper::in(scene());
  if (!keeper) return;
  keeper->tryOn(id);
  refresh();
}

// The price is not checked here: the keeper decides whether the purchase goes through, and
// refresh() shows whatever came of it.
void wardrobeScreen::buyTried() {
  wardrobeKeeper* keeper = wardrobeKeeper::in(scene());
  if (!keeper || keeper->tried().empty()) return;
  keeper->buyTried();
  refresh();
}

void wardrobeScreen::update() {
  // Unscaled time keeps her turning when game time is slowed or stopped. A full turn takes 8
  // seconds.
  turn_ += kTurnSpeed * time().unscaledDeltaTime;
  if (turn_ >= 360.0f) turn_ -= 360.0f;
  // Each frame starts again from the rest rotation, so no error builds up, and the turn is applied
  // on the left, about the parent's vertical axis, whatever tilt the body rests in.
  if (eng::Object* body = body_.get()) body->transform().setLocalRotation(eng::euler(0, turn_, 0) * restRotation_);
  // Coins can come in while it is open (a daily gift); the label follows.
  if (eng::Text* c = coins.get()) c->setText(std::to_string(wallet()));
}

// Safe to repeat: it reads the keeper afresh and sets each widget outright. Widget refs that have
// gone null are skipped.
void wardrobeScreen::refresh() {
  const wardrobeKeeper* keeper = wardrobeKeeper::in(scene());
  if (!keeper) return;
  const wardrobe::Closet& closet = keeper->closet();
  const wardrobe::Look shown = keeper->shown();
  for (int i = 0; i < 3; ++i) {
    if (eng::Image* face = tabFaces[static_cast<std::size_t>(i)].get()) face->setColor(i == kindIndex(tab_) ? s::kPink : s::kViolet);
  }
  for (const Tile& tile : tiles) {
    eng::Object* o = tile.object.get();
    if (!o) continue;
    // Tiles of the other kinds are hidden but still updated below.
    o->setActive(tile.item->kind == tab_);
    const std::string_view id = tile.item->id;
    const bool owned = closet.owns(id);
    const bool worn = closet.worn().hair == id || closet.worn().outfit == id || closet.worn().extras == id;
    const bool tried = keeper->tried() == id;
    const bool affordable = wallet() >= tile.item->price;
    // Worn wins over owned, and the price stands only on items not yet owned.
    if (eng::Text* t = tile.state.get()) t->setText(worn ? "WEARING" : owned ? "OWNED" : std::to_string(tile.item->price));
    // The lock marks what is out of reach: with 100 coins an unowned item at 150 has it, one at 80
    // does not.
    if (eng::Object* lock = tile.lock.get()) lock->setActive(!owned && !affordable);
    // The try-on colour comes first, so an item both tried and worn shows as tried.
    if (eng::Image* face = tile.face.get()) face->setColor(tried ? s::kSun : worn ? s::kMint : s::kPanel);
  }
  // Null when no catalogue item matches what is tried; BUY is then hidden and the note falls
  // through to the worn look.
  const wardrobe::Item* tried = wardrobe::findItem(keeper->tried());
  // Short of coins, BUY still takes the press (and buys nothing) but shows greyed.
  if (eng::Button* b = buy.get()) b->object().setActive(tried != nullptr);
  if (eng::Image* face = buyFace.get(); face && tried) face->setColor(wallet() >= tried->price ? s::kMint : s::kShadow);
  if (eng::Text* caption = buyCaption.get(); caption && tried) caption->setText("BUY " + std::to_string(tried->price));
  std::string text;
  if (tried && wallet() < tried->price) {
    // Names the shortfall: a price of 300 against 220 coins gives 80 MORE.
    text = "NOT ENOUGH COINS: " + std::to_string(tried->price - wallet()) + " MORE";
  } else if (tried) {
    text = "TRYING ON " + wardrobe::shownName(tried->id);
  } else {
    // Hair and outfit are always named; extras may be empty and then drop out together with their
    // comma.
    text = "WEARING " + wardrobe::shownName(shown.hair) + ", " + wardrobe::shownName(shown.outfit) + (shown.extras.empty() ? "" : ", " + wardrobe::shownName(shown.extras));
  }
  if (eng::Text* n = note.get()) n->setText(std::move(text));
  if (eng::Text* c = coins.get()) c->setText(std::to_string(wallet()));
}

wardrobeScreen& buildWardrobeScreen(eng::Object& parent) {
  eng::Object& root = stretched(parent, "WardrobeScreen");
  // Every touch on the screen is the wardrobe's: none starts the run.
  eng::Object& catcher = stretched(root, "WardrobeCatcher");
  // Fully transparent: the image is there for touches, not to be seen.
  catcher.addComponent<eng::Image>().setColor({0, 0, 0, 0});
  catcher.addComponent<eng::Button>();
  auto& screen = root.addComponent<wardrobeScreen>();

  // A band over the HUD's top row: the wardrobe's own title, wallet and close.
  eng::Image& top = panel(root, "WardrobeTop", {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0, 60}, .size = {1400, 480}},
                          s::kViolet, s::kPanelRadius);
  // The band starts 60 units above the top edge, so 420 of its 480 units show and its upper
  // corners stay out of view.
  top.raycastTarget = false;
  label(root, "WardrobeTitle", {.anchor = {0.5f, 1.0f}, .position = {0, -130}, .size = {700, 130}}, "WARDROBE",
        s::kTitleSize, eng::TextAlign::Center, s::kPink)
      .outlineColor = s::kWhite;
  eng::Image& chip = panel(root, "WardrobeWallet", {.anchor = {0, 1}, .pivot = {0, 1}, .position = {s::kEdge, -270}, .size = {360, 120}},
                           s::kPill, 60);
  icon(chip.object(), "CoinIcon", {.anchor = {0, 0.5f}, .position = {65, 0}, .size = {84, 84}}, eng::ImageShape::Coin);
  screen.coins = &label(chip.object(), "WardrobeCoins", {.position = {45, 0}, .size = {240, 100}}, "0", s::kBodySize);

  eng::Button& close = button(root, "WardrobeClose", {.anchor = {1, 1}, .pivot = {1, 1}, .position = {-s::kEdge, -260}, .size = {150, 140}},
                              "", s::kCoral, s::kCoralDark);
  // Raised by 7 to sit in the middle of the face, which is 14 units shorter than the button and
  // aligned to its top.
  icon(close.object(), "Icon", {.position = {0, 7}, .size = {64, 64}}, eng::ImageShape::Cross);
  onClick(close, screen, [](wardrobeScreen& w) { w.close(); });

  // Low and compact: she turns in full view above it.
  eng::Object& p = panel(root, "WardrobePanel", {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0, 30}, .size = {1000, 700}},
                         s::kPanel, s::kPanelRadius)
                       .object();
  panel(p, "Edge", {.size = {1000, 700}}, s::kInk, s::kPanelRadius).outline = 10.0f;

  const char* captions[] = {"HAIR", "OUTFIT", "EXTRAS"};
  for (const Kind kind : kKinds) {
    const int i = kindIndex(kind);
    // Tabs stand at -315, 0 and 315; at 295 wide that leaves gaps of 20.
    eng::Button& tab = button(p, "WardrobeTab." + std::string(wardrobe::kindName(kind)),
                              {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {(i - 1) * 315.0f, -28}, .size = {295, 110}},
                              captions[i], s::kViolet, s::kInk);
    // "Face" is the child name that button() gives; the two must change together.
    screen.tabFaces[static_cast<std::size_t>(i)] = tab.object().find("Face")->getComponent<eng::Image>();
    onClick(tab, screen, [kind](wardrobeScreen& w) { w.showTab(kind); });
  }

  std::array<int, 3> seen{};
  for (const wardrobe::Item& item : wardrobe::catalogue()) {
    // Slots are counted per kind, so each tab fills its own grid of three columns from the first
    // cell. The fifth item of a kind has slot 4: column 1, row 1, at x 0 and y -320.
    const int slot = seen[static_cast<std::size_t>(kindIndex(item.kind))]++;
    const float x = (static_cast<float>(slot % 3) - 1.0f) * 310.0f;
    const float y = -160.0f - static_cast<float>(slot / 3) * 160.0f;
    eng::Image& face = panel(p, "WardrobeItem." + std::string(item.id),
                             {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {x, y}, .size = {290, 150}}, s::kPanel, 32);
    eng::Object& tile = face.object();
    panel(tile, "Edge", {.size = {290, 150}}, s::kInk, 32).outline = 7.0f;
    auto& b = tile.addComponent<eng::Button>();
    b.targetGraphic = &face;
    label(tile, "Name", {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0, -12}, .size = {250, 70}}, wardrobe::shownName(item.id),
          s::kBodySize, eng::TextAlign::Center, s::kWhite);
    OutlinedText& state = label(tile, "State", {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0, 12}, .size = {240, 60}},
                                "", s::kSmallSize, eng::TextAlign::Center, s::kSun);
    eng::Object& lock = lockIcon(tile);
    // The listener runs long after this loop, so it captures its own copy of the id.
    const std::string id(item.id);
    onClick(b, screen, [id](wardrobeScreen& w) { w.press(id); });
    // The tile keeps a pointer to the catalogue entry, so the entries must stay in place for as
    // long as the screen lives.
    screen.tiles.push_back({&item, &tile, &face, &state, &lock});
  }

  screen.note = &label(p, "WardrobeNote", {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0, 168}, .size = {920, 60}}, "",
                       s::kSmallSize, eng::TextAlign::Center, s::kInk);
  // The cast holds because label() made this text as an OutlinedText.
  static_cast<OutlinedText*>(screen.note.get())->outlineColor = s::kWhite;
  eng::Button& buy = button(p, "WardrobeBuy", {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0, 30}, .size = {560, 130}},
                            "BUY", s::kMint, s::kMintDark);
  screen.buy = &buy;
  // The path follows button()'s naming, the button's name plus "Caption" below its face; renaming
  // the button means changing it here too.
  screen.buyCaption = buy.object().find("Face/WardrobeBuyCaption")->getComponent<eng::Text>();
  screen.buyFace = buy.object().find("Face")->getComponent<eng::Image>();
  onClick(buy, screen, [](wardrobeScreen& w) { w.buyTried(); });

  // Must end inactive: isOpen() reads this flag, and a root left active would make the first
  // open() return without doing anything.
  root.setActive(false);
  return screen;
}

}  // namespace hud
