// TrackView: what the autopilot sees of the live level and of the runner,
// never written back.
//
// The level is read as a player reads the screen: each piece's volume (where
// it stands and how big it is) and what it is (a gate of some colour, a pit's
// deadly floor, a coin, ...), taken from the trigger volumes of the live
// level; the runner is where her body is, how long her hair is, its colour
// and what she is doing (running, flying, riding, finishing).
//
// TrackReader walks the level's volumes once, when a level is built (and a
// piece's when it joins the level), into a compact list ordered along the
// track. Each frame it looks again only at the volumes near her, so a frame
// costs what lies around her, not what the level holds: a volume taken or
// switched off drops out, and one that moves (a saw) gets its velocity from
// where it was the frame before. Beyond that window it also lists the colour
// gates and platforms far ahead, which decide long before a platform which
// colour she must wear.
//
//     TrackReader reader;
//     reader.read(scene, dt, {.behind = 20, .ahead = 17, .colourAhead = 80}, view);
//     for (const SeenPiece& p : view.pieces) if (p.kind == SeenKind::Die) ...
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Collider;
class Object;
class Scene;
}  // namespace eng
class levelManager;
class player;

namespace pilot {

// Hair colours the track reacts to; None before the first painting.
enum class HairColour : std::uint8_t { None, Blue, Pink, Green, Blonde };
constexpr int kHairColours = 5;

enum class SeenKind { Ground, Die, Fly, Grow, Shrink, Gate, Platform, Plus, Cutter, Coin, SuperCoin, Ring, Box };

struct SeenPiece {
  SeenKind kind = SeenKind::Ground;
  eng::Bounds box;
  HairColour colour = HairColour::None;  // gates and platforms
  eng::vec3 velocity{0.0f};              // cutters that move (saws)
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
  bool levelShown = false;           // a level is built and has pieces
  std::vector<SeenPiece> pieces;     // the pieces in the window around her
  std::vector<SeenPiece> colourAhead;  // gates and platforms past the window, nearest first
};

// How much of the track around her a frame reads, along x from her.
struct ReadWindow {
  float behind = 20.0f;
  float ahead = 17.0f;
  float colourAhead = 80.0f;  // gates and platforms up to here go to colourAhead
};

HairColour colourNamed(const std::string_view name);

class TrackReader {
 public:
  void read(eng::Scene& scene, float dt, const ReadWindow& window, TrackView& out);

 private:
  struct Volume {
    eng::Ref<eng::Collider> collider;
    SeenKind kind;
    HairColour colour;
    eng::Bounds box;         // as last seen
    eng::mat4 placed;        // the collider's world matrix then: the same matrix, the same box
    std::uint64_t seenFrame;  // the read that last refreshed box
    std::uint64_t piece;      // the piece (the level's child) it belongs to
  };
  void readRunner(eng::Scene& scene, RunnerView& out);
  void readLevel(const eng::Object& level);
  void readChangedPieces(const eng::Object& level);
  void addPiece(const eng::Object& piece, const eng::Object& level);
  static void listPieces(const eng::Object& level, std::vector<std::uint64_t>& out);
  void sortVolumes();
  bool refresh(Volume& v, float dt, SeenPiece& seen);

  eng::Ref<player> runner_;
  eng::Ref<eng::Collider> body_;
  eng::Ref<levelManager> manager_;
  eng::Ref<eng::Object> level_;
  std::uint64_t hierarchy_ = 0;
  std::uint64_t frame_ = 0;
  float reach_ = 0.0f;             // the longest volume along x: how far back a window must look
  std::vector<Volume> volumes_;    // ordered by box.min.x
  std::vector<Volume> longVolumes_;
  std::vector<eng::Collider*> scratch_;
  std::vector<std::uint64_t> pieces_;  // the level's children, in order, as last read
  std::vector<std::uint64_t> piecesNow_, sortedBefore_;
};

}  // namespace pilot
