#include "game/core/class_state.h"

#include <utility>

#include "game/core/global.h"
#include "game/core/single_instance.h"
#include "game/interface/screenshot.h"

// Default values are the program-load ones.
ClassState::ClassState() { slots_.resize(SingleInstanceSlot::all().size()); }

void ClassState::swapWithLive() {
  using std::swap;
  swap(fields_, global::live_);
  swap(scene_, global::scene_);
  swap(clock_, TrackedString::clock_);
  swap(screenshotDir_, screenshot::dataDir_);
  // Slots are only made at program load, so the list never changes length.
  std::vector<SingleInstanceSlot*>& live = SingleInstanceSlot::all();
  for (std::size_t i = 0; i < live.size() && i < slots_.size(); ++i) {
    swap(slots_[i].held, live[i]->held_);
    swap(slots_[i].scene, live[i]->scene_);
  }
}
