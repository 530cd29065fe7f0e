/*
 * Queues the raw touch and key events as they arrive and turns them into one frame's readable
 * state when beginFrame runs. The feeding calls tell the observer at once and then only append to
 * a queue, so what the game reads stays put until the next beginFrame. That call retires finished
 * fingers, replays the queue in order, and leaves in it whatever would hide a change already made
 * this frame. Key names are mapped to and from the enum by position in one table.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>

namespace eng {
namespace {
// Entry i names the Key of value i, so both lists must keep the same order; the assert below
// checks only their length. Names must be upper case, since keyFromName raises only its argument.
constexpr std::string_view kKeyNames[] = {"A", "D", "G", "H", "K", "U", "X", "Z", "SPACE", "ESCAPE", "LEFT", "RIGHT", "P"};
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count));
}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kKeyNames); ++i) {
    const std::string_view k = kKeyNames[i];
    // Sizes are compared first because std::equal reads as many characters of name as k has.
    // "space" matches entry 8, which is Key::Space.
    if (k.size() == name.size() &&
        std::equal(k.begin(), k.end(), name.begin(), [](char a, char b) {
          return a == std::toupper(static_cast<unsigned char>(b));
        })) {
      return static_cast<Key>(i);
    }
  }
  return std::nullopt;
}

// Key::Count is not a valid argument: it would index one past the table.
std::string_view keyName(Key key) { return kKeyNames[static_cast<std::size_t>(key)]; }

Input::Input() {
  events_.reserve(64);
  keyEvents_.reserve(32);
  changedFingers_.reserve(10);
  touches_.reserve(10);
  claimed_.reserve(10);
}

void Input::touchDown(int fingerId, vec2 p) {
  if (observer_) observer_->touchDown(fingerId, p);
  events_.push_back({Event::Down, fingerId, p});
}
void Input::touchMove(int fingerId, vec2 p) {
  if (observer_) observer_->touchMove(fingerId, p);
  events_.push_back({Event::Move, fingerId, p});
}
void Input::touchUp(int fingerId, vec2 p) {
  if (observer_) observer_->touchUp(fingerId, p);
  events_.push_back({Event::Up, fingerId, p});
}
void Input::touchCancel(int fingerId) {
  if (observer_) observer_->touchCancel(fingerId);
  events_.push_back({Event::Cancel, fingerId, {}});
}

void Input::pressKey(Key k) {
  if (observer_) observer_->keyChange(k, true);
  keyEvents_.push_back({k, true});
}
void Input::releaseKey(Key k) {
  if (observer_) observer_->keyChange(k, false);
  keyEvents_.push_back({k, false});
}

// The observer loops come first because they read the held keys that are cleared below. Cancelled
// fingers stay listed until the next beginFrame removes them with their claims; held keys drop
// without keyUp reporting it.
void Input::reset() {
  if (observer_) {
    for (const Touch& t : touches_) observer_->touchCancel(t.fingerId);
    for (std::size_t k = 0; k < kKeys; ++k) {
      if (held_[k]) observer_->keyChange(static_cast<Key>(k), false);
    }
  }
  events_.clear();
  keyEvents_.clear();
  for (Touch& t : touches_) t.phase = TouchPhase::Canceled;
  held_.fill(false);
}


void Input::claimFinger(int fingerId) {
  if (!isClaimed(fingerId)) claimed_.push_back(fingerId);
}

bool Input::isClaimed(int fingerId) const {
  return std::find(claimed_.begin(), claimed_.end(), fingerId) != claimed_.end();
}

void Input::beginFrame() {
  // Fingers that ended last frame leave; the rest rest until an event moves them.
  std::erase_if(touches_, [&](const Touch& t) {
    const bool gone = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A claim lasts through the frame that shows the finger's end, then goes, so a later touch
    // reusing the id starts unclaimed.
    if (gone) std::erase(claimed_, t.fingerId);
    return gone;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = vec2(0.0f);
  }

  // Apply events in order; an event for a finger that already changed phase
  // this frame (began, then ended) waits for the next frame.
  std::size_t kept = 0;
  std::vector<int>& touchedThisFrame = changedFingers_;
  touchedThisFrame.clear();
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const Event e = events_[i];
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
    const bool busy = it != touches_.end() && (it->phase == TouchPhase::Began || it->phase == TouchPhase::Ended ||
                                               it->phase == TouchPhase::Canceled);
    // Down, Move and Up queued together give Began now; Move and Up wait, and the next frame
    // applies both and shows Ended. A Down after an Up also waits, as the ended touch still holds
    // the entry.
    const bool deferred = std::find(touchedThisFrame.begin(), touchedThisFrame.end(), e.finger) != touchedThisFrame.end() &&
                          (busy || e.kind == Event::Down);
    if (deferred) {
      // Compacts in place: kept never passes i, so no unread event is overwritten.
      events_[kept++] = e;
      continue;
    }
    switch (e.kind) {
      case Event::Down:
        if (it == touches_.end()) touches_.push_back({e.finger, e.position, vec2(0.0f), TouchPhase::Began});
        break;
      case Event::Move:
        if (it != touches_.end()) {
          // Several moves add up: from x 100 to 110 to 125 gives a delta of 25.
          it->deltaPosition += e.position - it->position;
          it->position = e.position;
          it->phase = TouchPhase::Moved;
        }
        break;
      case Event::Up:
        if (it != touches_.end()) {
          it->position = e.position;
          it->phase = TouchPhase::Ended;
        }
        break;
      case Event::Cancel:
        if (it != touches_.end()) it->phase = TouchPhase::Canceled;
        break;
    }
    touchedThisFrame.push_back(e.finger);
  }
  events_.resize(kept);

  // Keys: one change per key per frame, so a press and release between two
  // frames reads as down in one frame and up in the next.
  down_.fill(false);
  up_.fill(false);
  std::array<bool, kKeys> changed{};
  kept = 0;
  for (std::size_t i = 0; i < keyEvents_.size(); ++i) {
    const KeyEvent e = keyEvents_[i];
    const std::size_t k = index(e.key);
    if (changed[k]) {
      keyEvents_[kept++] = e;
      continue;
    }
    // A press of a held key, or a release of one that is up, is dropped without using up the key's
    // one change.
    if (e.down && !held_[k]) {
      held_[k] = down_[k] = changed[k] = true;
    } else if (!e.down && held_[k]) {
      held_[k] = false;
      up_[k] = changed[k] = true;
    }
  }
  keyEvents_.resize(kept);
}

}  // namespace eng
