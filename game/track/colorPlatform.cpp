/*
 * Opens a platform for a player whose hair matches it. start looks up the player and the HUD,
 * onTriggerEnter checks the colour and sets isActive, and from then on update eases the body to
 * its local origin.
 */
#include "game/track/colorPlatform.h"

#include <string_view>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/core/names.h"
#include "game/interface/ui.h"
#include "game/player/player.h"
#include "game/track/track_services.h"

namespace {

struct Opening {
  std::string_view tag;
  std::string_view color;
};

// Pairs a platform's tag with the hair colour that opens it.
constexpr Opening kOpenings[] = {{"PlatformBlue", colour::blue},
                                 {"PlatformPink", colour::pink},
                                 {"PlatformGreen", colour::green},
                                 {"PlatformBlonde", colour::blonde}};

}  // namespace

void colorPlatform::start() {
  player = componentOn<::player>(scene(), objectName::PlayerPivot);
  ui = componentOn<::ui>(scene(), objectName::Canvas);
}

void colorPlatform::onTriggerEnter(eng::Collider& other) {
  if (isActive || !other.object().compareTag(tag::Player)) return;
  const ::player* p = player.get();
  if (!p) return;
  bool matches = false;
  // Tag and colour must match in the same row: pink hair on "PlatformBlue" fails.
  for (const Opening& o : kOpenings) matches = matches || (object().compareTag(o.tag) && p->hairColor == o.color);
  if (!matches) return;
  if (::ui* hud = ui.get()) hud->startFastVibrate();
  isActive = true;
  if (eng::Object* g = glass.get()) g->setActive(false);
}

void colorPlatform::update() {
  if (!isActive) return;
  eng::Object* body = platform.get();
  if (!body) return;
  eng::Transform& t = body->transform();
  t.setLocalPosition(eng::lerpClamped(t.localPosition(), eng::vec3(0.0f), time().deltaTime * 4.0f));
  // The easing only approaches zero, so arrival is judged by a small margin.
  if (t.localPosition().y < 0.01f) {
    if (::ui* hud = ui.get()) hud->stopFastVibrate();
  }
}
