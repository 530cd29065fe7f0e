// Hot reload (--watch): saving a level file rebuilds the live level in place;
// a file that does not load leaves the old level playing and says why.
#include <filesystem>
#include <fstream>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui_system.h"
#include "game/content/levels/level_reloader.h"
#include "game/content/models/model.h"
#include "game/core/names.h"
#include "tests/scenario/scenario_fixture.h"

using scenario::firstTime;
using scenario::Session;
using testgame::level;

namespace {

// Saves over the first level file; the stamp moves on so the change shows
// even within the file system's time resolution.
void save(Session& run, const std::string& text) {
  // The name under which the session's first level is stored; the error test looks for it in the
  // messages.
  const std::filesystem::path file = run.dir / "levels" / "level10.json";
  const auto before = std::filesystem::last_write_time(file);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // stamp is set. A later write would overwrite the stamp.
  std::ofstream(file, std::ios::trunc) << text;
  // Counted from the old stamp, not from the clock, so repeated saves keep moving forward by two
  // seconds each.
  std::filesystem::last_write_time(file, before + std::chrono::seconds(2));
}

float finalPointX(Session& run) {
  eng::Object* fp = run.engine->scene().find("FinalPoint");
  // The levels here end at 60 or beyond, so -1 cannot be mistaken for a real final point.
  return fp ? fp->transform().position().x : -1.0f;
}

// What the reloader draws this frame, joined.
std::string screenText(Session& run) {
  // The labels are read from the last GUI pass, so one has to be drawn first.
  run.engine->scene().drawGUI();
  const eng::Gui& gui = run.engine->scene().system<eng::UiSystem>()->gui();
  std::string all;
  for (std::size_t i = 0; i < gui.labelCount(); ++i) all += std::string(gui.labelText(i)) + "\n";
  return all;
}

}  // namespace

TEST(ScenarioReload, ASavedLevelIsRebuiltInPlaceWithTheRunnerBackAtTheStart) {
  Session run({level("", 60.0f)}, "0.2 tap 540 600\n");
  installLevelReloader(*run.engine, (run.dir / "levels").string());
  auto r = run.until(3.0);
  ASSERT_EQ(r["gameStatus"], status::play);
  ASSERT_GT(r["playerPosition"][0].get<float>(), 5.0f);

  save(run, level("", 90.0f));
  // One second is enough for the reloader to notice the save and for her to set off again. She was
  // beyond 5 before it, so a position under 4 shows that she was put back.
  r = run.until(4.0);
  EXPECT_FLOAT_EQ(finalPointX(run), 90.0f);
  EXPECT_EQ(r["gameStatus"], status::play);
  EXPECT_LT(r["playerPosition"][0].get<float>(), 4.0f) << "she starts the new level from its beginning";
  EXPECT_EQ(r["levelError"], "");
}

TEST(ScenarioReload, ASaveWhileTheCoverIsUpStartsTheRun) {
  // The script is empty, so only the reload can start the run.
  Session run({level("", 60.0f)}, "");
  installLevelReloader(*run.engine, (run.dir / "levels").string());
  run.until(1.0);
  save(run, level("", 70.0f));
  auto r = run.until(2.5);
  EXPECT_EQ(r["gameStatus"], status::play);
  // Play must begin after the save at 1.0, which rules out a run that had already started by
  // itself.
  EXPECT_GT(firstTime(r["statusTimeline"], std::string(status::play)), 1.0);
  EXPECT_GT(r["playerPosition"][0].get<float>(), 0.5f) << "she runs without a tap";
}

TEST(ScenarioReload, ABrokenSaveKeepsTheOldLevelAndShowsWhyUntilAGoodSave) {
  Session run({level("", 60.0f)}, "0.2 tap 540 600\n");
  auto& reloader = installLevelReloader(*run.engine, (run.dir / "levels").string());
  run.until(2.0);
  // Each row fails at a different point: reading the JSON, the type of one field, and a piece the
  // level must have.
  const struct {
    const char* name;
    std::string text;
    const char* message;
  } broken[] = {
      {"not JSON", "{\"pieces\": [", "not valid JSON"},
      {"bad field", level(R"({"kind": "Inc", "position": [9, 0, 0], "width": "wide"})", 60.0f), "field 'width'"},
      {"no tower", R"({"pieces": [{"kind": "FinalPoint", "position": [5, 0, 0]}]})", "FinishTower"},
  };
  // Session time, not a duration: the saves fall at 2, 3 and 4, and the good one follows at 5.
  double t = 2.0;
  for (const auto& row : broken) {
    SCOPED_TRACE(row.name);
    // The session has already reached t, so this only reads where she is before the save.
    const float xBefore = run.until(t)["playerPosition"][0].get<float>();
    save(run, row.text);
    t += 1.0;
    auto r = run.until(t);
    EXPECT_NE(reloader.error().find("level10.json"), std::string::npos) << reloader.error();
    EXPECT_NE(reloader.error().find(row.message), std::string::npos) << reloader.error();
    EXPECT_EQ(r["levelError"], reloader.error());
    EXPECT_NE(screenText(run).find(row.message), std::string::npos) << "the error is on screen";
    EXPECT_FLOAT_EQ(finalPointX(run), 60.0f) << "the old level stays";
    EXPECT_EQ(r["gameStatus"], status::play);
    EXPECT_GT(r["playerPosition"][0].get<float>(), xBefore) << "and she runs on";
  }

  save(run, level("", 80.0f));
  auto r = run.until(t + 1.0);
  EXPECT_EQ(reloader.error(), "");
  // The file name is part of the error text, so its absence shows that the message has left the
  // screen.
  EXPECT_EQ(screenText(run).find("level10.json"), std::string::npos);
  EXPECT_FLOAT_EQ(finalPointX(run), 80.0f);
}

// A designer trying pit after pit: every save of a new length builds new
// looks, and the ones of the levels saved over go.
TEST(ScenarioReload, SavesOfNewLengthsDoNotPileUpMeshes) {
  // Only the pit's length varies; its position and the final point stay the same, so any new mesh
  // comes from the length.
  auto withPit = [](float length) {
    return level(R"({"kind": "Pit", "position": [20, 0, 0], "length": )" + std::to_string(length) + "}", 60.0f);
  };
  Session run({withPit(500.0f)}, "0.2 tap 540 600\n");
  installLevelReloader(*run.engine, (run.dir / "levels").string());
  run.until(1.0);
  save(run, withPit(501.5f));
  run.until(2.0);
  // Counted after one reload, so whatever a first rebuild leaves in place is already part of the
  // baseline.
  const std::size_t settled = models::sharedMeshCount();
  for (int i = 1; i <= 12; ++i) {
    // Twelve lengths that differ from each other, from 538.75 up to 948.5, so no save can reuse
    // the pit of an earlier one.
    save(run, withPit(501.5f + 37.25f * static_cast<float>(i)));
    run.until(2.0 + i);
  }
  eng::Object* hole = run.engine->scene().find("Die");
  ASSERT_NE(hole, nullptr);
  // The deadly volume lies a little inside the hole's edges.
  EXPECT_NEAR(hole->getComponent<eng::Collider>()->desc().size.x, 501.5f + 37.25f * 12, 1.5f) << "the last save is live";
  // If each of the twelve saves left even one mesh behind, the count would be 12 over the
  // baseline; 6 leaves room for the live level only.
  EXPECT_LE(models::sharedMeshCount(), settled + 6);
}
