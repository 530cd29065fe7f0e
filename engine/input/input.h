// Input: this frame's touches and keys, as the game reads them.
//
// The platform feeds raw events between frames (touchDown/Move/Up/Cancel,
// pressKey/releaseKey); beginFrame() turns them into this frame's state: each finger
// with its phase (Began, Moved, Stationary, Ended, Canceled) and pixel
// position with the origin at the bottom-left, and per key whether it went
// down this frame, is held, or went up this frame. A finger that began and
// ended between two frames is seen as Began in one frame and Ended in the
// next, so a tap is never lost. Fingers are listed in the order they began.
//
//     if (input.touchCount() > 0 && input.touch(0).phase == TouchPhase::Began) ...
//     if (input.keyDown(Key::Space)) ...
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  vec2 position{0.0f};
  vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

enum class Key : std::uint8_t { A, D, G, H, K, U, X, Z, Space, Escape, Left, Right, P, Count };

// Key from its script/command name ("A", "SPACE", "K", ...), case-insensitive.
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

// Sees every raw event handed to an Input, in order, as the platform (or a
// computer player) hands it over: recordings are made from it.
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void touchDown(int fingerId, vec2 pixels) = 0;
  virtual void touchMove(int fingerId, vec2 pixels) = 0;
  virtual void touchUp(int fingerId, vec2 pixels) = 0;
  virtual void touchCancel(int fingerId) = 0;
  virtual void keyChange(Key key, bool down) = 0;
};

class Input {
 public:
  Input();

  // Platform side: raw events, applied at the next beginFrame().
  void touchDown(int fingerId, vec2 pixels);
  void touchMove(int fingerId, vec2 pixels);
  void touchUp(int fingerId, vec2 pixels);
  void touchCancel(int fingerId);
  void pressKey(Key key);
  void releaseKey(Key key);
  void beginFrame();
  // Drops every finger and key (focus lost, page hidden); the observer sees
  // each finger cancelled and each held key released.
  void reset();
  // Not owned; null for none. It must outlive its registration.
  void setObserver(InputObserver* observer) { observer_ = observer; }

  // Game side.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
  const std::vector<Touch>& touches() const { return touches_; }
  bool key(Key k) const { return held_[index(k)]; }
  bool keyDown(Key k) const { return down_[index(k)]; }
  bool keyUp(Key k) const { return up_[index(k)]; }

  // A touch this frame that the UI claimed (began on an interactable element);
  // the game's own controls skip it.
  void claimFinger(int fingerId);
  bool isClaimed(int fingerId) const;

 private:
  static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  struct Event {
    enum Kind { Down, Move, Up, Cancel } kind;
    int finger;
    vec2 position;
  };
  struct KeyEvent {
    Key key;
    bool down;
  };
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

  std::vector<Event> events_;
  std::vector<Touch> touches_;
  std::vector<int> claimed_;
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> down_{};
  std::array<bool, kKeys> up_{};
  std::vector<KeyEvent> keyEvents_;
  std::vector<int> changedFingers_;  // scratch of beginFrame
  InputObserver* observer_ = nullptr;
};

}  // namespace eng
