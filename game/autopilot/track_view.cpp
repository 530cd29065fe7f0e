#include "game/autopilot/track_view.h"

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/core/global.h"
#include "game/core/levelManager.h"
#include "game/core/names.h"
#include "game/player/player.h"

namespace pilot {
namespace {

struct TagKind {
  std::string_view tag;
  SeenKind kind;
  HairColour colour;
};

// Tags must match in full, and the first matching row wins. A tag without a row falls through to
// the tests by piece name in classify.
constexpr TagKind kTags[] = {
    {tag::Ground, SeenKind::Ground, HairColour::None},     {tag::Die, SeenKind::Die, HairColour::None},
    {tag::Fly, SeenKind::Fly, HairColour::None},           {tag::Inc, SeenKind::Grow, HairColour::None},
    {tag::Dec, SeenKind::Shrink, HairColour::None},        {tag::Plus, SeenKind::Plus, HairColour::None},
    {tag::Scissors, SeenKind::Cutter, HairColour::None},   {tag::AccessoriesBox, SeenKind::Box, HairColour::None},
    {tag::IncBlue, SeenKind::Gate, HairColour::Blue},      {tag::IncPink, SeenKind::Gate, HairColour::Pink},
    {tag::IncGreen, SeenKind::Gate, HairColour::Green},    {"PlatformBlue", SeenKind::Platform, HairColour::Blue},
    {"PlatformPink", SeenKind::Platform, HairColour::Pink}, {"PlatformGreen", SeenKind::Platform, HairColour::Green},
    {"PlatformBlonde", SeenKind::Platform, HairColour::Blonde},
};

// A volume may move this far along the track between two reads of the level
// and still be found in its window (saws slide across, not along).
constexpr float kDrift = 2.0f;
// Volumes longer than this (long runs of ground) are few: they are looked at
// every frame instead of stretching every window back by their length.
constexpr float kLong = 30.0f;

// The piece a volume belongs to: its ancestor directly under the level root.
const eng::Object* pieceOf(const eng::Object& volume, const eng::Object& level) {
  // A volume directly under the level is its own piece. For one outside the level the climb ends
  // at its topmost ancestor.
  const eng::Object* o = &volume;
  while (o->parentObject() && o->parentObject() != &level) o = o->parentObject();
  return o;
}

bool classify(const eng::Collider& c, const eng::Bounds& box, const eng::Object& level, SeenKind& kind,
              HairColour& colour) {
  const eng::Object& o = c.object();
  const eng::Object& piece = *pieceOf(o, level);
  colour = HairColour::None;
  if (!c.isTrigger()) {
    // The blades of a pair of scissors swing out past its volume and push
    // her into it: keep clear of them too.
    if (piece.compareTag(tag::Scissors)) {
      kind = SeenKind::Cutter;
      return true;
    }
    return false;
  }
  for (const TagKind& t : kTags) {
    if (o.tag() == t.tag) {
      kind = t.kind;
      colour = t.colour;
      return true;
    }
  }
  // Untagged pickups are known by their look, which is their piece's kind.
  const std::string& name = piece.name();
  if (name == "Coin") {
    kind = box.size().x > 1.1f ? SeenKind::SuperCoin : SeenKind::Coin;
    return true;
  }
  if (name == "Ring") {
    kind = SeenKind::Ring;
    return true;
  }
  return false;
}

RunnerActivity activityOf(const player& p) {
  const std::string& s = p.playerState.str();
  if (s == state::walk) return global::gameStatus() == status::play ? RunnerActivity::Running : RunnerActivity::Finishing;
  if (s == state::twist) return RunnerActivity::Flying;
  if (s == state::chairprepare || s == state::chair || s == state::chairride || s == state::chairdrop) {
    return RunnerActivity::Chair;
  }
  if (s == state::tower || s == state::finish) return RunnerActivity::Finishing;
  if (s == state::win || s == state::die) return RunnerActivity::Done;
  return RunnerActivity::Waiting;
}

bool overlapsX(const eng::Bounds& b, float x0, float x1) { return b.min.x <= x1 && b.max.x >= x0; }

// Who an object is, for as long as it lives (its reference slot).
std::uint64_t keyOf(const eng::Object& o) { return (std::uint64_t{o.refIndex()} << 32) | o.refGeneration(); }

}  // namespace

HairColour colourNamed(std::string_view name) {
  if (name == colour::blue) return HairColour::Blue;
  if (name == colour::pink) return HairColour::Pink;
  if (name == colour::green) return HairColour::Green;
  if (name == colour::blonde) return HairColour::Blonde;
  return HairColour::None;
}

void TrackReader::readRunner(eng::Scene& scene, RunnerView& out) {
  out = {};
  if (!runner_.get() || !body_.get()) {
    eng::Object* pivot = scene.find(objectName::PlayerPivot);
    eng::Object* body = pivot ? pivot->find("PlayerRoad/PlayerStrafePivot/PlayerTrigger") : nullptr;
    runner_ = pivot ? pivot->getComponent<player>() : nullptr;
    body_ = body ? body->getComponent<eng::Collider>() : nullptr;
  }
  const player* p = runner_.get();
  const eng::Collider* volume = body_.get();
  if (!p || !volume || !p->object().activeInHierarchy() || !volume->object().activeInHierarchy()) return;
  const eng::Bounds b = volume->bounds();
  out.present = true;
  out.position = {b.center().x, b.min.y, b.center().z};
  out.halfWidth = b.size().z * 0.5f;
  out.halfLength = b.size().x * 0.5f;
  out.footingZ = p->transform().position().z;
  out.hair = p->hairScale;
  out.colour = colourNamed(p->hairColor);
  out.activity = activityOf(*p);
}

void TrackReader::addPiece(const eng::Object& piece, const eng::Object& level) {
  scratch_.clear();
  // Switched-off volumes too: they count from the frame they are switched on.
  piece.getComponentsInChildren(scratch_, /*includeInactive=*/true);
  for (eng::Collider* c : scratch_) {
    Volume v{c, SeenKind::Ground, HairColour::None, c->bounds(), c->transform().localToWorldMatrix(), 0, keyOf(piece)};
    if (!classify(*c, v.box, level, v.kind, v.colour)) continue;
    const float length = v.box.max.x - v.box.min.x;
    if (length > kLong) {
      longVolumes_.push_back(v);
      continue;
    }
    reach_ = std::max(reach_, length);
    volumes_.push_back(v);
  }
}

void TrackReader::listPieces(const eng::Object& level, std::vector<std::uint64_t>& out) {
  out.clear();
  for (const eng::Transform* t : level.transform().children()) out.push_back(keyOf(t->object()));
}

void TrackReader::readLevel(const eng::Object& level) {
  volumes_.clear();
  longVolumes_.clear();
  reach_ = 0.0f;
  listPieces(level, pieces_);
  for (const eng::Transform* t : level.transform().children()) addPiece(t->object(), level);
  sortVolumes();
  // Room to spare, so that the pieces that join during a run (effects, a
  // chair put back) allocate nothing.
  constexpr std::size_t kSpare = 64;
  piecesNow_.reserve(pieces_.size() + kSpare);
  pieces_.reserve(pieces_.size() + kSpare);
  sortedBefore_.reserve(pieces_.size() + kSpare);
  volumes_.reserve(volumes_.size() + kSpare);
  longVolumes_.reserve(longVolumes_.size() + kSpare);
}

// Something somewhere changed parent: only pieces joining or leaving the
// level change what it holds, and most changes are elsewhere (her hair).
void TrackReader::readChangedPieces(const eng::Object& level) {
  listPieces(level, piecesNow_);
  if (piecesNow_ == pieces_) return;
  sortedBefore_.assign(pieces_.begin(), pieces_.end());
  std::sort(sortedBefore_.begin(), sortedBefore_.end());
  pieces_.assign(piecesNow_.begin(), piecesNow_.end());
  std::sort(piecesNow_.begin(), piecesNow_.end());  // the level's pieces as they are now, sorted
  const auto gone = [&](const Volume& v) {
    return !std::binary_search(piecesNow_.begin(), piecesNow_.end(), v.piece);
  };
  std::erase_if(volumes_, gone);
  std::erase_if(longVolumes_, gone);
  for (const eng::Transform* t : level.transform().children()) {
    if (!std::binary_search(sortedBefore_.begin(), sortedBefore_.end(), keyOf(t->object()))) addPiece(t->object(), level);
  }
  sortVolumes();
}

void TrackReader::sortVolumes() {
  std::sort(volumes_.begin(), volumes_.end(),
            [](const Volume& a, const Volume& b) { return a.box.min.x < b.box.min.x; });
}

// Refreshes a volume near her; false when it is gone or off.
bool TrackReader::refresh(Volume& v, float dt, SeenPiece& seen) {
  const eng::Collider* c = v.collider.get();
  if (!c || !c->inWorld()) return false;
  // A collider's shape follows from its world matrix alone: most stand still.
  const eng::mat4& placed = c->transform().localToWorldMatrix();
  const bool moved = placed != v.placed;
  const eng::Bounds box = moved ? c->bounds() : v.box;
  seen.kind = v.kind;
  seen.colour = v.colour;
  seen.box = box;
  seen.velocity = eng::vec3(0.0f);
  if (v.kind == SeenKind::Cutter && dt > 0.0f && v.seenFrame + 1 == frame_) {
    seen.velocity = (box.center() - v.box.center()) / dt;
  }
  v.box = box;
  if (moved) v.placed = placed;
  v.seenFrame = frame_;
  return true;
}

void TrackReader::read(eng::Scene& scene, float dt, const ReadWindow& window, TrackView& out) {
  ++frame_;
  readRunner(scene, out.runner);
  out.pieces.clear();
  out.colourAhead.clear();
  out.levelShown = false;
  if (!manager_.get()) manager_ = scene.findComponent<levelManager>();
  const levelManager* manager = manager_.get();
  const eng::Object* level = manager ? manager->level.get() : nullptr;
  if (!level) {
    level_.reset();
    volumes_.clear();
    longVolumes_.clear();
    return;
  }
  const bool newLevel = !(level_ == eng::Ref<eng::Object>(const_cast<eng::Object*>(level)));
  if (newLevel || scene.hierarchyVersion() != hierarchy_) {
    hierarchy_ = scene.hierarchyVersion();
    if (newLevel) {
      level_ = const_cast<eng::Object*>(level);
      readLevel(*level);
    } else {
      readChangedPieces(*level);
    }
    // Room for every volume, so the frames of a run allocate nothing.
    out.pieces.reserve(volumes_.capacity() + longVolumes_.capacity());
    out.colourAhead.reserve(volumes_.capacity());
  }
  out.levelShown = !volumes_.empty() || !longVolumes_.empty();

  const float x = out.runner.present ? out.runner.position.x : 0.0f;
  const float x0 = x - window.behind;
  const float x1 = x + window.ahead;
  SeenPiece seen;
  for (Volume& v : longVolumes_) {
    if (overlapsX(v.box, x0 - kDrift, x1 + kDrift) && refresh(v, dt, seen) && overlapsX(seen.box, x0, x1)) {
      out.pieces.push_back(seen);
    }
  }
  // Ordered by where they begin: those that may reach the window begin at
  // most the longest volume's length before it.
  auto first = std::lower_bound(volumes_.begin(), volumes_.end(), x0 - reach_ - kDrift,
                                [](const Volume& v, float at) { return v.box.min.x < at; });
  const float colourEnd = x + std::max(window.colourAhead, window.ahead);
  for (auto it = first; it != volumes_.end() && it->box.min.x <= colourEnd + kDrift; ++it) {
    Volume& v = *it;
    const bool near = v.box.min.x <= x1 + kDrift && v.box.max.x >= x0 - kDrift;
    if (near && refresh(v, dt, seen) && overlapsX(seen.box, x0, x1)) {
      out.pieces.push_back(seen);
      continue;
    }
    if ((v.kind != SeenKind::Gate && v.kind != SeenKind::Platform) || v.box.min.x <= x1) continue;
    // Far ahead nothing moves: the box as last seen is good enough.
    const eng::Collider* c = v.collider.get();
    if (!c || !c->inWorld()) continue;
    out.colourAhead.push_back({v.kind, v.box, v.colour, eng::vec3(0.0f)});
  }
}

}  // namespace pilot
