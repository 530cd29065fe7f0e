/*
 * Turns a character's look into a tree of named parts, each placed relative to its parent. The
 * look functions fill in a CharacterLook; characterModel then fetches the outfit, hair style and
 * extras meshes for it and hangs them, with the head, faces and crown, on one skeleton from the
 * hips outward. A parent is added before its children, because a child is given its parent's
 * index. isStrandName and hairRenderers later find the hair in a built character by part name
 * alone, so they must agree with the names given here.
 */
#include "game/content/models/character_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "game/content/models/body_plan.h"
#include "game/content/models/extra_models.h"
#include "game/content/models/face_meshes.h"
#include "game/content/models/hair_style_models.h"
#include "game/content/models/model_instance.h"
#include "game/content/models/outfit_models.h"
#include "game/content/models/palette.h"
#include "game/content/models/shape_kit.h"

namespace models {

namespace {

using namespace body;

// The look's key is part of the name because the crown's jewels take the look's accent: looks that
// share a key must share the accent too.
std::string key(const CharacterLook& look, const std::string& part) { return "character/" + look.key + "/" + part; }

// The head without what its hair cap covers for sure; the neck's ends sit in
// the head and the body.
eng::MeshData headMesh(bool shortHair) {
  eng::MeshData m = tinted(limb({0, -0.02f, 0}, {0, 0.08f, 0}, 0.05f, 0.05f, 10, 2), palette::kSkin);  // neck
  eng::MeshData head = eng::sphereMesh(kHeadRadius, 24, 16);
  // The cap test runs while the sphere is still centred on the origin; place then lifts what is
  // left to the head's centre.
  m.append(tinted(withoutHidden(head, [shortHair](eng::vec3 p) { return underCap(p, shortHair); }), palette::kSkin),
           place({0, kHeadCentre, 0}));
  const eng::vec3 centre(0, kHeadCentre, 0);
  for (float side : {-1.0f, 1.0f}) {
    eng::MeshData ear;
    // The ear is moved into the head's frame before the test below, which measures against the
    // head's real centre.
    ear.append(eng::sphereMesh(0.045f, 8, 5), place({side * kHeadRadius * 0.97f, kHeadCentre - 0.02f, -0.01f}, {}, {0.6f, 1, 1}));
    m.append(tinted(withoutHidden(ear, [centre](eng::vec3 p) { return insideHead(p, centre); }), palette::kSkin));
  }
  return m;
}

eng::MeshData crownMesh(const CharacterLook& look) {
  eng::MeshData m = tinted(eng::cylinderMesh(0.13f, 0.05f, 20), palette::kGold);
  for (int i = 0; i < 5; ++i) {
    // Five points a fifth of a turn apart: i = 1 gives 72 degrees, so x is about 0.037 and z about
    // 0.114.
    const float a = 6.2831855f * static_cast<float>(i) / 5.0f;
    const eng::vec3 p(0.12f * std::cos(a), 0.06f, 0.12f * std::sin(a));
    m.append(tinted(eng::coneMesh(0.035f, 0.09f, 8), palette::kGold), place(p));
    m.append(tinted(eng::sphereMesh(0.022f, 6, 4), look.accent), place(p + eng::vec3(0, 0.055f, 0)));  // a few pixels
  }
  return m;
}

// A tail under `piece`: each strand segment the child of the one before, one
// step down the tail, each with a pivot for what the style puts on it.
void addPigtail(Model& m, int piece, const std::string& prefix, const HairStyle& style, const eng::Material& hair) {
  int parent = piece;
  for (int i = 0; i < kHairSegments; ++i) {
    const auto at_ = static_cast<std::size_t>(i);
    const std::string n = std::to_string(i + 1);
    // From here parent is the new segment, so the wear below hangs on it and the next segment
    // continues from it. The first sits right on the piece, each later one a strandStep from its
    // parent.
    parent = m.addPart(prefix + n, parent, style.strands[at_], hair, at(i == 0 ? eng::vec3(0.0f) : strandStep()));
    m.addPart(prefix + "Wear" + n, parent, style.strandWear[at_], palette::vertexColored());
  }
}

void addFaces(Model& m, int head) {
  const struct {
    const char* name;
    Expression expression;
  } faces[] = {{"FaceNeutral", Expression::Neutral}, {"FaceHappy", Expression::Happy}, {"FaceSad", Expression::Sad}};
  for (const auto& f : faces) {
    MeshPtr mesh = sharedMesh(std::string("character/face/") + f.name, [e = f.expression] { return faceMesh(e, kHeadRadius); });
    const int part = m.addPart(f.name, head, std::move(mesh), palette::vertexColored(), at({0, kHeadCentre, 0}));
    // All three faces occupy the same place on the head, so one at most may be active; a new
    // character starts neutral.
    m.part(part).active = f.expression == Expression::Neutral;
  }
}

}  // namespace

CharacterLook girlLook(const wardrobe::Look& look, eng::vec4 hair) {
  const wardrobe::Look w = wardrobe::worn(look);
  CharacterLook out = outfitLook(w.outfit);
  out.hair = hair;
  out.hairStyle = w.hair;
  out.extras = w.extras;
  return out;
}

CharacterLook runnerLook() { return girlLook(wardrobe::startingLook(), palette::kHairBlue); }

CharacterLook rivalLook(int index) {
  const wardrobe::Look looks[] = {{.hair = "curls", .outfit = "polka", .extras = ""},
                                  {.hair = "buns", .outfit = "overalls", .extras = "backpack"}};
  // The index must not be negative, as -1 % 2 is -1; from 0 up the looks alternate, so 2 gives the
  // curls again.
  return girlLook(looks[index % 2], palette::kHairBrown);
}

CharacterLook towerGirlLook(const wardrobe::Look& look) {
  CharacterLook out = girlLook(look, palette::kHairBlue);
  out.pigtails = false;
  out.crown = true;
  return out;
}

// Having no skirt also gives him the short hair in characterModel and leaves out the wear and
// extras parts.
CharacterLook princeLook() {
  return {.key = "prince", .top = {0.3f, 0.5f, 0.95f, 1}, .bottom = {0.98f, 0.96f, 0.92f, 1},
          .shoes = {0.45f, 0.28f, 0.2f, 1}, .hair = {0.98f, 0.78f, 0.35f, 1}, .accent = {0.95f, 0.25f, 0.35f, 1},
          .skirt = false, .pigtails = false, .crown = true};
}

Model characterModel(const CharacterLook& look, std::string name) {
  Model m(std::move(name));
  const eng::Material skin = palette::vertexColored();
  const eng::Material hair = palette::lit(look.hair);
  const OutfitMeshes outfit = outfitMeshes(look);
  const HairStyle& style = hairStyle(look.hairStyle);
  const ExtraMeshes extras = extraMeshes(look.extras);

  const int hips = m.addPivot("Hips", -1, at({0, kHipHeight, 0}));
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0 ? "Left" : "Right";
    const int thigh = m.addPart("Leg" + s, hips, outfit.thigh, skin, at({side * kHipSpread, -0.02f, 0}));
    m.addPart("Shin" + s, thigh, outfit.shin, skin, at({0, -kThigh, 0}));
  }
  const int body = m.addPart("Body", hips, outfit.body, skin);
  m.addPart("ArmLeft", body, outfit.armLeft, skin, at({-kShoulderX, kShoulderY, 0}));
  m.addPart("ArmRight", body, outfit.armRight, skin, at({kShoulderX, kShoulderY, 0}));
  // The same flag must choose both head and cap: each head lacks the skin its own cap covers, so a
  // mixed pair could show a hole. The two heads therefore have separate shared names.
  const bool shortHair = !look.skirt;
  const int head = m.addPart("Head", body, sharedMesh(shortHair ? "character/head/short" : "character/head/long",
                                                      [shortHair] { return headMesh(shortHair); }),
                             skin, at({0, kNeckY, 0}));
  addFaces(m, head);
  const int cap = m.addPart("HairCap", head, shortHair ? shortHairCap() : style.cap, hair, at({0, kHeadCentre, 0}));
  if (look.crown) {
    m.addPart("Crown", head, sharedMesh(key(look, "crown"), [&] { return crownMesh(look); }), skin,
              at({0, kHeadCentre + kHeadRadius * 0.95f, -0.02f}, {-12, 0, 0}));
  }
  if (!shortHair) {  // what the hair style and the extras put on a girl
    m.addPart("HairCapWear", cap, style.capWear, skin);
    m.addPart("ExtrasHead", head, extras.head, skin);
    m.addPart("ExtrasBody", body, extras.body, skin);
  }
  if (look.pigtails) {
    for (float side : {-1.0f, 1.0f}) {
      const std::string s = side < 0 ? "Left" : "Right";
      // The piece's z runs along the character's -x (so a negative turn about
      // it lifts the tail backward), x along the face's forward.
      const eng::quat mount = eng::euler({0, 0, side * 14.0f}) * eng::euler({0, -90, 0});
      const int mountPart = m.addPivot("Hair" + s + "Mount", head,
                                       {eng::vec3(side * 0.2f, kHeadCentre + 0.07f, -0.09f), mount, eng::vec3(1)});
      // The tie sits on the mount, so it keeps its size while the hair grows.
      m.addPart("Hair" + s + "Tie", mountPart, style.mountTie, skin);
      // The piece starts with no offset or turn of its own. The mount holds the resting pose, so
      // the game can scale and turn the piece without losing that pose or touching the tie.
      const int piece = m.addPivot("Hair" + s, mountPart);
      addPigtail(m, piece, "Hair" + s, style, hair);
    }
  }
  return m;
}

bool isStrandName(const std::string& name) {
  for (std::string_view side : {"HairLeft", "HairRight"}) {
    // The size check keeps out plain "HairLeft", whose empty rest would pass all_of. "HairLeft3"
    // passes, while "HairLeftWear3" and "HairLeftMount" fail on their letters. The cast is needed
    // because isdigit is undefined for negative char values.
    if (name.size() > side.size() && name.starts_with(side) &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(side.size()), name.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
      return true;
    }
  }
  return false;
}

std::vector<eng::MeshRenderer*> hairRenderers(eng::Object& character) {
  std::vector<eng::MeshRenderer*> out;
  forEachPart(character, [&](eng::Object& o) {
    const std::string& n = o.name();
    // Wear and ties are not matched, so painting the hair leaves their own colours alone.
    if (n == "HairCap" || n == "HairBridge" || isStrandName(n)) {
      if (auto* r = o.getComponent<eng::MeshRenderer>()) out.push_back(r);
    }
  });
  return out;
}

}  // namespace models
