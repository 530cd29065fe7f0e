// Level files for benchmarks: the shipped ones, and a shipped level
// stretched to many times its length, to show what grows with a level.
//
// A stretched level repeats the course (every piece before the finish line)
// `times` over, each copy one course length further along, and moves the
// finish (the line, the final point, the tower, its sectors and meter, and
// whatever lies past the line) to the end of the last copy. It is written to
// the temporary folder and its path returned.
//
//     for (const std::string& file : benchlevels::shipped()) ...
//     const std::string longLevel = benchlevels::stretched(benchlevels::shipped()[0], 100);
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace benchlevels {

// The shipped level files, in the order the game plays them.
inline std::vector<std::string> shipped() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TRESSES_SOURCE_DIR) + "/levels")) {
    if (entry.path().extension() == ".json") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// "01_first_steps" for ".../levels/01_first_steps.json".
inline std::string stem(const std::string& file) { return std::filesystem::path(file).stem().string(); }

inline std::string stretched(const std::string& file, int times) {
  std::ifstream in(file);
  const nlohmann::json level = nlohmann::json::parse(in);
  const nlohmann::json& pieces = level.at("pieces");
  float line = 0.0f;
  for (const auto& p : pieces) {
    if (p.at("kind") == "FinishStart") line = p.at("position")[0].get<float>();
  }
  if (line <= 0.0f) throw std::runtime_error(file + ": no finish line to stretch the course to");
  auto finishPart = [line](const nlohmann::json& p) {
    static const std::vector<std::string> finish = {"FinishStart", "FinalPoint", "FinishTower", "FinishSector",
                                                    "FinishMeter"};
    return std::find(finish.begin(), finish.end(), p.at("kind").get<std::string>()) != finish.end() ||
           p.at("position")[0].get<float>() >= line;
  };
  auto shifted = [](nlohmann::json p, float dx) {
    p["position"][0] = p["position"][0].get<float>() + dx;
    return p;
  };
  nlohmann::json out = {{"name", level.value("name", "") + " x" + std::to_string(times)},
                        {"pieces", nlohmann::json::array()}};
  for (int copy = 0; copy < times; ++copy) {
    for (const auto& p : pieces) {
      if (!finishPart(p)) out["pieces"].push_back(shifted(p, line * static_cast<float>(copy)));
    }
  }
  for (const auto& p : pieces) {
    if (finishPart(p)) out["pieces"].push_back(shifted(p, line * static_cast<float>(times - 1)));
  }
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tresses_bench_" + stem(file) + "_x" + std::to_string(times) + ".json");
  std::ofstream(path) << out.dump(1);
  return path.string();
}

}  // namespace benchlevels
