// Level loader: level files (JSON) to validated level data and prefabs.
//
// A level file is {"name": "...", "pieces": [ {"kind": "Ground", "position":
// [x, y, z], ...fields}, ... ]}; docs/levels.md lists every kind and field.
// Loading checks everything before anything is built: valid JSON, known
// keys, known kinds and fields, types and ranges, and that the level has
// exactly one "FinalPoint" (at x > 0), one "FinishTower" and at least one
// "FinishStart". Errors name the file, the piece (its index in "pieces" and
// its kind) and the field, e.g.
//     levels/02.json: pieces[4] (Inc): field 'width': wants a number, got "wide"
// A prefab made from level data builds the level's objects afresh each time
// it is instantiated, under one root object named "Level".
//
//     std::vector<LevelData> levels;
//     if (!loadLevels("levels", registry, levels, error)) { print error; exit 2; }
//     lvl.levels.push_back(levelPrefab(levels[0]));
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"
#include "game/content/levels/piece_registry.h"

struct LevelPiece {
  PieceData data;
  PieceBuilder build;
};

struct LevelData {
  std::string file;  // as given, for messages
  std::string name;
  std::vector<LevelPiece> pieces;
};

// Parses and checks one level's text; `file` only names it in errors.
std::optional<LevelData> parseLevel(std::string_view text, const std::string& file, const PieceRegistry& registry,
                                    std::string& error);

// The level files `path` names: itself, or the *.json files of that folder
// in name order; empty (with `error`) when there are none.
std::vector<std::string> levelFiles(const std::string& path, std::string& error);

// `path` is a level file, or a folder whose *.json files are taken in name
// order. Appends nothing and returns false (with `error`) when any file is bad.
bool loadLevels(const std::string& path, const PieceRegistry& registry, std::vector<LevelData>& out,
                std::string& error);

// A prefab that builds `level` under the parent it is instantiated into.
eng::Prefab levelPrefab(LevelData level);
