#include "game/content/hud/wardrobe_install.h"

#include "engine/core/object.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/content/hud/gift_screens.h"
#include "game/content/hud/hud_style.h"
#include "game/content/hud/hud_widgets.h"
#include "game/content/hud/wardrobe_screen.h"
#include "game/content/looks/wear_look.h"
#include "game/core/game_context.h"
#include "game/core/names.h"
#include "game/wardrobe/wardrobe_keeper.h"

namespace hud {

namespace {

namespace s = style;

// Over the HUD, under the settings popup.
constexpr int kWardrobeSortOrder = 40;

// Shows the cover's WARDROBE button while the cover is up and no wardrobe
// screen covers it; opens the daily gift at the first frame; takes down
// what a new run or a level left behind.
class wardrobeEntrance : public eng::Component {
 public:
  eng::Ref<eng::Object> button;
  eng::Ref<wardrobeScreen> screen;
  eng::Ref<giftReveal> reveal;
  eng::Ref<dailyGiftScreen> daily;

  void start() override {
    if (dailyGiftScreen* d = daily.get()) d->openIfDue();
  }
  void update() override {
    const bool covered = (screen.get() && screen.get()->isOpen()) || (daily.get() && daily.get()->isOpen());
    const bool onCover = gameContext(scene()).global.gameStatus == status::cover;
    const bool shown = onCover && !covered;
    if (eng::Object* b = button.get(); b && b->activeSelf() != shown) b->setActive(shown);
    // A run started under them (a key) takes them down; an unclaimed gift
    // waits for the next start.
    if (!onCover) {
      if (wardrobeScreen* w = screen.get()) w->close();
      if (dailyGiftScreen* d = daily.get(); d && d->isOpen()) d->object().setActive(false);
    }
    // A win left without a choice (Next pressed by a script) keeps the gift.
    if (giftReveal* r = reveal.get(); r && r->isOpen() && gameContext(scene()).global.gameStatus != status::win) r->keep();
  }
};

// Ids as std::string: the report's other text fields are, and one kind of
// json string keeps the page's download smaller.
nlohmann::json reportOf(const wardrobeKeeper& keeper) {
  nlohmann::json out;
  nlohmann::json& catalogue = out["catalogue"] = nlohmann::json::array();
  for (const wardrobe::Item& item : wardrobe::catalogue()) {
    nlohmann::json& entry = catalogue.emplace_back();
    entry["id"] = std::string(item.id);
    entry["kind"] = std::string(wardrobe::kindName(item.kind));
    entry["price"] = item.price;
  }
  nlohmann::json& owned = out["owned"] = nlohmann::json::array();
  for (const wardrobe::Item* item : keeper.closet().owned()) owned.push_back(std::string(item->id));
  const wardrobe::Look& worn = keeper.closet().worn();
  nlohmann::json& wornOut = out["worn"];
  wornOut["hair"] = worn.hair;
  wornOut["outfit"] = worn.outfit;
  wornOut["extras"] = worn.extras;
  out["giftBar"] = static_cast<double>(keeper.giftBar().percent()) / 100.0;
  out["dailyStreak"] = keeper.daily().streak();
  return out;
}

}  // namespace

void installWardrobe(eng::Engine& engine, int today) {
  eng::Scene& scene = engine.scene();
  auto& keeper = scene.create("Wardrobe").addComponent<wardrobeKeeper>(today);
  // The runner wears what she shows; the tower's girl follows her.
  const eng::Ref<eng::Object> runner = scene.findIncludingInactive(objectName::PlayerPivot);
  keeper.setDresser([runner](const wardrobe::Look& look) {
    if (eng::Object* r = runner.get()) wearLook(*r, look);
  });

  eng::Object& root = scene.create("WardrobeCanvas");
  auto& canvas = root.addComponent<eng::Canvas>();
  canvas.expand = true;
  canvas.sortOrder = kWardrobeSortOrder;
  root.addComponent<eng::RectTransform>();

  // Low on the left of the cover, clear of the middle where a tap starts the run.
  eng::Button& open = button(root, "WardrobeButton", {.anchor = {0, 0}, .pivot = {0, 0}, .position = {s::kEdge, 560}, .size = {380, 150}},
                             "WARDROBE", s::kViolet, s::kInk);
  wardrobeScreen& screen = buildWardrobeScreen(root);
  const eng::Ref<wardrobeScreen> screenRef(&screen);
  open.onClick.addListener([screenRef] {
    if (wardrobeScreen* w = screenRef.get()) w->open();
  });
  eng::Object* hudCanvas = scene.findIncludingInactive(objectName::Canvas);
  if (hudCanvas) buildGiftScreens(root, *hudCanvas);

  auto& entrance = root.addComponent<wardrobeEntrance>();
  entrance.button = &open.object();
  entrance.screen = &screen;
  if (eng::Object* r = root.find("GiftReveal")) entrance.reveal = r->getComponent<giftReveal>();
  if (eng::Object* d = root.find("DailyGiftScreen")) entrance.daily = d->getComponent<dailyGiftScreen>();

  engine.addReportWriter([&scene](nlohmann::json& r) {
    const wardrobeKeeper* keeper = wardrobeKeeper::in(scene);
    if (!keeper) return;
    r["wardrobe"] = reportOf(*keeper);
    eng::Object* daily = scene.findIncludingInactive("DailyGiftScreen");
    r["dailyGiftOpen"] = daily && daily->activeSelf();
  });
}

}  // namespace hud
