/*
 * Runs the adverts as a small state machine whose clock moves only in update(). Show calls either
 * open an advert and store its completion callback, or refuse and complete at once. Close calls
 * clear the open state before running that callback, so it sees a consistent service. Transitions
 * and refusals go into one bounded log.
 */
#include "engine/services/ads.h"

#include <charconv>
#include <cmath>

namespace eng {

bool parseRewardedMode(std::string_view text, AdsConfig& config, std::string& error) {
  if (text == "always") {
    config.mode = RewardedMode::Always;
    return true;
  }
  if (text == "never") {
    config.mode = RewardedMode::Never;
    return true;
  }
  constexpr std::string_view prefix = "after=";
  if (text.substr(0, prefix.size()) == prefix) {
    const std::string_view number = text.substr(prefix.size());
    double seconds = 0.0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), seconds);
    // The end check rejects trailing text such as "after=3s", and isfinite rejects "inf" and
    // "nan", which from_chars parses. "after=2.5" passes and sets loadSeconds to 2.5; a failed
    // parse leaves config untouched.
    if (ec == std::errc() && end == number.data() + number.size() && std::isfinite(seconds) && seconds >= 0.0) {
      config.mode = RewardedMode::After;
      config.loadSeconds = seconds;
      return true;
    }
  }
  error = "rewarded video mode wants always, never or after=SECONDS, got '" + std::string(text) + "'";
  return false;
}

// The log's whole bound up front: closing an advert mid-run allocates nothing.
Ads::Ads(AdsConfig config) : config_(config) {
  events_.reserve(kLogCapacity);
  startLoading();
}

void Ads::startLoading() {
  state_ = State::Loading;
  // With loadSeconds 3, a video finished at 40 is ready at 43. The other modes get the current
  // time: Always then loads on the next update, while update() holds Never back.
  readyAt_ = config_.mode == RewardedMode::After ? now_ + config_.loadSeconds : now_;
}

void Ads::note(std::string_view kind, std::string detail) {
  // Bounded like the other service logs; ads are rare, so this is a guard only.
  if (events_.size() >= kLogCapacity) events_.erase(events_.begin());
  events_.push_back({now_, kind, std::move(detail)});
}

void Ads::update(double now) {
  now_ = now;
  if (state_ != State::Loading || config_.mode == RewardedMode::Never || now_ < readyAt_) return;
  // Set before the callbacks, so a listener can show the video straight away.
  state_ = State::Ready;
  note("rewarded loaded");
  // Copy: a callback may unsubscribe itself or others.
  const std::vector<Subscriber> listeners = subscribers_;
  // A listener removed during this loop is still called this time; one added waits for the next
  // load.
  for (const Subscriber& s : listeners) {
    if (s.callback) s.callback(true);
  }
}

void Ads::showBanner() {
  if (!banner_) note("banner shown");
  banner_ = true;
}

void Ads::hideBanner() {
  if (banner_) note("banner hidden");
  banner_ = false;
}

bool Ads::showInterstitial(std::function<void()> onComplete, bool ignoreConditions, std::string_view type) {
  std::string refusal;
  // Tested first because ignoreConditions does not lift it: two adverts never overlap.
  if (interstitialOpen_ || state_ == State::Showing) {
    refusal = "another ad is open";
  } else if (!ignoreConditions && now_ < config_.interstitialGrace) {
    // The gap runs from opening to opening: with a gap of 30, one shown at 40 blocks a request at
    // 65 and allows one at 70. A negative lastInterstitial_ means none was shown yet.
    refusal = "too early in the run";
  } else if (!ignoreConditions && lastInterstitial_ >= 0.0 && now_ - lastInterstitial_ < config_.interstitialGap) {
    refusal = "too soon after the last one";
  }
  if (!refusal.empty()) {
    note("interstitial refused", refusal);
    if (onComplete) onComplete();
    return false;
  }
  interstitialOpen_ = true;
  lastInterstitial_ = now_;
  interstitialDone_ = std::move(onComplete);
  note("interstitial shown", std::string(type));
  return true;
}

void Ads::closeInterstitial() {
  if (!interstitialOpen_) return;
  interstitialOpen_ = false;
  note("interstitial closed");
  // Moved out first because the callback may open another interstitial, which stores its own
  // callback in the same member.
  auto done = std::move(interstitialDone_);
  interstitialDone_ = {};
  if (done) done();
}

// lastInterstitial_ stays, so a dropped advert still counts towards the gap.
void Ads::dropInterstitial() {
  if (!interstitialOpen_) return;
  interstitialOpen_ = false;
  interstitialDone_ = {};
  note("interstitial dropped");
}

bool Ads::showRewarded(std::string_view placement, std::function<void(bool)> onComplete) {
  // A refusal leaves state_ alone, so a ready video blocked by an interstitial stays ready.
  if (state_ != State::Ready || interstitialOpen_) {
    note("rewarded refused", std::string(placement));
    if (onComplete) onComplete(false);
    return false;
  }
  state_ = State::Showing;
  placement_ = placement;
  openedAt_ = now_;
  rewardedDone_ = std::move(onComplete);
  note("rewarded shown", placement_);
  return true;
}

void Ads::finishRewarded(bool watched) {
  if (state_ != State::Showing) return;
  note(watched ? "rewarded watched" : "rewarded closed early", placement_);
  auto done = std::move(rewardedDone_);
  rewardedDone_ = {};
  // Reloading starts before the callback, which therefore finds rewardedAvailable() false, even in
  // mode Always, until a later update().
  startLoading();
  if (done) done(watched);
}

Ads::Token Ads::subscribeLoaded(LoadedCallback callback) {
  const Token token = nextToken_++;
  subscribers_.push_back({token, std::move(callback)});
  return token;
}

void Ads::unsubscribeLoaded(Token token) {
  std::erase_if(subscribers_, [&](const Subscriber& s) { return s.token == token; });
}

}  // namespace eng
