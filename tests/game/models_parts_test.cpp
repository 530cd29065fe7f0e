// The parts the game looks up by name exist where the game expects them,
// and the pieces that move are built so that moving them looks right.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/models/character_model.h"
#include "game/content/models/finish_models.h"
#include "game/content/models/gate_models.h"
#include "game/content/models/glyphs.h"
#include "game/content/models/model_instance.h"
#include "game/content/models/obstacle_models.h"
#include "game/content/models/pickup_models.h"
#include "game/content/models/runner_poser.h"
#include "game/content/models/tower_model.h"
#include "game/content/models/track_models.h"

namespace {

// Checks that models expose the named parts other code looks up, and that their parent links and
// poses let those parts move as intended. Tests of geometry work on the bare Model: a name gives a
// part index, poses are edited on a local copy, and modelMatrix carries a point of the part into
// model space to see where it lands. Tests of visibility, faces and hair renderers instead place
// the model in a scene with addModel and query the resulting objects. No test shares a model with
// another.
struct Expected {
  const char* what;
  std::function<models::Model()> build;
  std::vector<std::string> parts;
};

TEST(ModelsParts, NamedPartsExist) {
  const std::vector<Expected> table = {
      {"runner", models::runnerModel,
       {"Hips", "Body", "Head", "ArmLeft", "ArmRight", "LegLeft", "LegRight", "ShinLeft", "ShinRight", "FaceNeutral",
        "FaceHappy", "FaceSad", "HairCap", "HairLeft", "HairRight", "HairLeft1", "HairLeft8", "HairRight8"}},
      {"rival", [] { return models::rivalModel(1); }, {"HairLeft", "HairRight", "LegLeft", "FaceSad"}},
      {"tower", models::towerModel,
       {"Tower", "TowerGirl", "Prince", "HairParent", "HairLeft", "HairRight", "HairTarget", "HairBridge"}},
      {"coin", [] { return models::coinModel(false); }, {"Visual"}},
      {"super coin", [] { return models::coinModel(true); }, {"Visual"}},
      {"plus", models::plusModel, {"Mesh"}},
      {"ring", models::ringModel, {"Ring"}},
      {"gate", [] { return models::gateModel(models::GateKind::Pink); }, {"Frame", "Panel", "Sign"}},
      {"scissors", models::scissorsModel, {"Blades", "Part1", "Part2"}},
      {"saw", models::sawModel, {"Rail", "Slider", "Blade"}},
      {"cube", models::cubeModel, {"Whole", "Broken", "Piece1", "Piece8"}},
      {"platform", [] { return models::colorPlatformModel("green"); }, {"Platform", "Glass", "GlassFrame", "Emblem"}},
      {"sector", [] { return models::finishSectorModel(2.5f); }, {"Whole", "Broken", "Piece1", "Piece6", "LabelFront"}},
      {"mark", [] { return models::finishMeterMarkModel("x1.1"); }, {"ColorBlock", "Label"}},
      {"chair", models::chairModel, {"Seat"}},
      {"ground", [] { return models::groundModel(6.0f); }, {"Surface"}},
      {"pit", [] { return models::pitModel(); }, {"Void", "Edges"}},
  };
  for (const Expected& e : table) {
    const models::Model m = e.build();
    // Indices start at 0, so a negative result means the name is missing. EXPECT rather than
    // ASSERT lets one run report every missing name, each with its model.
    for (const std::string& name : e.parts) EXPECT_GE(m.find(name), 0) << e.what << " lacks " << name;
  }
}

TEST(ModelsParts, PigtailSegmentsFormAChainUnderTheHairPiece) {
  const models::Model m = models::runnerModel();
  // The element type is std::string because "Hair" + side needs it: two character pointers can't
  // be added.
  for (const std::string side : {"Left", "Right"}) {
    SCOPED_TRACE(side);
    int parent = m.find("Hair" + side);
    ASSERT_GE(parent, 0);
    // With an identity rest rotation, whatever is written over it is the whole turn; pigtailTip
    // depends on that when it replaces the rotation.
    EXPECT_TRUE(eng::approxEqual(m.part(parent).pose.rotation, eng::quat(1, 0, 0, 0)));  // the game turns it
    for (int i = 1; i <= models::kHairSegments; ++i) {
      const int seg = m.find("Hair" + side + std::to_string(i));
      ASSERT_GE(seg, 0);
      // The expected parent starts as the hair piece and moves down to each segment found, so
      // segment 1 must hang from the piece and segment 2 from segment 1. One link attached
      // elsewhere would stay behind when the piece turns.
      EXPECT_EQ(m.part(seg).parent, parent);
      parent = seg;
    }
  }
}

// Where the tip of a pigtail ends up in character space with the piece turned by `euler`.
eng::vec3 pigtailTip(const std::string& side, eng::vec3 euler) {
  // A fresh model for each call keeps turns from adding up between calls.
  models::Model m = models::runnerModel();
  m.part(m.find("Hair" + side)).pose.rotation = eng::euler(euler);
  const int tip = m.find("Hair" + side + std::to_string(models::kHairSegments));
  // With w = 1 the translation applies, so this is the origin of the last segment, not the far end
  // of its mesh.
  return eng::vec3(m.modelMatrix(tip) * eng::vec4(0, 0, 0, 1));
}

TEST(ModelsParts, PigtailsHangBehindAndTurnTheWayTheRunnerTurnsThem) {
  const eng::vec3 head = eng::vec3(models::runnerModel().modelMatrix(models::runnerModel().find("Head")) * eng::vec4(0, 0, 0, 1));
  for (const std::string side : {"Left", "Right"}) {
    SCOPED_TRACE(side);
    const eng::vec3 rest = pigtailTip(side, {0, 0, 0});
    EXPECT_LT(rest.y, head.y) << side;  // hangs down
    EXPECT_LT(rest.z, 0.0f) << side;    // behind the face (+z)
    // Comparing two booleans covers both sides in one line: the left tail must have x below 0, the
    // right one must not.
    EXPECT_EQ(rest.x < 0, side == "Left") << "each tail on its own side";
    // A negative turn about the piece's z lifts the tail further back (running, chair ride).
    const eng::vec3 lifted = pigtailTip(side, {0, 0, -40});
    EXPECT_GT(lifted.y, rest.y);
    EXPECT_LT(lifted.z, rest.z);
  }
  // A positive turn about x splays the right tail outward, a negative one the left.
  EXPECT_GT(pigtailTip("Right", {20, 0, 0}).x, pigtailTip("Right", {0, 0, 0}).x);
  // Outward is +x on the right and -x on the left, so both the sign of the turn and the comparison
  // flip.
  EXPECT_LT(pigtailTip("Left", {-20, 0, 0}).x, pigtailTip("Left", {0, 0, 0}).x);
}

TEST(ModelsParts, ScissorBladesRestWhereTheSnappingStartsAndDoNotTouch) {
  const models::Model m = models::scissorsModel();
  const models::ModelPart& a = m.part(m.find("Part1"));
  const models::ModelPart& b = m.part(m.find("Part2"));
  // Both blades share the half turn about y and differ only in the sign of the 2 degrees about z,
  // so they rest 4 degrees apart.
  EXPECT_TRUE(eng::approxEqual(a.pose.rotation, eng::euler(0, 180, -2)));
  EXPECT_TRUE(eng::approxEqual(b.pose.rotation, eng::euler(0, 180, 2)));
  EXPECT_NE(a.mesh, b.mesh);
  // One blade in front of the other, so they can cross while snapping.
  auto meanZ = [](const eng::MeshData& mesh) {
    // The mean is taken in the mesh's own space; the half turn in the pose, which would flip z, is
    // not applied. A mesh without vertices gives 0/0, and that NaN fails both comparisons below.
    float z = 0;
    for (const eng::Vertex& v : mesh.vertices) z += v.position.z;
    return z / static_cast<float>(mesh.vertices.size());
  };
  EXPECT_LT(meanZ(*a.mesh), -0.01f);
  EXPECT_GT(meanZ(*b.mesh), 0.01f);
}

TEST(ModelsParts, SawTravelSpansTheTrackAndTheBladeKeepsItsSize) {
  const models::Model m = models::sawModel();
  const int blade = m.find("Blade");
  auto atOffset = [&](float x) {
    // Each offset is written to a copy, so the rest pose in m stays intact for the scale check at
    // the end.
    models::Model moved = m;
    moved.part(blade).pose.position = {x, 0, 0};
    return eng::vec3(moved.modelMatrix(blade) * eng::vec4(0, 0, 0, 1));
  };
  const eng::vec3 left = atOffset(-30), right = atOffset(30);
  // The offset is along the blade's local x but must come out along the model's z. Going from -30
  // to 30 covers 60 local units, which the parents' scale turns into 60 * kSawTravelScale.
  EXPECT_NEAR(std::fabs(left.z - right.z), 60 * models::kSawTravelScale, 1e-3f);
  EXPECT_NEAR(left.x, right.x, 1e-4f);  // across the track only
  EXPECT_LT(std::fabs(left.z), models::kTrackWidth * 0.5f);
  // With w = 0 the translation drops out and only the blade's x axis remains. Its length of 1
  // means the scale applied to the travel does not stretch the blade along that axis.
  const eng::vec3 worldScale = eng::vec3(m.modelMatrix(blade) * eng::vec4(1, 0, 0, 0));
  EXPECT_NEAR(glm::length(worldScale), 1.0f, 1e-4f);
}

TEST(ModelsParts, BrokenPiecesStartHiddenAndWholeShown) {
  // The initializer list holds its own copies of both models for the whole loop, so the reference
  // stays valid.
  for (const models::Model& m : {models::cubeModel(), models::finishSectorModel(3.0f)}) {
    eng::Scene scene;
    eng::Object& root = models::addModel(scene, m);
    EXPECT_TRUE(models::findPart(root, "Whole")->activeInHierarchy()) << m.name();
    // Broken must be off by its own flag, so that switching this one object can reveal it. Piece1
    // only has to be hidden, whether by its own flag or by an ancestor's.
    EXPECT_FALSE(models::findPart(root, "Broken")->activeSelf()) << m.name();
    EXPECT_FALSE(models::findPart(root, "Piece1")->activeInHierarchy()) << m.name();
  }
}

TEST(ModelsParts, ColourPlatformRestsAtItsRootWithTheGlassOverIt) {
  const models::Model m = models::colorPlatformModel("blue");
  EXPECT_EQ(m.part(m.find("Platform")).pose.position, eng::vec3(0.0f));
  const int glass = m.find("Glass");
  EXPECT_EQ(m.part(m.find("GlassFrame")).parent, m.find("Unscaled"));
  EXPECT_EQ(m.part(m.find("Unscaled")).parent, glass);
  EXPECT_TRUE(m.part(glass).material.transparent);
  // The frame's corners come out at the glass box's corners, in track units.
  const eng::Bounds frame = m.part(m.find("GlassFrame")).mesh->bounds();
  // The bounds are in the mesh's own space, so the corner goes through the matrix first. Its
  // height must then be 1.7 + 0.035 = 1.735, give or take 0.01.
  const eng::vec3 top = eng::vec3(m.modelMatrix(m.find("GlassFrame")) * eng::vec4(frame.max, 1));
  EXPECT_NEAR(top.y, 1.7f + 0.035f, 0.01f);
}

TEST(ModelsParts, FaceSwitchShowsOneExpressionAtATime) {
  eng::Scene scene;
  eng::Object& runner = models::addModel(scene, models::runnerModel());
  // Joins the names of all active faces, so one string comparison catches both errors: two faces
  // at once give "FaceNeutralFaceHappy", none gives an empty string.
  auto shown = [&] {
    std::string faces;
    for (const char* f : {"FaceNeutral", "FaceHappy", "FaceSad"}) {
      SCOPED_TRACE(f);
      if (models::findPart(runner, f)->activeSelf()) faces += f;
    }
    return faces;
  };
  EXPECT_EQ(shown(), "FaceNeutral");
  const struct {
    const char* type;
    const char* face;
  } cases[] = {{"good", "FaceHappy"}, {"bad", "FaceSad"}, {"", "FaceNeutral"}, {"bad", "FaceSad"}};
  // The rows run in order on the same runner, so each switch starts from the face the previous row
  // left. FaceSad is reached once from FaceHappy and once from FaceNeutral.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "face '" << c.type << "'");
    EXPECT_TRUE(models::setFace(runner, c.type));
    EXPECT_EQ(shown(), c.face) << c.type;
  }
  EXPECT_FALSE(models::setFace(runner, "angry"));
  EXPECT_EQ(shown(), "FaceSad");  // unchanged
}

TEST(ModelsParts, HairRenderersAreTheCapAndEveryStrand) {
  eng::Scene scene;
  eng::Object& runner = models::addModel(scene, models::runnerModel());
  const auto hair = models::hairRenderers(runner);
  // One cap, plus kHairSegments strands on each of the two sides.
  EXPECT_EQ(hair.size(), 1u + 2u * models::kHairSegments);
  for (eng::MeshRenderer* r : hair) EXPECT_NE(r->object().name(), "HairLeftTie");  // the bow keeps its colour

  // The runner is still in this scene, so the exact count below also shows that the search stays
  // within the object passed in.
  eng::Object& tower = models::addModel(scene, models::towerModel());
  // Braids, the bridge over the railing and the tower girl's own hair.
  EXPECT_EQ(models::hairRenderers(tower).size(), 2u * models::kTowerBraidSegments + 2u);
}

TEST(ModelsParts, TowerHairTargetIsAtTheBraidTipAndFollowsItsScale) {
  models::Model m = models::towerModel();
  const int target = m.find("HairTarget");
  const int parent = m.find("HairParent");
  const eng::vec3 top = eng::vec3(m.modelMatrix(parent) * eng::vec4(0, 0, 0, 1));
  const eng::vec3 tip = eng::vec3(m.modelMatrix(target) * eng::vec4(0, 0, 0, 1));
  EXPECT_NEAR(top.y - tip.y, models::kTowerBraidLength, 1e-3f);
  // The scale goes on HairLeft, not on the target, so the target only moves if it hangs below that
  // braid. Its drop from HairParent must grow from one braid length to eleven.
  m.part(m.find("HairLeft")).pose.scale = eng::vec3(11.0f);
  const eng::vec3 grown = eng::vec3(m.modelMatrix(target) * eng::vec4(0, 0, 0, 1));
  EXPECT_NEAR(top.y - grown.y, 11.0f * models::kTowerBraidLength, 1e-2f);
}

TEST(ModelsParts, MultiplierLabelsUseTheShortestForm) {
  EXPECT_EQ(models::multiplierText(1.1f), "x1.1");
  EXPECT_EQ(models::multiplierText(2.0f), "x2");
  EXPECT_EQ(models::multiplierText(12.5f), "x12.5");
  // The finish meter's values, computed in single precision as the meter does:
  // seven significant digits show the float's error on a few of them.
  auto mark = [](int k) { return models::multiplierText(1.0f + static_cast<float>(k) * 0.1f); };
  EXPECT_EQ(mark(1), "x1.1");
  EXPECT_EQ(mark(3), "x1.3");
  // 72 * 0.1f rounds to about 7.2000003, and adding 1 rounds again to about 8.2000008, which seven
  // digits show as 8.200001. For 199 the sum is about 20.8999996, which rounds to 20.90000 and
  // loses its trailing zeros.
  EXPECT_EQ(mark(72), "x8.200001");
  EXPECT_EQ(mark(199), "x20.9");
}

}  // namespace
