// Extras: what a girl wears all the time on top of her outfit, whatever
// the run's gift boxes add: a hairband, glasses, a backpack or a scarf.
//
// Each extra is one vertex-coloured mesh, on the head (in the Head pivot's
// frame, character_model.h) or on the body (in the Body's frame).
//
//     const models::ExtraMeshes scarf = models::extraMeshes("scarf");  // .body set, .head null
#pragma once

#include <string_view>

#include "game/content/models/model.h"

namespace models {

struct ExtraMeshes {
  MeshPtr head;  // null: nothing on the head
  MeshPtr body;  // null: nothing on the body
};

// The extra of that id (an extras id of the wardrobe's catalogue); nothing
// for "" or any other id.
ExtraMeshes extraMeshes(std::string_view id);

}  // namespace models
