// The track reader walks a level once, yet sees it as it is: a piece that
// joins the level during a run, a piece that leaves it, a volume switched
// off, and a new level built in place of the old one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/autopilot/track_view.h"
#include "game/core/levelManager.h"
#include "game/core/names.h"
#include "game/session/assemble_game.h"

namespace {

struct Game {
  eng::SettingsStore store;
  eng::Engine engine{eng::EngineConfig{}, store};
  eng::Scene::Current in{engine.scene()};  // the test reads the game between frames
  pilot::TrackReader reader;
  pilot::TrackView view;

  Game() {
    tresses::GameSetup setup;
    setup.game.levelsPath = std::string(TRESSES_SOURCE_DIR) + "/levels/01_first_steps.json";
    std::string error;
    EXPECT_TRUE(tresses::assembleGame(engine, setup, error)) << error;
    frames(10);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.frame(1.0 / 60.0);
      read();
    }
  }
  void read() { reader.read(engine.scene(), 1.0f / 60.0f, {}, view); }
  eng::Object& level() { return *engine.scene().findComponent<levelManager>()->level.get(); }

  // A deadly volume of its own, a piece of the level 5 units ahead of her.
  eng::Object& addHazard() {
    eng::Object& piece = engine.scene().create("Hazard", &level().transform());
    piece.setTag(tag::Die);
    piece.transform().setPosition({view.runner.position.x + 5.0f, 0.0f, 0.0f});
    piece.addComponent<eng::Collider>(
        eng::ColliderDesc{.shape = eng::ColliderShape::Box, .size = {1, 1, 1}, .isTrigger = true});
    return piece;
  }
  int hazardsSeen() const {
    int n = 0;
    for (const pilot::SeenPiece& p : view.pieces) {
      n += p.kind == pilot::SeenKind::Die && p.box.size().x < 1.01f && p.box.size().x > 0.99f;
    }
    return n;
  }
};

}  // namespace

TEST(TrackReader, SeesPiecesJoinAndLeaveTheLevelAndVolumesSwitchedOff) {
  Game game;
  ASSERT_TRUE(game.view.levelShown);
  ASSERT_TRUE(game.view.runner.present);
  EXPECT_EQ(game.hazardsSeen(), 0);

  eng::Object& hazard = game.addHazard();
  game.frames(2);
  EXPECT_EQ(game.hazardsSeen(), 1) << "a piece that joined the level";

  hazard.getComponent<eng::Collider>()->setEnabled(false);
  game.frames(2);
  EXPECT_EQ(game.hazardsSeen(), 0) << "its volume switched off";
  hazard.getComponent<eng::Collider>()->setEnabled(true);
  game.frames(2);
  EXPECT_EQ(game.hazardsSeen(), 1) << "and on again";

  hazard.transform().setParent(nullptr, true);
  game.frames(2);
  EXPECT_EQ(game.hazardsSeen(), 0) << "a piece that left the level";

  eng::Object& another = game.addHazard();
  game.frames(2);
  ASSERT_EQ(game.hazardsSeen(), 1);
  game.engine.scene().destroy(another);
  game.frames(2);
  EXPECT_EQ(game.hazardsSeen(), 0) << "a piece destroyed";
}

TEST(TrackReader, ReadsTheNewLevelWhenOneIsBuiltInItsPlace) {
  Game game;
  game.addHazard();
  game.frames(2);
  ASSERT_EQ(game.hazardsSeen(), 1);
  game.engine.scene().findComponent<levelManager>()->levelRestart();
  game.frames(2);
  EXPECT_TRUE(game.view.levelShown);
  EXPECT_EQ(game.hazardsSeen(), 0) << "the hazard went with the old level";
}
