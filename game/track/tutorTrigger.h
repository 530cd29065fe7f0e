// tutorTrigger: a line across the track that puts one of the HUD's hints on
// screen when the runner crosses it, where a level brings in a new idea.
//
//   "drag"    the drag hint, until she first steers (any drag or key that
//             moves her sideways)
//   "fly"     the fly hint, for `seconds`
//   "colour"  the colour hint, for `seconds`
//
// A hint it showed goes as soon as the run is no longer on (the finish line,
// a loss) and when the level is unloaded, so a retry or the next level never
// starts under an old hint. Only the runner ("Player") sets it off, once.
//
//     auto& t = lineObject.addComponent<tutorTrigger>();
//     t.tutor = "fly";
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class player;
class ui;

class tutorTrigger : public eng::Component {
 public:
  std::string tutor = "drag";
  float seconds = 3.0f;

  void start() override;
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onDestroy() override;

  bool showing() const { return showing_; }

 private:
  void setHint(bool shown);

  eng::Ref<::ui> ui_;
  eng::Ref<::player> runner_;
  bool used_ = false;
  bool showing_ = false;
  float shownFor_ = 0.0f;
  float strafeAtShow_ = 0.0f;
};
