/*
 * Plays one clip at a time: play() resolves each track to a target once, and each advance() then
 * writes sampled values through those refs. playing_ indexes clips_, and bindings_ runs parallel
 * to the playing clip's tracks, so the two must change together. Setting a target active can run
 * hooks that call back into this class, so serial_ moves with every play, stop and accepted
 * addClip, which lets sample() notice and leave its loop.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <string>

#include "engine/anim/anim_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace eng {

void Animation::awake() {
  if (AnimSystem* system = scene().system<AnimSystem>()) system->add(*this);
}

bool Animation::addClip(AnimationClip clip) {
  // Checked before anything changes, so a refused clip leaves one of the same name in place and
  // still playing.
  const std::string problem = clip.prepare();
  if (!problem.empty()) {
    logError("Animation on \"" + object().name() + "\": " + problem + "; clip not added");
    return false;
  }
  const int existing = indexOf(clip.name);
  ++serial_;
  if (existing >= 0) {
    // The bindings belong to the old clip's tracks, so playback ends before the entry is replaced.
    // The new Entry starts with reported false and can log a missing target afresh.
    if (playing_ == existing) stop();
    clips_[static_cast<std::size_t>(existing)] = Entry{std::move(clip)};
  } else {
    clips_.push_back(Entry{std::move(clip)});
  }
  // Playing any clip then binds without allocating.
  const std::size_t tracks = clips_[static_cast<std::size_t>(existing >= 0 ? existing : clips_.size() - 1)].clip.tracks.size();
  bindings_.reserve(std::max(bindings_.capacity(), tracks));
  return true;
}

int Animation::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].clip.name == name) return static_cast<int>(i);
  }
  return -1;
}

const AnimationClip* Animation::clip(std::string_view name) const {
  const int i = indexOf(name);
  return i >= 0 ? &clips_[static_cast<std::size_t>(i)].clip : nullptr;
}

bool Animation::isPlaying(std::string_view name) const {
  return playing_ >= 0 && clips_[static_cast<std::size_t>(playing_)].clip.name == name;
}

bool Animation::play(std::string_view name) {
  const int i = indexOf(name);
  if (i < 0) return false;
  ++serial_;
  playing_ = i;
  time_ = 0.0f;
  bind(clips_[static_cast<std::size_t>(i)]);
  return true;
}

void Animation::stop() {
  ++serial_;
  playing_ = -1;
  time_ = 0.0f;
}

void Animation::bind(Entry& entry) {
  const std::vector<ClipTrack>& tracks = entry.clip.tracks;
  bindings_.resize(tracks.size());
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const ClipTrack& track = tracks[i];
    Object* target = track.path.empty() ? &object() : object().find(track.path);
    Binding& b = bindings_[i];
    // Clears refs left by the previous clip; a track without a target then stays empty and
    // sample() skips it.
    b = Binding{};
    const char* missing = nullptr;
    if (!target) {
      missing = "no such child";
    } else {
      b.object = target;
      if (track.property == ClipProperty::Alpha) {
        b.group = target->getComponent<CanvasGroup>();
        if (!b.group) missing = "no CanvasGroup on it";
      } else if (track.property == ClipProperty::Color) {
        b.graphic = target->getComponent<Graphic>();
        if (!b.graphic) missing = "no Graphic on it";
      }
    }
    if (missing && !entry.reported) {
      entry.reported = true;
      logError("Animation on \"" + object().name() + "\", clip \"" + entry.clip.name + "\": track \"" +
               track.path + "\" skipped (" + missing + ")");
    }
  }
}

bool Animation::sample(const AnimationClip& clip, float t) {
  const unsigned serial = serial_;
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    const ClipTrack& track = clip.tracks[i];
    Object* target = bindings_[i].object.get();
    if (!target) continue;
    const vec4 v = track.sample(t);
    Transform& tr = target->transform();
    switch (track.property) {
      case ClipProperty::Active:
        target->setActive(v.x > 0.5f);
        // Enable hooks may have played, stopped or added clips: `clip` and
        // the bindings may no longer be what this loop walks.
        if (serial_ != serial) return false;
        break;
      case ClipProperty::LocalPosition: tr.setLocalPosition(vec3(v)); break;
      case ClipProperty::LocalScale: tr.setLocalScale(vec3(v)); break;
      case ClipProperty::LocalEuler: tr.setLocalEulerAngles(vec3(v)); break;
      case ClipProperty::Alpha:
        if (CanvasGroup* g = bindings_[i].group.get()) g->setAlpha(v.x);
        break;
      case ClipProperty::Color:
        if (Graphic* g = bindings_[i].graphic.get()) g->setColor(v);
        break;
    }
  }
  return true;
}

void Animation::advance(float dt) {
  if (playing_ < 0) return;
  const AnimationClip& clip = clips_[static_cast<std::size_t>(playing_)].clip;
  // Clamping makes the last sample land on the end: with length 0.3 and dt 0.25 the samples are at
  // 0, 0.25 and 0.3, then the clip stops. A clip of length 0 is applied once, at 0.
  const float t = std::min(time_, clip.length);
  // Nothing below may run after that: `clip` may refer to a moved entry, and adding dt would make
  // a clip just started by the hook skip its time 0.
  if (!sample(clip, t)) return;  // a hook took over the playback
  if (t >= clip.length) {
    stop();
  } else {
    time_ += dt;
  }
}

}  // namespace eng
