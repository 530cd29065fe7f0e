#include "engine/core/object.h"
#include "game/content/models/model_instance.h"
#include "tests/scenario/scenario_fixture.h"

using scenario::Session;
using testgame::level;

namespace {
// How far the tip bone of the left braid is turned from its rest pose.
float tipTurn(Session& run, eng::quat rest) {
  eng::Object* tip = models::findPart(*run.engine->scene().find("PlayerPivot"), "HairLeft8");
  if (!tip) {
    ADD_FAILURE() << "no HairLeft8 under PlayerPivot";
    return 0.0f;
  }
  return 1.0f - std::abs(glm::dot(tip->transform().localRotation(), rest));
}
}  // namespace

TEST(ScenarioSwing, HairHoldsItsRestPoseWhileOffAndTrailsWhileOn) {
  Session run({level()}, "0.2 tap 540 600\n1.0 touch 300 600\n1.1 move 900 600\n1.2 move 200 600\n1.3 move 900 600\n"
                     "1.4 release\n2.0 key G down\n2.1 key G up\n");
  run.until(0.1);
  const eng::quat rest = eng::quat(1, 0, 0, 0);
  float maxTurn = 0.0f;
  run.afterFrame([&](eng::Engine&) {
    if (run.runner->scriptTime() > 0.5 && run.runner->scriptTime() < 1.9) maxTurn = std::max(maxTurn, tipTurn(run, rest));
  });
  run.until(1.9);
  EXPECT_GT(maxTurn, 1e-4f);  // running and swerving: the braid trails
  run.afterFrame({});
  run.until(2.2);  // swing off
  EXPECT_FALSE(global::swingBoneEnabled());
  EXPECT_LT(tipTurn(run, rest), 1e-7f);
}
