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
constexpr float kGateEdge = 8.0f;      // where a gate may or may not paint her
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

// out[j] becomes the lesser of itself and from[j] + move, eight lanes at a
// time while it can: a fixed count the compiler turns into vector steps.
void takeLesser(float* __restrict out, const float* __restrict from, float move, int count) {
  constexpr int kBlock = 8;
  int j = 0;
  for (; j + kBlock <= count; j += kBlock) {
    for (int k = 0; k < kBlock; ++k) out[j + k] = std::min(out[j + k], from[j + k] + move);
  }
  for (; j < count; ++j) out[j] = std::min(out[j], from[j] + move);
}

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
  for (int j = 0; j < lanes_; ++j) offCentre_.push_back(kOffCentre * std::fabs(laneZ(j)));
  footing_.resize(static_cast<std::size_t>(slices_));
  best_.resize(cells_.size() * kHairColours);
  onward_.resize(static_cast<std::size_t>(kHairColours * lanes_));
  moveCost_.resize(static_cast<std::size_t>(lanes_));
}

ReadWindow LanePlanner::window() const {
  ReadWindow w;
  // Behind her: a flight zone she has left still carries her on for a while.
  w.behind = 20.0f;
  w.ahead = s_.lookahead + s_.sliceLength + 1.0f;
  w.colourAhead = s_.colourLookahead;
  return w;
}

void LanePlanner::slicesMeeting(const RunnerView& r, float x0, float x1, int& first, int& last) const {
  // Slice i reaches [xm - reach, xm + reach] around xm = sliceX(i).
  const float reach = 0.5f * s_.sliceLength + r.halfLength;
  first = std::max(0, static_cast<int>(std::floor((x0 - reach - r.position.x) / s_.sliceLength)));
  last = std::min(slices_ - 1, static_cast<int>(std::ceil((x1 + reach - r.position.x) / s_.sliceLength)));
  // The estimate may be a slice wide at either end: the exact test decides.
  while (first <= last && sliceX(r, first) + reach < x0) ++first;
  while (last >= first && sliceX(r, last) - reach > x1) --last;
}

void LanePlanner::lanesMeeting(float z0, float z1, float half, int& first, int& last) const {
  first = std::max(0, static_cast<int>(std::floor((z0 - half + s_.halfRange) / s_.laneStep)));
  last = std::min(lanes_ - 1, static_cast<int>(std::ceil((z1 + half + s_.halfRange) / s_.laneStep)));
  while (first <= last && laneZ(first) + half < z0) ++first;
  while (last >= first && laneZ(last) - half > z1) --last;
}

void LanePlanner::markPiece(const SeenPiece& p, const RunnerView& r, float speed) {
  const eng::Bounds& b = p.box;
  auto cell = [&](int i, int j) -> Cell& { return cells_[static_cast<std::size_t>(i * lanes_ + j)]; };
  // Where along the track the piece's own extent (not her body's) holds the slice's middle.
  auto middles = [&](float x0, float x1, int& first, int& last) {
    first = std::max(0, static_cast<int>(std::ceil((x0 - r.position.x) / s_.sliceLength)) - 1);
    last = std::min(slices_ - 1, static_cast<int>(std::floor((x1 - r.position.x) / s_.sliceLength)) + 1);
    while (first <= last && sliceX(r, first) < x0) ++first;
    while (last >= first && sliceX(r, last) > x1) --last;
  };
  int i0 = 0, i1 = -1, j0 = 0, j1 = -1;
  switch (p.kind) {
    case SeenKind::Ground: {
      // She stands on the middle line of her run whatever her lane, so the
      // ground there holds her in every lane or in none.
      if (b.min.y > r.position.y + 0.6f) return;
      const bool left = b.min.z <= r.footingZ - kFooting && b.max.z >= r.footingZ - kFooting;
      const bool right = b.min.z <= r.footingZ + kFooting && b.max.z >= r.footingZ + kFooting;
      if (!left && !right) return;
      middles(b.min.x, b.max.x, i0, i1);
      for (int i = i0; i <= i1; ++i) {
        footing_[static_cast<std::size_t>(i)].left |= left;
        footing_[static_cast<std::size_t>(i)].right |= right;
      }
      return;
    }
    case SeenKind::Fly: {
      // After a flight she comes down while running on: the higher she is,
      // the further past the flight zone she lands.
      const float height = std::max(0.0f, r.position.y);
      const float flightTail = 1.5f + speed * std::sqrt(2.0f * height / kGravity);
      middles(b.min.x, b.max.x + flightTail, i0, i1);
      for (int i = i0; i <= i1; ++i) footing_[static_cast<std::size_t>(i)].flying = true;
      return;
    }
    case SeenKind::Platform:
      middles(b.min.x, b.max.x, i0, i1);
      for (int i = i0; i <= i1; ++i) {
        for (int j = 0; j < lanes_; ++j) cell(i, j).opensFor = p.colour;
        footing_[static_cast<std::size_t>(i)].coloured = true;
      }
      return;
    case SeenKind::Cutter: {
      slicesMeeting(r, b.min.x, b.max.x, i0, i1);
      const float half = 0.5f * (b.max.z - b.min.z);
      const float scale = r.hair > 0.15f ? 1.0f : 0.3f;
      for (int i = i0; i <= i1; ++i) {
        float centre = b.center().z;
        if (p.velocity.z != 0.0f) {
          const float arrival = (sliceX(r, i) - r.position.x) / speed;
          centre = bounce(centre + p.velocity.z * arrival, kSawRail);
        }
        lanesMeeting(centre - half, centre + half, r.halfWidth + kHazardMargin, j0, j1);
        for (int j = j0; j <= j1; ++j) cell(i, j).cost += kCutter * scale;
      }
      return;
    }
    default:
      break;
  }
  if (p.kind == SeenKind::Die) {
    const float bandLow = r.position.y - 0.3f;
    const float bandHigh = r.position.y + 1.4f;
    if (b.min.y > bandHigh || b.max.y < bandLow) return;
  }
  slicesMeeting(r, b.min.x, b.max.x, i0, i1);
  if (p.kind == SeenKind::Gate) {
    // A gate paints her when she is well into it; where she would only
    // brush it, she may come out either colour: keep off its edge.
    int s0 = 0, s1 = -1;
    lanesMeeting(b.min.z, b.max.z, r.halfWidth + kHazardMargin, j0, j1);
    lanesMeeting(b.min.z, b.max.z, r.halfWidth - kPickupMargin, s0, s1);
    for (int i = i0; i <= i1; ++i) {
      for (int j = j0; j <= j1; ++j) {
        Cell& c = cell(i, j);
        if (j >= s0 && j <= s1) {
          c.paint = p.colour;
          paints_ |= 1u << static_cast<unsigned>(p.colour);
          footing_[static_cast<std::size_t>(i)].coloured = true;
        } else {
          c.cost += kGateEdge;
        }
      }
    }
    return;
  }
  // Hazards count when her body (with room to spare) touches them; pickups
  // only when she reaches well into them.
  const bool pickup = p.kind != SeenKind::Die && p.kind != SeenKind::Shrink;
  const float half = pickup ? r.halfWidth - kPickupMargin : r.halfWidth + kHazardMargin;
  lanesMeeting(b.min.z, b.max.z, half, j0, j1);
  const float cost = p.kind == SeenKind::Die ? kDeath : p.kind == SeenKind::Shrink ? kShrink : costOf(p.kind);
  for (int i = i0; i <= i1; ++i) {
    for (int j = j0; j <= j1; ++j) cell(i, j).cost += cost;
  }
}

void LanePlanner::fillCells(const TrackView& view, float speed) {
  const RunnerView& r = view.runner;
  std::fill(footing_.begin(), footing_.end(), SliceFooting{});
  paints_ = 0;
  for (int i = 0; i < slices_; ++i) {
    for (int j = 0; j < lanes_; ++j) cells_[static_cast<std::size_t>(i * lanes_ + j)] = {offCentre_[static_cast<std::size_t>(j)]};
  }
  for (const SeenPiece& p : view.pieces) markPiece(p, r, speed);
  fillHorizon(view);
}

void LanePlanner::fillHorizon(const TrackView& view) {
  std::fill(std::begin(horizon_), std::end(horizon_), 0.0f);
  const float end = sliceX(view.runner, slices_ - 1);
  // The first colour platform past the plan, and whether a gate of its
  // colour still stands before it.
  const SeenPiece* platform = nullptr;
  auto consider = [&](const SeenPiece& p) {
    if (p.kind == SeenKind::Platform && p.box.min.x > end && (!platform || p.box.min.x < platform->box.min.x)) {
      platform = &p;
    }
  };
  for (const SeenPiece& p : view.pieces) consider(p);
  for (const SeenPiece& p : view.colourAhead) consider(p);
  if (!platform) return;
  auto gateBefore = [&](const std::vector<SeenPiece>& list) {
    return std::any_of(list.begin(), list.end(), [&](const SeenPiece& p) {
      return p.kind == SeenKind::Gate && p.colour == platform->colour && p.box.max.x > end &&
             p.box.min.x < platform->box.min.x;
    });
  };
  if (gateBefore(view.pieces) || gateBefore(view.colourAhead)) return;
  for (int c = 0; c < kHairColours; ++c) {
    if (static_cast<HairColour>(c) != platform->colour) horizon_[c] = kDeath;
  }
}

float LanePlanner::plan(const TrackView& view, float forwardSpeed) {
  const float speed = std::max(forwardSpeed, 1.5f);
  fillCells(view, speed);
  const float reach = s_.lateralSpeed * s_.sliceLength / speed + 1e-4f;
  // Rounded, not cut: a cut would halve what she can cross at some speeds.
  const int step = std::max(1, static_cast<int>(std::lround(reach / s_.laneStep)));
  for (int d = 0; d <= std::min(step, lanes_ - 1); ++d) {
    moveCost_[static_cast<std::size_t>(d)] = kMovePerUnit * s_.laneStep * static_cast<float>(d);
  }
  auto row = [&](int i, int c) { return best_.data() + static_cast<std::size_t>((i * kHairColours + c) * lanes_); };

  // Only the colours she can wear here need a plan: hers and the gates'.
  const unsigned colours = paints_ | (1u << static_cast<unsigned>(view.runner.colour));
  // Backward: the cheapest cost from each cell and colour to the end. The
  // first slice's costs are never needed, only the way out of her cell.
  for (int i = slices_ - 1; i >= 1; --i) {
    const bool last = i + 1 == slices_;
    if (!last) {
      // From each lane of the next slice, the cheapest way on from there.
      for (int c = 0; c < kHairColours; ++c) {
        if (colours & (1u << c)) cheapestFrom(row(i + 1, c), step, onward_.data() + c * lanes_);
      }
    }
    const Cell* cells = cells_.data() + static_cast<std::size_t>(i * lanes_);
    // Nothing across the slice paints her, opens for a colour or lets her
    // fall: each cell costs only its own, in every colour.
    const SliceFooting& footing = footing_[static_cast<std::size_t>(i)];
    const bool unsupported = footing.unsupported();
    const bool plain = !footing.coloured && !unsupported;
    for (int c = 0; c < kHairColours; ++c) {
      if (!(colours & (1u << c))) continue;
      float* out = row(i, c);
      const float* onward = onward_.data() + static_cast<std::size_t>(c * lanes_);
      if (plain) {
        for (int j = 0; j < lanes_; ++j) out[j] = cells[j].cost + (last ? horizon_[c] : onward[j]);
        continue;
      }
      const HairColour colour = static_cast<HairColour>(c);
      for (int j = 0; j < lanes_; ++j) {
        const Cell& cell = cells[j];
        float here = cell.cost;
        const bool opens = cell.opensFor != HairColour::None && cell.opensFor == colour;
        if (cell.opensFor != HairColour::None && !opens) here += kDeath;
        if (unsupported && !opens) here += kDeath;
        const int after = cell.paint == HairColour::None ? c : static_cast<int>(cell.paint);
        out[j] = here + (last ? horizon_[after] : onward_[static_cast<std::size_t>(after * lanes_ + j)]);
      }
    }
  }

  // Forward from where she is: follow the best path a short way, into the
  // cheapest lane of the next slice each time (of equal ones, the first).
  const float z = std::clamp(view.runner.position.z, -s_.halfRange, s_.halfRange);
  int lane = static_cast<int>(std::lround((z + s_.halfRange) / s_.laneStep));
  int colour = static_cast<int>(view.runner.colour);
  for (int i = 0; i < std::min(s_.leadSlices, slices_ - 1); ++i) {
    const Cell& cell = cells_[static_cast<std::size_t>(i * lanes_ + lane)];
    if (cell.paint != HairColour::None) colour = static_cast<int>(cell.paint);
    const float* next = row(i + 1, colour);
    const int k0 = std::max(0, lane - step), k1 = std::min(lanes_ - 1, lane + step);
    float bestNext = std::numeric_limits<float>::max();
    int bestLane = lane;
    for (int k = k0; k <= k1; ++k) {
      const float v = next[k] + moveCost_[static_cast<std::size_t>(std::abs(k - lane))];
      if (v < bestNext) {
        bestNext = v;
        bestLane = k;
      }
    }
    lane = bestLane;
  }
  return laneZ(lane);
}

// Offset by offset over whole rows, in vector steps: the least of the same
// sums is the same in any order.
void LanePlanner::cheapestFrom(const float* from, int step, float* out) const {
  std::copy(from, from + lanes_, out);  // staying in lane costs nothing to move
  for (int d = 1; d <= std::min(step, lanes_ - 1); ++d) {
    const float move = moveCost_[static_cast<std::size_t>(d)];
    takeLesser(out, from + d, move, lanes_ - d);  // moving toward higher lanes
    takeLesser(out + d, from, move, lanes_ - d);  // and toward lower ones
  }
}

}  // namespace pilot
