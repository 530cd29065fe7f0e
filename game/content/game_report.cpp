/*
 * Adds one writer to the engine's report; when it runs, it reads the global state, the runner, the
 * HUD and the services and turns them into JSON through the helpers here. What may be absent is
 * handled in two ways: without a player the runner's keys are left out, while a missing view or
 * progress bar is written as null.
 */
#include "game/content/game_report.h"

#include <string>

#include "engine/core/object.h"
#include "engine/runtime/engine.h"
#include "engine/services/service_host.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/content/runner_view.h"
#include "game/core/global.h"
#include "game/player/player.h"
#include "game/core/names.h"

using nlohmann::json;

namespace {

json timeline(const TrackedString& s) {
  // Starting from an array makes an empty timeline come out as [], not null.
  json out = json::array();
  for (const TrackedString::Change& c : s.timeline()) out.push_back({{"time", c.time}, {"value", c.value}});
  return out;
}

json hapticsOf(eng::Haptics& haptics) {
  json out = json::array();
  // Only the recording kind keeps a list of pulses; with any other haptics the array stays empty.
  if (auto* recording = dynamic_cast<eng::RecordingHaptics*>(&haptics)) {
    for (const auto& p : recording->pulses()) out.push_back({{"time", p.time}, {"kind", eng::hapticName(p.kind)}});
  }
  return out;
}

json adsOf(const eng::Ads& ads) {
  json out = json::array();
  for (const eng::AdEvent& e : ads.events()) {
    json event = {{"time", e.time}, {"event", e.kind}};
    // The key is left out when there is no detail, so a reader must not count on it.
    if (!e.detail.empty()) event["detail"] = e.detail;
    out.push_back(std::move(event));
  }
  return out;
}

// Every label under "Canvas", hidden ones included (a closed screen still has its text).
json hudTexts(eng::Scene& scene) {
  json out = json::object();
  eng::Object* canvas = scene.findIncludingInactive(objectName::Canvas);
  if (!canvas) return out;
  std::vector<eng::Text*> labels;
  canvas->getComponentsInChildren<eng::Text>(labels, true);
  for (const eng::Text* label : labels) {
    const std::string& name = label->object().name();
    // Object names may repeat in the tree: the first label met keeps the key, and later ones of
    // the same name are dropped.
    if (!out.contains(name)) out[name] = label->text();
  }
  return out;
}

void writePlayer(json& r, player& p) {
  r["playerState"] = p.playerState.str();
  r["hairScale"] = p.hairScale;
  r["targetHairScale"] = p.targetHairScale;
  r["hairColor"] = p.hairColor;
  r["strafe"] = p.strafe;
  r["strafeAngle"] = p.strafeAngle;
  r["accessoriesType"] = p.accessoriesType;
  r["onGround"] = p.onGround;
  r["canFly"] = p.canFly;
  const eng::vec3 pos = p.transform().position();
  r["playerPosition"] = {pos.x, pos.y, pos.z};
  r["stateTimeline"] = timeline(p.playerState);
}

}  // namespace

void addGameReport(eng::Engine& engine, eng::ServiceHost& services) {
  eng::Scene& scene = engine.scene();
  engine.addReportWriter([&scene, &services](json& r) {
    r["gameStatus"] = global::gameStatus().str();
    r["currentLevel"] = global::currentLevel();
    r["loopLevel"] = global::loopLevel();
    r["coins"] = global::coins();
    r["levelCollectedCoins"] = global::levelCollectedCoins();
    r["coinMultiplicator"] = global::coinMultiplicator();
    r["progress"] = global::playersProgress()[0];
    // The player is looked up anew for each report, so no pointer to her is held between reports.
    if (player* p = player::Instance()) writePlayer(r, *p);
    const std::optional<ScreenRect> view = runnerView(scene);
    r["runnerView"] = view ? json::array({view->x0, view->y0, view->x1, view->y1}) : json(nullptr);
    // Found even while inactive, so a hidden bar still reports its value; null means no such
    // object or no slider on it.
    eng::Object* bar = scene.findIncludingInactive("ProgressBar");
    const eng::Slider* slider = bar ? bar->getComponent<eng::Slider>() : nullptr;
    r["progressBar"] = slider ? json(slider->value()) : json(nullptr);
    r["texts"] = hudTexts(scene);
    r["statusTimeline"] = timeline(global::gameStatus());
    r["haptics"] = hapticsOf(services.haptics());
    r["analytics"] = services.analytics().events();
    r["ads"] = adsOf(services.ads());
  });
}
