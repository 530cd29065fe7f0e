/*
 * Puts the rivals into the race: the controller must give a bot a slot before it is shown, posed
 * and restarted.
 */
#include "game/content/rivals/race_entry.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/bots/bot.h"
#include "game/flow/game.h"
#include "game/core/global.h"
#include "game/core/names.h"

namespace rivals {

void RaceEntry::start() {
  if (!race) return;
  eng::Object* camera = scene().find(objectName::MainCamera);
  ::game* controller = camera ? camera->getComponent<::game>() : nullptr;
  if (!controller) return;
  for (const eng::Ref<bot>& ref : rivals) {
    bot* rival = ref.get();
    if (!rival) continue;
    eng::Object& o = rival->object();
    // The count is read before addBot, because an id equal to it marks a refusal: with count 0, id
    // 1 goes on and id 0 is skipped.
    const int before = global::botsAmount();
    const int id = controller->addBot(o);
    if (id == before) continue;  // not registered
    o.setActive(true);
    rival->startPos = o.transform().position();
    rival->startAngle = o.transform().rotation();
    rival->rb = o.getComponent<eng::Rigidbody>();
    rival->myID = id;
    rival->restart();
    rival->setAnimation("idle");  // stands at the start until the run begins
  }
}

}  // namespace rivals
