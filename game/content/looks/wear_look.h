// Dressing a character in a wardrobe look, and dressing her again.
//
// wearLook() puts the look's outfit, hair style and extras on the girl (or
// girls: each character model, found by its "Hips") under `root`: it gives
// the parts the character model names
// (character_model.h) the look's meshes, and the runner's own ties down her
// tails (`HairTie`) and band over her hair (`Headband`) the style's. Nothing else changes: the tails keep their
// chain, scale, swing and hair material (so a dyed colour stays dyed), the
// faces their expression, the run's gift-box accessories their state.
// Unknown ids dress in the starting choice of their kind. It builds or
// finds shared meshes and so belongs to a change of look, never to a frame.
//
// The root remembers what it wears (lookOf), and followers follow it: the
// tower's girl follows the runner, so she wears what the runner wears now
// and whenever the runner is dressed again.
//
//     wearLook(runnerRoot, {.hair = "braids", .outfit = "sailor", .extras = "scarf"});
//     followLook(runnerRoot, towerGirl);
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/wardrobe/look.h"

namespace eng {
class Object;
}

// On a dressed root: what it wears and who dresses like it.
class WornLook : public eng::Component {
 public:
  wardrobe::Look look;
  std::vector<eng::Ref<eng::Object>> followers;
};

void wearLook(eng::Object& root, const wardrobe::Look& look);
// What `root` was last dressed in; the starting look if never.
wardrobe::Look lookOf(eng::Object& root);
// Dresses `follower` as `leader` is now, and again whenever `leader` is.
void followLook(eng::Object& leader, eng::Object& follower);
