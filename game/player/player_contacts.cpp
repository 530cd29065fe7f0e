// What touching each piece does to the runner: one row a tag, on entering
// and on leaving its volume. A tag without a row changes nothing.
#include <span>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/core/contact_table.h"
#include "game/core/global.h"
#include "game/core/names.h"
#include "game/core/object_refs.h"
#include "game/interface/ui.h"
#include "game/player/player.h"
#include "game/sound/soundBoard.h"
#include "game/track/plus.h"

using Reactions = std::span<const Reaction<player>>;

// Contacts are matched on the other object's tag through a static table of captureless functions,
// each handed the runner as p. Ground and Fly count overlaps here and triggerExit counts them
// down, so the rows of both tables must stay paired.
void player::triggerEnter(eng::Collider& other) {
  static constexpr Reaction<player> kEnter[] = {
      {tag::Ground,
       [](player& p, eng::Object&) {
         // Ground pieces can overlap at a seam: entering the second before leaving the first takes
         // the count 1, 2, 1, so onGround holds across it.
         p.groundHits += 1;
         if (p.groundHits >= 1) p.onGround = true;
       }},
      {tag::Die, [](player& p, eng::Object& deadly) {
         // die() compares the volume's bounds with her feet to choose a drop or a stumble, so an
         // object without a collider changes nothing.
         if (const auto* volume = deadly.getComponent<eng::Collider>()) p.die(*volume);
       }},
      {tag::AccessoriesBox,
       [](player& p, eng::Object& box) {
         int r = p.random().range(1, 5);
         if (r == p.accessoriesType) r = p.random().range(1, 5);  // one second chance at a new one
         p.accessoriesType = r;
         box.setActive(false);
         playSound(p.scene(), Sound::Gift);
         if (eng::ParticleSystem* fx = p.paintFX.get()) fx->play();
         p.showSmile("good");
       }},
      {tag::Inc,
       [](player& p, eng::Object&) {
         // Both flags switch together, so the volume entered last wins when Inc and Dec overlap.
         p.incEnter = true;
         p.decEnter = false;
         p.incHair();
       }},
      {tag::IncBlue,
       [](player& p, eng::Object&) {
         // Colour gates leave incEnter alone, so they need no row in triggerExit.
         p.paintHair(colour::blue);
         p.incHair();
       }},
      {tag::IncPink,
       [](player& p, eng::Object&) {
         p.paintHair(colour::pink);
         p.incHair();
       }},
      {tag::IncGreen,
       [](player& p, eng::Object&) {
         p.paintHair(colour::green);
         p.incHair();
       }},
      {tag::Dec,
       [](player& p, eng::Object&) {
         p.incEnter = false;
         p.decEnter = true;
         p.decHair();
         playFx(p.hairFxLong);
       }},
      {tag::Scissors, [](player& p, eng::Object&) { p.cutHair(); }},
      {tag::Fly,
       [](player& p, eng::Object&) {
         p.canFly = true;
         p.flyHits += 1;
       }},
      {tag::Plus,
       [](player& p, eng::Object& pickup) {
         if (plus* piece = pickup.getComponent<plus>()) {
           piece->OnCollect();
         } else {
           pickup.setActive(false);
         }
         p.addHair();
       }},
      {tag::FinishStart, [](player& p, eng::Object&) { p.finishStart(); }},
      {tag::Chair, [](player& p, eng::Object&) { p.playerState = state::chairprepare; }},
      {tag::ChairStop,
       [](player& p, eng::Object&) {
         // Only a rider moves to chairdrop, and the exit row tests for that state, so a stop
         // touched without riding drops nothing.
         if (p.playerState == state::chairride) p.playerState = state::chairdrop;
       }},
  };
  react(Reactions(kEnter), *this, other.object());
}

void player::triggerExit(eng::Collider& other) {
  static constexpr Reaction<player> kExit[] = {
      {tag::Chair,
       [](player& p, eng::Object& seat) {
         p.takeChair(seat);
         playSound(p.scene(), Sound::ChairSit);
         if (::ui* hud = p.ui.get()) hud->startSlowVibrate();
       }},
      {tag::ChairStop,
       [](player& p, eng::Object&) {
         if (p.playerState == state::chairdrop) p.dropChair();
       }},
      {tag::Ground,
       [](player& p, eng::Object&) {
         p.groundHits -= 1;
         // An unmatched exit must not leave the count at -1: the next entry would only reach 0,
         // fail the >= 1 test and leave onGround false.
         if (p.groundHits <= 0) {
           p.groundHits = 0;
           p.onGround = false;
         }
       }},
      {tag::Inc, [](player& p, eng::Object&) { p.incEnter = false; }},
      {tag::Dec,
       [](player& p, eng::Object&) {
         p.decEnter = false;
         stopFx(p.hairFxLong);
       }},
      {tag::Fly,
       [](player& p, eng::Object&) {
         p.flyHits -= 1;
         // From -1, entering two overlapping zones would give 1 and leaving one 0, ending canFly
         // inside the other; hence the reset to zero.
         if (p.flyHits <= 0) {
           p.flyHits = 0;
           p.canFly = false;
         }
       }},
  };
  react(Reactions(kExit), *this, other.object());
}
