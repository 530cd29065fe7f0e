// TrackView: what the autopilot sees of the live level and of the runner,
// read fresh every frame and never written back.
//
// The level is read as a player reads the screen: each piece's volume (where
// it stands and how big it is) and what it is (a gate of some colour, a pit's
// deadly floor, a coin, ...), taken from the trigger volumes of the live
// level; the runner is where her body is, how long her hair is, its colour
// and what she is doing (running, flying, riding, finishing). Moving pieces
// (saws) get a velocity from where they were the frame before.
//
//     readTrack(scene, previous, dt, view);
//     for (const SeenPiece& p : view.pieces) if (p.kind == SeenKind::Die) ...
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Collider;
class Scene;
}  // namespace eng

namespace pilot {

// Hair colours the track reacts to; None before the first painting.
enum class HairColour { None, Blue, Pink, Green, Blonde };
constexpr int kHairColours = 5;

enum class SeenKind { Ground, Die, Fly, Grow, Shrink, Gate, Platform, Plus, Cutter, Coin, SuperCoin, Ring, Box };

struct SeenPiece {
  SeenKind kind = SeenKind::Ground;
  eng::Bounds box;
  HairColour colour = HairColour::None;  // gates and platforms
  eng::vec3 velocity{0.0f};              // cutters that move (saws)
  const void* id = nullptr;              // the volume, to match it from frame to frame
};

enum class RunnerActivity { Waiting, Running, Flying, Chair, Finishing, Done };

struct RunnerView {
  bool present = false;
  eng::vec3 position{0.0f};  // the centre of her body's volume, at her feet
  float halfWidth = 0.3f;   // across the track
  float halfLength = 0.3f;  // along it
  // Where across the track she stands: steering moves her body and what it
  // touches, but she stands (or falls) on the middle line of her run.
  float footingZ = 0.0f;
  float hair = 0.3f;
  HairColour colour = HairColour::None;
  RunnerActivity activity = RunnerActivity::Waiting;
};

struct TrackView {
  RunnerView runner;
  std::vector<SeenPiece> pieces;
  // readTrack's list of the level's volumes, kept so a frame reuses its room.
  std::vector<eng::Collider*> volumes;
};

HairColour colourNamed(const std::string_view name);

// Reads the scene; `previous` (the view of the frame before, may be empty)
// gives moving pieces their velocity over `dt`.
void readTrack(eng::Scene& scene, const TrackView& previous, float dt, TrackView& out);

}  // namespace pilot
