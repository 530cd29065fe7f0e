// Outfits: what a character wears below the head, as the meshes of her
// legs, body and arms (character_model.h), and the wardrobe's outfits as
// CharacterLook colours and details.
//
// A look's outfit details: its colours (top, bottom, shoes), a pattern on
// the skirt (checks, dots, a stripe), a neckline (a round or sailor collar,
// an overall's bib) and a belt. The meshes are vertex-coloured and shared
// by every character in the same outfit.
//
//     models::CharacterLook look = models::outfitLook("sailor");
//     const models::OutfitMeshes meshes = models::outfitMeshes(look);
#pragma once

#include <string_view>

#include "game/content/models/character_model.h"
#include "game/content/models/model.h"

namespace models {

struct OutfitMeshes {
  MeshPtr thigh, shin, body, armLeft, armRight;
};

// The meshes of the look's outfit (its key names them).
OutfitMeshes outfitMeshes(const CharacterLook& look);

// The wardrobe outfit of that id (an outfit id of the catalogue) on a girl
// with pigtails; any other id gives the first outfit. Hair and figure are
// the caller's to set.
CharacterLook outfitLook(std::string_view id);

}  // namespace models
