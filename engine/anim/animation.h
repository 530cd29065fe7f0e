// Animation: plays named clips (engine/anim/clip.h) on its object and the
// object's children, one clip at a time.
//
// play(name) starts the clip from time 0 and stops whichever clip was
// playing; eng::AnimSystem samples it once per frame (phase 7), first at
// time 0 in the frame play() was called from update or a delayed call,
// then on at the Animation's clock (game time unless `clock` is Real). At
// the clip's length the last keys are applied once more and the clip stops;
// every animated value then holds. stop() freezes values where they are.
// Targets are looked up (inactive children included) when play() is called,
// and held as refs: a target destroyed meanwhile is skipped. A path that
// names no child, or a component the target lacks (CanvasGroup for Alpha,
// Graphic for Color), is reported once per clip and its track skipped.
// Only a live Animation advances; the component registers itself with the
// scene's AnimSystem in awake.
//
//     auto& anim = canvas.addComponent<eng::Animation>();
//     anim.addClip(showCoverClip);
//     anim.play("showCover");
//     if (!anim.isPlaying("hideCover")) ...
#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {

class Object;
class CanvasGroup;
class Graphic;

class Animation final : public Component {
 public:
  Clock clock = Clock::Game;

  // Adds a clip, replacing one of the same name (which stops if playing).
  // A clip with bad data is refused with an error; returns whether it was added.
  bool addClip(AnimationClip clip);
  const AnimationClip* clip(std::string_view name) const;

  // Restarts the named clip from 0; false (and nothing changes) if absent.
  bool play(std::string_view name);
  void stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool isPlaying(std::string_view name) const;
  // Time into the playing clip, seconds.
  float clipTime() const { return time_; }

  void awake() override;
  // One frame of playback; called by AnimSystem with the frame time of `clock`.
  void advance(float dt);

 private:
  struct Binding {
    Ref<Object> object;
    Ref<CanvasGroup> group;
    Ref<Graphic> graphic;
  };
  struct Entry {
    AnimationClip clip;
    bool reported = false;  // a missing target was logged already
  };

  int indexOf(std::string_view name) const;
  void bind(Entry& entry);
  // False when a hook called during sampling changed the playback.
  bool sample(const AnimationClip& clip, float t);

  std::vector<Entry> clips_;
  std::vector<Binding> bindings_;  // one per track of the playing clip
  int playing_ = -1;
  float time_ = 0.0f;
  unsigned serial_ = 0;  // moves on with every play, stop and addClip
};

}  // namespace eng
