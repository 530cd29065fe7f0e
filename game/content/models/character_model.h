// The people of the game: the runner girl, her rivals, the girl on the
// finish tower and the prince at its foot.
//
// One body plan for all of them, in character space (facing +z, feet on
// y = 0, about 1.45 tall, big friendly head). Part names, which the poser
// and the game look up:
//   Hips                       pelvis pivot; everything hangs from it
//     LegLeft, LegRight        thighs, pivots at the hip joints
//       ShinLeft, ShinRight    shins with shoes, pivots at the knees
//     Body                     torso and skirt; leans as one
//       ArmLeft, ArmRight      pivots at the shoulders
//       Head                   pivot at the neck
//         FaceNeutral, FaceHappy, FaceSad   one shown at a time
//         HairCap              hair over the head (painted with the hair)
//         HairLeftMount, HairRightMount     where the pigtails sit
//           HairLeftTie, HairRightTie       the bows holding the pigtails
//           HairLeft, HairRight             the hair pieces the game scales
//                                           and turns
//             HairLeft1 .. HairLeft8        the chain of strand segments,
//             HairRight1 .. HairRight8      each the child of the one before
// Hair parts (HairCap and the strand segments) use the hair material, white
// meshes tinted by it; paint them with hairRenderers(). A hair piece hangs
// down and back; turning it about its own -z lifts it further back, and
// about its own x splays it sideways (HairRight outward for positive angles).
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/content/models/model.h"

namespace eng {
class MeshRenderer;
class Object;
}  // namespace eng

namespace models {

struct CharacterLook {
  std::string key;  // names the look's meshes; one key per set of colours
  eng::vec4 top;
  eng::vec4 bottom;  // skirt, dress or trousers
  eng::vec4 shoes;
  eng::vec4 hair;    // the starting hair material
  eng::vec4 accent;  // hair ties, belt, crown jewels
  bool skirt = true;      // false: trousers
  bool longDress = false; // a gown down to the feet
  bool pigtails = true;
  bool crown = false;
};

CharacterLook runnerLook();
// Rivals 0 and 1 wear other colours than the player, with brown hair.
CharacterLook rivalLook(int index);
CharacterLook towerGirlLook();
CharacterLook princeLook();

Model characterModel(const CharacterLook& look, std::string name);
inline Model runnerModel() { return characterModel(runnerLook(), "Runner"); }
inline Model rivalModel(int index) { return characterModel(rivalLook(index), "Rival"); }

// Hair strands per pigtail, and the pigtail's length at scale 1.
inline constexpr int kHairSegments = 8;
inline constexpr float kHairLength = 0.55f;

// The renderers painted with the hair colour: HairCap and every strand
// segment under `character` (for the tower: the braids and HairBridge).
std::vector<eng::MeshRenderer*> hairRenderers(eng::Object& character);

}  // namespace models
