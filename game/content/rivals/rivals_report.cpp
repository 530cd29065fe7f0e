/*
 * Adds a writer to the engine's JSON report that finds the rivals and the place texts by object
 * name each time it runs. Nothing is cached between reports. A rival that is missing is left out
 * of the array, so its length can be below two, while a missing text is written as null.
 */
#include "game/content/rivals/rivals_report.h"

#include "engine/core/object.h"
#include "engine/runtime/engine.h"
#include "engine/ui/text.h"
#include "game/bots/bot.h"

using nlohmann::json;

namespace {

json rivalOf(const bot& b) {
  const eng::vec3 pos = b.transform().position();
  return {{"name", b.object().name()},
          {"active", b.object().activeInHierarchy()},
          {"playerState", b.playerState.str()},
          {"hairScale", b.hairScale},
          {"hairColor", b.hairColor},
          {"myProgress", b.myProgress},
          {"myID", b.myID},
          {"position", {pos.x, pos.y, pos.z}}};
}

json textOf(eng::Scene& scene, const char* name) {
  const eng::Object* o = scene.findIncludingInactive(name);
  const eng::Text* t = o ? o->getComponent<eng::Text>() : nullptr;
  return t ? json(t->text()) : json(nullptr);
}

json placeOf(eng::Scene& scene) {
  // `shown` needs the digit and all its parents active; the two texts are reported even while
  // hidden.
  const eng::Object* digit = scene.findIncludingInactive("PlaceNum");
  return {{"shown", digit && digit->activeInHierarchy()},
          {"num", textOf(scene, "PlaceNum")},
          {"ending", textOf(scene, "PlaceEnding")}};
}

}  // namespace

void addRivalsReport(eng::Engine& engine) {
  eng::Scene& scene = engine.scene();
  // The writer holds a reference to the scene, so the scene must outlive it.
  engine.addReportWriter([&scene](json& r) {
    json rivals = json::array();
    for (const char* name : {"Rival1", "Rival2"}) {
      const eng::Object* o = scene.findIncludingInactive(name);
      if (const bot* b = o ? o->getComponent<bot>() : nullptr) rivals.push_back(rivalOf(*b));
    }
    r["rivals"] = std::move(rivals);
    r["place"] = placeOf(scene);
  });
}
