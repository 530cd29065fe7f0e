// The wardrobe's looks on the girls: every look builds within its triangle
// allowance, keeps the tails that carry the hair rules, dresses a live girl
// exactly as a fresh build would, and reaches the tower's girl and the rivals.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/looks/wear_look.h"
#include "game/content/models/catalog.h"
#include "game/content/models/character_model.h"
#include "game/content/models/model_instance.h"
#include "game/content/models/outfit_models.h"
#include "game/content/models/palette.h"
#include "game/core/names.h"
#include "game/wardrobe/catalogue.h"
#include "tests/game/game_fixture.h"

using wardrobe::Look;

namespace {

// Gathers the ids of one kind in catalogue order, copied into strings so the callers can build
// looks from them.
std::vector<std::string> idsOf(wardrobe::Kind kind) {
  std::vector<std::string> out;
  for (const wardrobe::Item& item : wardrobe::catalogue()) {
    if (item.kind == kind) out.emplace_back(item.id);
  }
  return out;
}

// The cross product of hair, outfit and extras. The empty string added to the extras stands for
// wearing none, so four extras in the catalogue give five choices.
std::vector<Look> everyLook() {
  std::vector<std::string> extras = idsOf(wardrobe::Kind::Extras);
  extras.emplace_back();
  std::vector<Look> out;
  for (const std::string& hair : idsOf(wardrobe::Kind::Hair)) {
    for (const std::string& outfit : idsOf(wardrobe::Kind::Outfit)) {
      for (const std::string& extra : extras) out.push_back({hair, outfit, extra});
    }
  }
  return out;
}

// Besides naming a look in failure traces, this text is the key by which the rivals test counts
// distinct looks, so two different looks must not read the same.
std::string describe(const Look& look) { return look.hair + " / " + look.outfit + " / " + look.extras; }

std::size_t shownTriangles(const models::Model& m) {
  std::size_t n = 0;
  for (int i = 0; i < static_cast<int>(m.parts().size()); ++i) {
    bool shown = true;
    // A part counts only if it and every ancestor up to the root (parent -1) are active: an
    // inactive parent hides an active child, whose triangles then add nothing.
    for (int k = i; k >= 0; k = m.part(k).parent) shown = shown && m.part(k).active;
    if (m.part(i).mesh && shown) n += m.part(i).mesh->triangleCount();
  }
  return n;
}

// Every test's reference build. The hair is always blue, so colour checks against kHairBlue hold
// only for models made here, not for a dyed runner.
models::Model girl(const Look& look) { return models::characterModel(models::girlLook(look, models::palette::kHairBlue), "Runner"); }

// What each part of a built character shows: its mesh where its renderer draws.
std::map<std::string, const eng::MeshData*> shownMeshes(eng::Object& root) {
  // Keyed by part name and holding bare mesh pointers: two maps are equal only when the same names
  // show the very same shared mesh objects, not merely equal geometry. The pointers own nothing,
  // so the scene must outlive the map. Where two drawn parts share a name, the later one visited
  // wins.
  std::map<std::string, const eng::MeshData*> out;
  models::forEachPart(root, [&](eng::Object& o) {
    auto* r = o.getComponent<eng::MeshRenderer>();
    auto* source = o.getComponent<models::MeshSource>();
    if (r && r->enabled() && source && source->mesh()) out[o.name()] = source->mesh().get();
  });
  return out;
}

TEST(Looks, EveryLookBuildsWithinItsTriangleAllowance) {
  const std::size_t starting = shownTriangles(girl(wardrobe::startingLook()));
  const std::vector<Look> looks = everyLook();
  // Six hairs, six outfits and four extras plus none make 180. Adding an item to the catalogue
  // changes this count, which also guards against the loop below passing on an empty list.
  ASSERT_EQ(looks.size(), 6u * 6u * 5u);
  for (const Look& look : looks) {
    SCOPED_TRACE(describe(look));
    const models::Model m = girl(look);
    std::string error;
    EXPECT_TRUE(m.validate(&error)) << error;
    // The allowance is relative: 5000 triangles above whatever the starting look shows, so a
    // heavier starting look raises the limit for all the others.
    EXPECT_LE(shownTriangles(m), starting + 5000);
  }
}

TEST(Looks, StrayIdsWearTheStartingChoiceOfTheirKind) {
  // Each field is judged on its own, so one stray id leaves the other two alone. Matching is
  // exact: "BRAIDS" fails on case and "plaid " on its trailing space, while "glasses" in the same
  // row is kept. An unknown extra falls back to none.
  const struct {
    Look given, worn;
  } rows[] = {
      {{"braids", "gala", "scarf"}, {"braids", "gala", "scarf"}},
      {{"mohawk", "gala", ""}, {"smooth", "gala", ""}},
      {{"sailor", "braids", "smooth"}, {"smooth", "sundress", ""}},  // ids of another kind
      {{"", "", "crown"}, {"smooth", "sundress", ""}},
      {{"BRAIDS", "plaid ", "glasses"}, {"smooth", "sundress", "glasses"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(describe(row.given));
    EXPECT_EQ(wardrobe::worn(row.given), row.worn);
  }
}

// Whatever the style, the tails are the chain the hair rules work on: eight
// strands a side, each under the one before, all in the hair's material,
// and what the style puts on them in colours of its own.
TEST(Looks, EveryStyleKeepsTheTailChainInTheHairsMaterial) {
  for (const std::string& hair : idsOf(wardrobe::Kind::Hair)) {
    SCOPED_TRACE(hair);
    const models::Model m = girl({.hair = hair});
    const eng::vec4 blue = models::palette::kHairBlue;
    EXPECT_EQ(m.part(m.find("HairCap")).material.color, blue);
    for (const std::string side : {"HairLeft", "HairRight"}) {
      // Starts at the side's own node and moves down one strand per turn, so strand 1 must hang
      // from the side and strand 4 from strand 3. The ASSERTs stop the test before a failed find
      // is used as an index.
      int up = m.find(side);
      ASSERT_GE(up, 0);
      for (int i = 1; i <= models::kHairSegments; ++i) {
        const int strand = m.find(side + std::to_string(i));
        ASSERT_GE(strand, 0);
        EXPECT_EQ(m.part(strand).parent, up);
        ASSERT_TRUE(m.part(strand).mesh);
        EXPECT_EQ(m.part(strand).material.color, blue);
        // Each strand needs its wear part in every style, hung from that strand so it moves with
        // it, and never in the hair's blue.
        const int wear = m.find(side + "Wear" + std::to_string(i));
        ASSERT_GE(wear, 0);
        EXPECT_EQ(m.part(wear).parent, strand);
        EXPECT_NE(m.part(wear).material.color, blue);
        up = strand;
      }
    }
    eng::Scene scene;
    eng::Object& built = models::addModel(scene, m);
    EXPECT_EQ(models::hairRenderers(built).size(), 1u + 2u * models::kHairSegments);  // the cap and the strands
  }
}

TEST(Looks, DressingAgainShowsWhatAFreshBuildShows) {
  eng::Scene scene;
  eng::Object& dressed = models::addModel(scene, girl(wardrobe::startingLook()));
  // One girl goes through all of these in turn, so anything left over from the look before would
  // show up in the comparison. The steps cover every hair, outfit and extra, go with and without
  // extras, and end back at the start.
  const Look sequence[] = {{"bubbles", "polka", "glasses"}, {"buns", "overalls", "backpack"},
                           {"ribbons", "sailor", ""},       {"curls", "gala", "hairband"},
                           {"braids", "plaid", "scarf"},    wardrobe::startingLook()};
  for (const Look& look : sequence) {
    SCOPED_TRACE(describe(look));
    wearLook(dressed, look);
    EXPECT_EQ(lookOf(dressed), look);
    // A new scene for each step, named so that it stays alive while the bare pointers of both maps
    // are compared.
    eng::Scene freshScene;
    EXPECT_EQ(shownMeshes(dressed), shownMeshes(models::addModel(freshScene, girl(look))));
  }
}

// The gallery shows each item of the wardrobe on the girl, labelled by kind and id.
TEST(Looks, TheGalleryShowsEveryItemWorn) {
  for (const wardrobe::Item& item : wardrobe::catalogue()) {
    const std::string label = std::string(wardrobe::kindName(item.kind)) + " " + std::string(item.id);
    SCOPED_TRACE(label);
    const models::CatalogEntry* entry = nullptr;
    for (const models::CatalogEntry& e : models::catalog()) {
      if (e.label == label) entry = &e;
    }
    ASSERT_NE(entry, nullptr);
    // Only the field of the item's kind is set; the other two keep the defaults of Look, and the
    // gallery's entry has to agree with those too.
    Look look;
    if (item.kind == wardrobe::Kind::Hair) look.hair = item.id;
    if (item.kind == wardrobe::Kind::Outfit) look.outfit = item.id;
    if (item.kind == wardrobe::Kind::Extras) look.extras = item.id;
    eng::Scene shown, worn;
    EXPECT_EQ(shownMeshes(models::addModel(shown, entry->build())), shownMeshes(models::addModel(worn, girl(look))));
  }
}

// ---------------------------------------------------------------- in play

struct Started {
  // g must be declared before p: members initialise in declaration order, and p's initialiser runs
  // the game, taps to start and only then takes the runner from it.
  testgame::Game g;
  player& p;
  explicit Started(unsigned seed = 1)
      : g({testgame::level()}, {}, seed), p((g.run(0.3), g.tapToStart(), g.runner())) {}
  // Finds inactive objects as well, but dereferences the result unchecked, so the name has to
  // exist in the scene.
  eng::Object& find(const char* name) { return *g.scene().findIncludingInactive(name); }
};

// Null when the part is absent, has no MeshSource or has no mesh. Two nulls compare equal, so a
// test comparing two results should first check that one is not null.
const eng::MeshData* meshOf(eng::Object& root, const char* part) {
  eng::Object* o = models::findPart(root, part);
  auto* source = o ? o->getComponent<models::MeshSource>() : nullptr;
  return source && source->mesh() ? source->mesh().get() : nullptr;
}

TEST(LooksInPlay, ADyedRunnerKeepsHerColourAndHerTailsThroughAChangeOfLook) {
  Started s;
  player& p = s.p;
  p.paintHair("pink");
  // Current and target scale are set together so that the hair is already at its goal, with
  // nothing left to ease towards when the look changes.
  p.hairScale = p.targetHairScale = 2.0f;
  s.g.frame();
  eng::Object& runner = s.find("PlayerPivot");
  const Look look{"bubbles", "gala", "backpack"};
  wearLook(runner, look);
  s.g.run(0.2);

  const models::CharacterLook gala = models::outfitLook("gala");
  EXPECT_EQ(meshOf(s.find("Runner"), "Body"), models::outfitMeshes(gala).body.get());
  // Every part the look shows is where the model puts it, never on a pivot
  // of the rig that shares its name.
  const models::Model fresh = girl(look);
  // Skips parts that draw nothing, names the fresh model lacks, and the model's root, which has no
  // parent to compare. Both the return and a failing ASSERT leave only this lambda, so the walk
  // goes on to the next part.
  models::forEachPart(runner, [&](eng::Object& o) {
    auto* r = o.getComponent<eng::MeshRenderer>();
    const int part = fresh.find(o.name());
    if (!r || !r->enabled() || part < 0 || fresh.part(part).parent < 0) return;
    SCOPED_TRACE(o.name());
    ASSERT_TRUE(o.parentObject());
    EXPECT_EQ(o.parentObject()->name(), fresh.part(fresh.part(part).parent).name);
  });
  EXPECT_EQ(p.hairColor, "pink");
  // The cap and both tails must be registered again after the change; with eight strands a side
  // that is 17 elements, of which the 16 strands carry the tag checked below.
  ASSERT_EQ(p.hairElements.size(), 1u + 2u * models::kHairSegments);
  for (const auto& element : p.hairElements) {
    ASSERT_TRUE(element.get());
    EXPECT_EQ(element.get()->material().color, models::palette::kHairPink);
  }
  std::vector<eng::Object*> strands;
  s.g.scene().findAllWithTag(tag::HairElement, strands);
  EXPECT_EQ(strands.size(), 2u * models::kHairSegments);
  // The scale of 2 set before the change must survive it: 1.75 times 2 gives 3.5.
  EXPECT_FLOAT_EQ(p.hairLeft.get()->transform().localScale().x, 1.75f * 2.0f);

  // Her own ties down the tails are the smooth style's: none on bubbles, back with smooth.
  const auto shownTies = [&] {
    int n = 0;
    models::forEachPart(runner, [&](eng::Object& o) {
      auto* r = o.getComponent<eng::MeshRenderer>();
      if (o.name() == "HairTie" && r && r->enabled()) ++n;
    });
    return n;
  };
  EXPECT_EQ(shownTies(), 0);
  wearLook(runner, wardrobe::startingLook());
  EXPECT_EQ(shownTies(), 6);
  // Puts bubbles back on, so that the next colour is checked against a style that has just been
  // dressed again.
  wearLook(runner, look);

  // A later colour paints her hair, never what the style puts on it.
  p.paintHair("green");
  eng::Object* band = models::findPart(runner, "HairLeftWear3");
  ASSERT_TRUE(band && band->getComponent<eng::MeshRenderer>());
  EXPECT_NE(band->getComponent<eng::MeshRenderer>()->material().color, models::palette::kHairGreen);
  EXPECT_EQ(p.hairElements.front().get()->material().color, models::palette::kHairGreen);
}

TEST(LooksInPlay, TheTowersGirlWearsTheRunnersLookAndFollowsItsChanges) {
  Started s;
  eng::Object& towerGirl = s.find("TowerGirl");
  eng::Object& runner = s.find("PlayerPivot");
  EXPECT_EQ(lookOf(towerGirl), wardrobe::startingLook());
  const Look look{"buns", "sailor", "glasses"};
  wearLook(runner, look);
  // No frame runs between dressing the runner and this check: the tower's girl has to follow
  // within the wearLook call itself.
  EXPECT_EQ(lookOf(towerGirl), look);
  for (const char* part : {"Body", "ShinLeft", "HairCap", "HairCapWear", "ExtrasHead"}) {
    SCOPED_TRACE(part);
    // Checked first because the comparison below would also pass if both girls lacked the part.
    EXPECT_NE(meshOf(towerGirl, part), nullptr);
    EXPECT_EQ(meshOf(towerGirl, part), meshOf(s.find("Runner"), part));
  }
  EXPECT_NE(models::findPart(towerGirl, "Crown"), nullptr);  // still the princess up there

  // The next level's tower follows in its turn; the old one is let go.
  for (int i = 0; i < 3; ++i) {
    s.g.manager().levelRestart();
    s.g.run(0.2);
  }
  EXPECT_EQ(runner.getComponent<WornLook>()->followers.size(), 1u);
  const Look later{"curls", "plaid", ""};
  wearLook(runner, later);
  EXPECT_EQ(lookOf(s.find("TowerGirl")), later);
}

TEST(LooksInPlay, RivalsWearLooksDrawnFromTheSeed) {
  std::set<std::string> seen;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    // Two games are started from the same seed, each in its own scope so that the first is gone
    // before the second begins; both rivals must draw the same looks again.
    Look first[2], again[2];
    {
      Started s(seed);
      first[0] = lookOf(s.find("Rival1"));
      first[1] = lookOf(s.find("Rival2"));
    }
    {
      Started s(seed);
      again[0] = lookOf(s.find("Rival1"));
      again[1] = lookOf(s.find("Rival2"));
    }
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(first[i], again[i]);
      // worn replaces stray ids, so a look that comes back unchanged holds only ids valid for
      // their kinds.
      EXPECT_EQ(wardrobe::worn(first[i]), first[i]);
      seen.insert(describe(first[i]));
    }
  }
  // The set keeps distinct looks, so up to three of the eight draws may repeat earlier ones.
  EXPECT_GE(seen.size(), 5u);  // eight draws from 180 looks
}

}  // namespace
