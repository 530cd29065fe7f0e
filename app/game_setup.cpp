/*
 * Turns parsed options into the objects and settings a native run starts from.
 */
#include "app/game_setup.h"


NativeGame makeNativeGame(const Options& o, int screenWidth, int screenHeight) {
  eng::EngineConfig config;
  config.seed = o.seed;
  config.screenWidth = screenWidth;
  config.screenHeight = screenHeight;
  config.dataDir = eng::resolveDataDir(o.dataDir);
  config.assetDir = TRESSES_ASSET_DIR;
  NativeGame game;
  // The engine is given a reference to this store. Both live on the heap, so returning or moving
  // NativeGame leaves that reference valid.
  game.store = std::make_unique<eng::FileStore>(config.dataDir);
  game.engine = std::make_unique<eng::Engine>(config, *game.store);
  game.engine->scene().screen().safeInsets = o.safeArea;
  return game;
}

void attachAudio(NativeGame& game, std::unique_ptr<eng::Audio> audio) {
  game.audio = std::move(audio);
  // The scene gets a plain pointer while game keeps ownership, so the audio must stay in place as
  // long as the scene uses it.
  game.engine->scene().setSystem<eng::Audio>(game.audio.get());
}

tresses::GameSetup gameSetupFrom(const Options& o) {
  tresses::GameSetup setup;
  tresses::GameOptions& g = setup.game;
  g.levelsPath = o.levelsPath.empty() ? TRESSES_LEVEL_DIR : o.levelsPath;
  g.ads = o.ads;
  g.race = o.race;
  g.settingsOptions.consent = o.consent;
  g.settingsOptions.showFps = o.showFps;
  // Without --date the setup keeps its own default for the day.
  if (o.date) g.today = *o.date;
  // Generated levels follow the game's own set only; a set given with --levels loops.
  setup.generatedLevels = o.levelsPath.empty();
  setup.autopilot = o.autopilot;
  setup.watch = o.watch;
  return setup;
}

std::string fontPath() { return TRESSES_FONT_FILE; }
