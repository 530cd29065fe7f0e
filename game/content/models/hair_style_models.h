// Hair styles: the shape of a girl's hair cap and tails, and what they wear.
//
// Every style keeps the body plan's two tails (character_model.h): the same
// chain of kHairSegments strand segments that grows, swings and takes the
// hair colour. Hair meshes are white and take the hair material's colour,
// and they stay the bulk of what shows, so her colour always reads; what a
// style wears (bands, ribbons, ties) carries its own colours.
//
// Frames: the cap and its wear are in the hair cap's frame (the head's
// centre; +z her face's forward, +y up); strand meshes and their wear in
// the segment's own frame, from the segment's root along strandStep(), and
// scale with the tail; ties keep their size (the runner scales them back).
//
//     const models::HairStyle& style = models::hairStyle("bubbles");
//     m.addPart("HairLeft1", tail, style.strands[0], hair);
#pragma once

#include <array>
#include <string_view>

#include "game/content/models/character_model.h"
#include "game/content/models/model.h"

namespace models {

struct HairStyle {
  MeshPtr cap;                                     // hair
  MeshPtr capWear;                                 // own colours; null: nothing
  std::array<MeshPtr, kHairSegments> strands;     // hair, segment by segment from the head
  std::array<MeshPtr, kHairSegments> strandWear;  // own colours, null where nothing
  MeshPtr mountTie;                                // own colours, where each tail leaves the head
  MeshPtr tie;                                     // the runner's ties down her tails; null: none
  MeshPtr headband;                                // the runner's band over her hair, in the cap's frame,
                                                   // that grows with her hair; null: none
};

// The style of a hair id of the wardrobe's catalogue; any other id gives
// the smooth style.
const HairStyle& hairStyle(std::string_view id);

// The short hair cap (no tails): the prince's.
MeshPtr shortHairCap();

// From one strand segment's root to the next one's, in the tail's frame
// (+x the face's forward, +y up, +z her left): down and a little back.
eng::vec3 strandStep();

}  // namespace models
