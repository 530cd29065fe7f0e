#include "game/autopilot/lane_planner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pilot {
namespace {

// What one slice of a piece costs (negative: pays). Spread over the slices a
// piece covers, so a long gate counts for its length.
constexpr float kShrink = 12.0f;
constexpr float kCutter = 45.0f;
constexpr float kGrow = -6.0f;
constexpr float kPlus = -15.0f;
constexpr float kCoin = -5.0f;
constexpr float kSuperCoin = -20.0f;
constexpr float kRing = -2.0f;
constexpr float kBox = -3.0f;
constexpr float kMovePerUnit = 1.0f;   // steering for nothing is not free
constexpr float kOffCentre = 0.05f;    // ties go to the middle
constexpr float kFooting = 0.15f;      // she needs ground this far to each side of where she stands
constexpr float kHazardMargin = 0.15f;  // keeps clear of what cuts or kills by this much more
constexpr float kPickupMargin = 0.05f;  // counts on a pickup only when she reaches this far into it
constexpr float kSawRail = 1.35f;      // a saw's blade slides this far to each side of the middle
constexpr float kGravity = 9.81f;

// Folds a position moving along a rail back between its ends, as a saw bounces.
float bounce(float z, float half) {
  const float span = 4.0f * half;
  float u = std::fmod(z + half, span);
  if (u < 0.0f) u += span;
  return u <= 2.0f * half ? u - half : 3.0f * half - u;
}

bool spans(const eng::Bounds& b, float x0, float x1) { return b.min.x <= x1 && b.max.x >= x0; }

float costOf(SeenKind kind) {
  switch (kind) {
    case SeenKind::Cutter: return kCutter;
    case SeenKind::Grow: return kGrow;
    case SeenKind::Plus: return kPlus;
    case SeenKind::Coin: return kCoin;
    case SeenKind::SuperCoin: return kSuperCoin;
    case SeenKind::Ring: return kRing;
    case SeenKind::Box: return kBox;
    default: return 0.0f;
  }
}

}  // namespace

LanePlanner::LanePlanner(PlanSettings settings) : s_(settings) {
  lanes_ = static_cast<int>(std::lround(2.0f * s_.halfRange / s_.laneStep)) + 1;
  slices_ = static_cast<int>(std::ceil(s_.lookahead / s_.sliceLength));
  cells_.resize(static_cast<std::size_t>(slices_ * lanes_));
  best_.resize(cells_.size() * kHairColours);
  next_.resize(best_.size());
}

void LanePlanner::fillCells(const TrackView& view, float speed) {
  const RunnerView& r = view.runner;
  std::fill(cells_.begin(), cells_.end(), Cell{});
  // After a flight she comes down while running on: the higher she is, the
  // further past the flight zone she lands.
  const float height = std::max(0.0f, r.position.y);
  const float flightTail = 1.5f + speed * std::sqrt(2.0f * height / kGravity);
  const float bandLow = r.position.y - 0.3f;
  const float bandHigh = r.position.y + 1.4f;

  for (int i = 0; i < slices_; ++i) {
    // Slice 0 is where she is now; her body reaches halfLength to each side.
    const float xm = r.position.x + static_cast<float>(i) * s_.sliceLength;
    const float x0 = xm - 0.5f * s_.sliceLength - r.halfLength;
    const float x1 = xm + 0.5f * s_.sliceLength + r.halfLength;
    const float arrival = (xm - r.position.x) / speed;
    // She stands on the middle line of her run whatever her lane, so the
    // ground there holds her in every lane or in none.
    bool footLeft = false;
    bool footRight = false;
    bool flying = false;
    for (const SeenPiece& p : view.pieces) {
      const eng::Bounds& b = p.box;
      if (p.kind == SeenKind::Ground && b.min.x <= xm && b.max.x >= xm && b.min.y <= r.position.y + 0.6f) {
        footLeft = footLeft || (b.min.z <= r.footingZ - kFooting && b.max.z >= r.footingZ - kFooting);
        footRight = footRight || (b.min.z <= r.footingZ + kFooting && b.max.z >= r.footingZ + kFooting);
      }
      if (p.kind == SeenKind::Fly && b.min.x <= xm && b.max.x + flightTail >= xm) flying = true;
    }
    const bool unsupported = !(footLeft && footRight) && !flying;

    for (int j = 0; j < lanes_; ++j) {
      const float z = laneZ(j);
      const float z0 = z - r.halfWidth - kHazardMargin;  // her body, with room to spare
      const float z1 = z + r.halfWidth + kHazardMargin;
      const float p0 = z - r.halfWidth + kPickupMargin;  // her body, well into a pickup
      const float p1 = z + r.halfWidth - kPickupMargin;
      Cell& cell = cells_[static_cast<std::size_t>(i * lanes_ + j)];
      cell.cost = kOffCentre * std::fabs(z);
      cell.unsupported = unsupported;
      for (const SeenPiece& p : view.pieces) {
        const eng::Bounds& b = p.box;
        switch (p.kind) {
          case SeenKind::Ground:
          case SeenKind::Fly:
            break;
          case SeenKind::Platform:
            if (b.min.x <= xm && b.max.x >= xm) cell.opensFor = p.colour;
            break;
          case SeenKind::Gate:
            if (spans(b, x0, x1) && b.min.z <= z1 && b.max.z >= z0) cell.paint = p.colour;  // sure to paint or not
            break;
          case SeenKind::Die:
            if (spans(b, x0, x1) && b.min.z <= z1 && b.max.z >= z0 && b.min.y <= bandHigh && b.max.y >= bandLow) {
              cell.cost += kDeath;
            }
            break;
          case SeenKind::Cutter: {
            if (!spans(b, x0, x1)) break;
            const float half = 0.5f * (b.max.z - b.min.z);
            float centre = b.center().z;
            if (p.velocity.z != 0.0f) centre = bounce(centre + p.velocity.z * arrival, kSawRail);
            if (centre - half <= z1 && centre + half >= z0) cell.cost += kCutter * (r.hair > 0.15f ? 1.0f : 0.3f);
            break;
          }
          case SeenKind::Shrink:
            if (spans(b, x0, x1) && b.min.z <= z1 && b.max.z >= z0) cell.cost += kShrink;
            break;
          default:
            if (spans(b, x0, x1) && b.min.z <= p1 && b.max.z >= p0) cell.cost += costOf(p.kind);
            break;
        }
      }
    }
  }
}

float LanePlanner::plan(const TrackView& view, float forwardSpeed) {
  const float speed = std::max(forwardSpeed, 1.5f);
  fillCells(view, speed);
  const float reach = s_.lateralSpeed * s_.sliceLength / speed + 1e-4f;
  const int step = std::max(1, static_cast<int>(reach / s_.laneStep));
  auto at = [&](int i, int j, int c) { return static_cast<std::size_t>((i * lanes_ + j) * kHairColours + c); };

  // Backward: the cheapest cost from each cell and colour to the end.
  for (int i = slices_ - 1; i >= 0; --i) {
    for (int j = 0; j < lanes_; ++j) {
      const Cell& cell = cells_[static_cast<std::size_t>(i * lanes_ + j)];
      for (int c = 0; c < kHairColours; ++c) {
        const HairColour colour = static_cast<HairColour>(c);
        float here = cell.cost;
        const bool opens = cell.opensFor != HairColour::None && cell.opensFor == colour;
        if (cell.opensFor != HairColour::None && !opens) here += kDeath;
        if (cell.unsupported && !opens) here += kDeath;
        const int after = cell.paint == HairColour::None ? c : static_cast<int>(cell.paint);
        float bestNext = 0.0f;
        int bestLane = j;
        if (i + 1 < slices_) {
          bestNext = std::numeric_limits<float>::max();
          for (int k = std::max(0, j - step); k <= std::min(lanes_ - 1, j + step); ++k) {
            const float v = best_[at(i + 1, k, after)] + kMovePerUnit * std::fabs(laneZ(k) - laneZ(j));
            if (v < bestNext) {
              bestNext = v;
              bestLane = k;
            }
          }
        }
        best_[at(i, j, c)] = here + bestNext;
        next_[at(i, j, c)] = bestLane;
      }
    }
  }

  // Forward from where she is: follow the best path a short way.
  const float z = std::clamp(view.runner.position.z, -s_.halfRange, s_.halfRange);
  int lane = static_cast<int>(std::lround((z + s_.halfRange) / s_.laneStep));
  int colour = static_cast<int>(view.runner.colour);
  lastCost_ = best_[at(0, lane, colour)];
  for (int i = 0; i < std::min(s_.leadSlices, slices_ - 1); ++i) {
    const Cell& cell = cells_[static_cast<std::size_t>(i * lanes_ + lane)];
    const int nextLane = next_[at(i, lane, colour)];
    if (cell.paint != HairColour::None) colour = static_cast<int>(cell.paint);
    lane = nextLane;
  }
  return laneZ(lane);
}

}  // namespace pilot
