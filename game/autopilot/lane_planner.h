// LanePlanner: where across the track the runner should be, from what lies
// ahead.
//
// The track ahead is cut into slices along x and lanes across it; each cell
// costs what she would meet there (death in a pit, on a deadly volume or on
// a closed colour platform; hair lost to scissors, saws and shrink gates) or
// pays what she would take (growth gates, pickups, coins). Colour gates paint
// her hair, so the search also carries her hair colour from cell to cell, and
// a colour platform opens only for the colour she arrives with. From one slice
// to the next she can move only as far across as a finger can steer her at
// her running speed. The cheapest path is found by dynamic programming; the
// planner returns the lane it passes through a short way ahead.
//
//     LanePlanner planner;
//     const float z = planner.plan(view, forwardSpeed);
#pragma once

#include <array>
#include <vector>

#include "game/autopilot/track_view.h"

namespace pilot {

struct PlanSettings {
  float lookahead = 16.0f;      // how far ahead along x she plans
  float colourLookahead = 80.0f;  // how far ahead she looks for the colour the next platform wants
  float sliceLength = 0.4f;
  float halfRange = 1.2f;       // she strafes at most this far from the middle
  float laneStep = 0.1f;
  float lateralSpeed = 3.0f;    // how fast she is steered across, units a second
  int leadSlices = 1;           // the returned lane lies this many slices ahead
};

class LanePlanner {
 public:
  explicit LanePlanner(PlanSettings settings = {});

  // The world z she should steer for; `forwardSpeed` is her speed along x.
  float plan(const TrackView& view, float forwardSpeed);
  // The part of the track a plan reads (TrackReader::read).
  ReadWindow window() const;
  static constexpr float kDeath = 1000.0f;

 private:
  struct Cell {
    float cost = 0.0f;
    HairColour paint = HairColour::None;  // a gate here paints her hair
    HairColour opensFor = HairColour::None;  // inside a colour platform: only this colour is safe
  };
  struct SliceFooting {
    bool left = false, right = false, flying = false;
    bool coloured = false;  // a gate paints her or a platform opens for one colour somewhere across it
    bool unsupported() const { return !(left && right) && !flying; }  // no ground, no flight: she falls
  };
  void fillCells(const TrackView& view, float forwardSpeed);
  void markPiece(const SeenPiece& p, const RunnerView& r, float speed);
  // What arriving at the far end of the plan in each colour costs: a colour
  // platform past it opens only for one colour.
  void fillHorizon(const TrackView& view);
  float sliceX(const RunnerView& r, int i) const { return r.position.x + static_cast<float>(i) * s_.sliceLength; }
  // The slices [first, last] whose reach along x (her body's length
  // included) meets [x0, x1]; first > last when none do.
  void slicesMeeting(const RunnerView& r, float x0, float x1, int& first, int& last) const;
  // The lanes [first, last] whose body (half width `half` around the lane)
  // meets [z0, z1].
  void lanesMeeting(float z0, float z1, float half, int& first, int& last) const;
  float laneZ(int lane) const { return -s_.halfRange + static_cast<float>(lane) * s_.laneStep; }
  // out[j]: the least of from[k] plus the move from lane j to lane k, over
  // the lanes k within `step` of j.
  void cheapestFrom(const float* from, int step, float* out) const;

  PlanSettings s_;
  int lanes_ = 0;
  int slices_ = 0;
  std::vector<Cell> cells_;           // slices_ x lanes_
  std::vector<float> offCentre_;      // per lane: what standing there costs on plain track
  std::vector<SliceFooting> footing_;  // per slice
  float horizon_[kHairColours] = {};
  unsigned paints_ = 0;  // the colours the gates in the plan paint, one bit each
  std::vector<float> best_;      // slices_ x colours x lanes_: cheapest cost to the end
  std::vector<float> onward_;    // colours x lanes_: from each lane, the cheapest way into the next slice
  std::vector<float> moveCost_;  // by lanes moved across
};

}  // namespace pilot
