#include "app/run_headless.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/headless/headless_runner.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/content/bootstrap.h"

namespace {

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

}  // namespace

int runHeadless(const Options& o) {
  // Everything the user gave is checked before anything runs or is written.
  std::vector<eng::ScriptEvent> events;
  if (!o.inputFile.empty()) {
    std::string text;
    if (!readFile(o.inputFile, text)) {
      std::fprintf(stderr, "tresses: cannot read input script %s\n", o.inputFile.c_str());
      return 2;
    }
    std::string error;
    auto parsed = eng::parseInputScript(text, error);
    if (!parsed) {
      std::fprintf(stderr, "tresses: input script %s: %s\n", o.inputFile.c_str(), error.c_str());
      return 2;
    }
    events = std::move(*parsed);
  }

  eng::EngineConfig config;
  config.seed = o.seed;
  config.screenWidth = o.screenWidth;
  config.screenHeight = o.screenHeight;
  config.dataDir = eng::resolveDataDir(o.dataDir);
  config.assetDir = TRESSES_ASSET_DIR;

  eng::FileStore store(config.dataDir);
  eng::Engine engine(config, store);
  tresses::GameOptions gameOptions;
  gameOptions.levelsPath = o.levelsPath.empty() ? TRESSES_LEVEL_DIR : o.levelsPath;
  gameOptions.ads = o.ads;
  std::string error;
  if (!tresses::bootstrap(engine, gameOptions, error)) {
    std::fprintf(stderr, "tresses: %s\n", error.c_str());
    return 2;
  }

  eng::HeadlessRunner runner(engine, std::move(events), o.dt);
  runner.runFor(o.seconds);

  if (o.reportPath.empty()) return 0;
  const std::string text = engine.report().dump(2) + "\n";
  if (o.reportPath == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  std::ofstream out(o.reportPath, std::ios::binary);
  if (!(out << text)) {
    std::fprintf(stderr, "tresses: cannot write the report to %s\n", o.reportPath.c_str());
    return 1;
  }
  return 0;
}
