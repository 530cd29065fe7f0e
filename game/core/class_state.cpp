#include "game/core/class_state.h"

#include <utility>

#include "game/core/global.h"
#include "game/core/single_instance.h"
#include "game/interface/screenshot.h"

// The program-load values are global::resetClassState's: swap out, reset, swap back.
ClassState::ClassState() : gameStatus_(status::cover) {
  slots_.resize(SingleInstanceSlot::all().size());
  swapWithLive();
  global::resetClassState();
  swapWithLive();
}

void ClassState::swapWithLive() {
  using std::swap;
  TrackedString& status = global::gameStatus;
  swap(gameStatus_.value_, status.value_);
  swap(gameStatus_.timeline_, status.timeline_);
  swap(currentLevel_, global::currentLevel);
  swap(loopLevel_, global::loopLevel);
  swap(coins_, global::coins);
  swap(levelCollectedCoins_, global::levelCollectedCoins);
  swap(coinMultiplicator_, global::coinMultiplicator);
  swap(coverOn_, global::coverOn);
  swap(vibrateMute_, global::vibrateMute);
  swap(swingDrag_, global::swingDrag);
  swap(swingAngleDrag_, global::swingAngleDrag);
  swap(playersProgress_, global::playersProgress);
  swap(botsAmount_, global::botsAmount);
  swap(botsLink_, global::botsLink);
  swap(swingBoneEnabled_, global::swingBoneEnabled);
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
