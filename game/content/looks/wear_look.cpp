#include "game/content/looks/wear_look.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/models/character_model.h"
#include "game/content/models/extra_models.h"
#include "game/content/models/hair_style_models.h"
#include "game/content/models/model_instance.h"
#include "game/content/models/outfit_models.h"
#include "game/content/models/palette.h"

namespace {

using PartMeshes = std::unordered_map<std::string, models::MeshPtr>;

// Every part a look dresses, by name, with its mesh (null: nothing there).
PartMeshes partMeshes(const wardrobe::Look& look) {
  // The colours are the material's; the meshes only depend on the ids.
  const models::CharacterLook c = models::girlLook(look, models::palette::kWhite);
  const models::OutfitMeshes outfit = models::outfitMeshes(c);
  const models::HairStyle& style = models::hairStyle(c.hairStyle);
  const models::ExtraMeshes extras = models::extraMeshes(c.extras);
  PartMeshes out = {
      {"LegLeft", outfit.thigh},   {"LegRight", outfit.thigh},     {"ShinLeft", outfit.shin},
      {"ShinRight", outfit.shin},  {"Body", outfit.body},          {"ArmLeft", outfit.armLeft},
      {"ArmRight", outfit.armRight}, {"HairCap", style.cap},       {"HairCapWear", style.capWear},
      {"HairLeftTie", style.mountTie}, {"HairRightTie", style.mountTie}, {"HairTie", style.tie},
      {"Headband", style.headband},
      {"ExtrasHead", extras.head}, {"ExtrasBody", extras.body},
  };
  for (const char* side : {"HairLeft", "HairRight"}) {
    for (int i = 0; i < models::kHairSegments; ++i) {
      const std::string n = std::to_string(i + 1);
      out[side + n] = style.strands[static_cast<std::size_t>(i)];
      out[std::string(side) + "Wear" + n] = style.strandWear[static_cast<std::size_t>(i)];
    }
  }
  return out;
}

// Shows `mesh` on `part` (its material kept), or nothing for a null mesh.
void showMesh(eng::Object& part, const models::MeshPtr& mesh) {
  auto* renderer = part.getComponent<eng::MeshRenderer>();
  auto* source = part.getComponent<models::MeshSource>();
  if (!mesh) {
    if (renderer) renderer->setEnabled(false);
    if (source) source->setMesh(nullptr);
    return;
  }
  models::MeshLibrary* library = part.scene().system<models::MeshLibrary>();
  const eng::MeshId id = library ? library->meshFor(mesh) : eng::MeshId{};
  if (!renderer) renderer = &part.addComponent<eng::MeshRenderer>(id, models::palette::vertexColored());
  renderer->setMesh(id);
  renderer->setEnabled(true);
  if (source) {
    source->setMesh(mesh);
  } else {
    part.addComponent<models::MeshSource>(mesh);
  }
}

// Dresses every character under `root`: the model whose root holds her
// "Hips". Only her own parts, so a rig's pivot of the same name as one of
// them (the runner's "Body") stays as it is.
void dress(eng::Object& root, const PartMeshes& meshes) {
  std::vector<eng::Object*> characters;
  models::forEachPart(root, [&](eng::Object& o) {
    if (o.name() == "Hips" && o.parentObject()) characters.push_back(o.parentObject());
  });
  for (eng::Object* character : characters) {
    models::forEachPart(*character, [&](eng::Object& o) {
      auto it = meshes.find(o.name());
      if (it != meshes.end()) showMesh(o, it->second);
    });
  }
}

WornLook& wornOn(eng::Object& root) {
  auto* worn = root.getComponent<WornLook>();
  return worn ? *worn : root.addComponent<WornLook>();
}

// Followers go with their level; forget the ones gone.
void forgetGone(WornLook& worn) {
  std::erase_if(worn.followers, [](const eng::Ref<eng::Object>& f) { return !f.get(); });
}

}  // namespace

void wearLook(eng::Object& root, const wardrobe::Look& look) {
  const wardrobe::Look w = wardrobe::worn(look);
  const PartMeshes meshes = partMeshes(w);
  dress(root, meshes);
  WornLook& worn = wornOn(root);
  worn.look = w;
  forgetGone(worn);
  for (const eng::Ref<eng::Object>& f : worn.followers) {
    eng::Object& follower = *f.get();
    dress(follower, meshes);
    wornOn(follower).look = w;
  }
}

wardrobe::Look lookOf(eng::Object& root) {
  auto* worn = root.getComponent<WornLook>();
  return worn ? worn->look : wardrobe::startingLook();
}

void followLook(eng::Object& leader, eng::Object& follower) {
  WornLook& worn = wornOn(leader);
  forgetGone(worn);
  worn.followers.emplace_back(&follower);
  const wardrobe::Look look = worn.look;
  dress(follower, partMeshes(look));
  wornOn(follower).look = look;
}
