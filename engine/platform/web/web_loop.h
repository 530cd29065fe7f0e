// WebLoop: the game's frame loop on the browser's animation frames.
//
// start() asks for animation frames for the life of the page. Each one
// calls hooks.frame(seconds since the previous game frame). When the game
// asks for a frame rate (hooks.targetFrameRate() > 0, e.g. 60 on a 120 Hz
// phone), animation frames are skipped so game frames come at that rate on
// average (FramePacer); -1 takes every animation frame. While the page is
// hidden (tab in the background, phone locked, another app in front) or
// being left (pagehide: reload, navigation, tab closed) no frame runs at
// all: hooks.hidden() is called once, the loop stops, and when the page is
// shown again hooks.shown() is called and frames resume with nominal frame
// times (FramePacer), so game time does not jump over the pause.
// The hooks must stay valid while the loop runs (the page's lifetime).
//
//     eng::WebLoop loop({.frame = [&](double dt) { engine.frame(dt); },
//                        .targetFrameRate = [&] { return engine.scene().time().targetFrameRate; },
//                        .hidden = [&] { store.flush(); }});
//     loop.start();
#pragma once

#include <functional>

#include "engine/platform/web/frame_pacer.h"

struct EmscriptenVisibilityChangeEvent;

namespace eng {

class WebLoop {
 public:
  struct Hooks {
    std::function<void(double seconds)> frame;
    std::function<int()> targetFrameRate;  // optional
    std::function<void()> hidden;          // optional
    std::function<void()> shown;           // optional
  };

  explicit WebLoop(Hooks hooks);
  ~WebLoop();
  WebLoop(const WebLoop&) = delete;
  WebLoop& operator=(const WebLoop&) = delete;

  void start();
  bool paused() const { return paused_; }
  long framesRun() const { return frames_; }

  // pagehide / pageshow, from the page's listeners.
  static void pageLifecycle(void* loop, bool hidden);

 private:
  static int onAnimationFrame(double millis, void* self);
  static int onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  void request();
  void setHidden(bool hidden);

  Hooks hooks_;
  FramePacer pacer_;
  long request_ = 0;  // pending animation frame, 0 when none
  bool started_ = false;
  bool paused_ = false;
  long frames_ = 0;
};

}  // namespace eng
