// The people of the game: the runner girl, her rivals, the girl on the
// finish tower and the prince at its foot.
//
// One body plan for all of them, in character space (facing +z, feet on
// y = 0, about 1.45 tall, big friendly head). Part names, which the poser
// and the game look up:
//   Hips                       pelvis pivot; everything hangs from it
//     LegLeft, LegRight        thighs, pivots at the hip joints
//       ShinLeft, ShinRight    shins with shoes, pivots at the knees
//     Body                     torso and skirt (the outfit); leans as one
//       ExtrasBody             a backpack or a scarf
//       ArmLeft, ArmRight      pivots at the shoulders
//       Head                   pivot at the neck
//         FaceNeutral, FaceHappy, FaceSad   one shown at a time
//         ExtrasHead           a hairband or glasses
//         HairCap              hair over the head (painted with the hair)
//           HairCapWear        what the hair style puts on it (buns' bands)
//         HairLeftMount, HairRightMount     where the pigtails sit
//           HairLeftTie, HairRightTie       the style's ties holding the pigtails
//           HairLeft, HairRight             the hair pieces the game scales
//                                           and turns
//             HairLeft1 .. HairLeft8        the chain of strand segments,
//             HairRight1 .. HairRight8      each the child of the one before
//               HairLeftWear1 ..            on each segment, what the style
//                                           puts there (bands, ribbons)
// The girls' parts from Body down come from their look: the outfit
// (outfit_models.h), the hair style (hair_style_models.h) and the extras
// (extra_models.h); the wear and extras parts are empty pivots where the
// look puts nothing there.
// Hair parts (HairCap and the strand segments) use the hair material, white
// meshes tinted by it; paint them with hairRenderers(). A hair piece hangs
// down and back; turning it about its own -z lifts it further back, and
// about its own x splays it sideways (HairRight outward for positive angles).
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/content/models/model.h"
#include "game/wardrobe/look.h"

namespace eng {
class MeshRenderer;
class Object;
}  // namespace eng

namespace models {

// On the skirt: nothing, checks in `patternColour`, dots, or a stripe near the hem.
enum class Pattern { Plain, Checks, Dots, Stripe };
// At the neck, in `trim`: nothing, a round collar, a sailor's collar and
// kerchief (in `accent`), or an overall's bib and straps (in `bottom`).
enum class Neckline { Plain, RoundCollar, SailorCollar, Bib };

struct CharacterLook {
  std::string key;  // names the outfit's meshes; one key per outfit
  eng::vec4 top;
  eng::vec4 bottom;  // skirt, dress or trousers
  eng::vec4 shoes;
  eng::vec4 hair;    // the starting hair material
  eng::vec4 accent;  // belt, kerchief, crown jewels
  bool skirt = true;      // false: trousers
  bool pigtails = true;
  bool crown = false;
  // The outfit's details.
  Pattern pattern = Pattern::Plain;
  eng::vec4 patternColour{1.0f};
  Neckline neckline = Neckline::Plain;
  eng::vec4 trim{1.0f};
  bool belt = true;
  bool frill = true;      // white waves along the hem
  float flare = 0.235f;   // the skirt's radius at the hem
  float hem = -0.17f;     // the hem's height, from the hips
  eng::vec4 socks{1.0f};
  bool kneeSocks = false;
  // The hair style's and the extras' wardrobe ids (hair_style_models.h, extra_models.h).
  std::string hairStyle = "smooth";
  std::string extras;
};

// A girl with pigtails in a wardrobe look (unknown ids give the starting
// choices), her hair starting in `hair`.
CharacterLook girlLook(const wardrobe::Look& look, eng::vec4 hair);
// The runner in the starting look, with blue hair.
CharacterLook runnerLook();
// Rivals 0 and 1 as the gallery shows them: two looks other than the
// runner's, with brown hair (a race dresses them at random).
CharacterLook rivalLook(int index);
// The girl on the tower in a look: no pigtails (the tower's braids are her
// hair), a crown.
CharacterLook towerGirlLook(const wardrobe::Look& look = {});
CharacterLook princeLook();

Model characterModel(const CharacterLook& look, std::string name);
inline Model runnerModel() { return characterModel(runnerLook(), "Runner"); }
inline Model rivalModel(int index) { return characterModel(rivalLook(index), "Rival"); }

// Hair strands per pigtail, and the pigtail's length at scale 1.
inline constexpr int kHairSegments = 8;
inline constexpr float kHairLength = 0.55f;

// A strand segment's name: HairLeft or HairRight and its number.
bool isStrandName(const std::string& name);

// The renderers painted with the hair colour: HairCap and every strand
// segment under `character` (for the tower: the braids and HairBridge).
std::vector<eng::MeshRenderer*> hairRenderers(eng::Object& character);

}  // namespace models
