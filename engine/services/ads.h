// Ads: a simulated advertising service (banner, interstitial, rewarded video).
//
// Nothing here touches a network or draws: the service keeps the state that
// an ad overlay (drawn by the game) shows and ends, and the conditions a real
// ad network applies.
//   banner        shown / hidden
//   interstitial  at most one every `interstitialGap` seconds and none in the
//                 first `interstitialGrace` seconds of the program run,
//                 unless the caller ignores the conditions; a refused one
//                 completes at once. An open one stays until closeInterstitial(),
//                 or dropInterstitial() when the moment it was shown for has
//                 passed (it then closes without completing).
//   rewarded      Loading -> Ready (the "loaded" notification) -> Showing ->
//                 finishRewarded(watched) -> Loading again. The mode decides
//                 when it is loaded: always (at once), never, after=S (S seconds
//                 after program start and after every show).
// Times are real seconds since program start, given by update(now) once a
// frame (ServiceHost does it). Callbacks run on the caller's thread inside
// these calls; they may subscribe, unsubscribe or show again.
//
//     ads.showRewarded("EndGameMultiply", [](bool ok) { ... });
//     ads.finishRewarded(true);   // the overlay's countdown ran out
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class RewardedMode { Always, Never, After };

struct AdsConfig {
  RewardedMode mode = RewardedMode::After;
  double loadSeconds = 3.0;         // mode After: load delay
  double rewardedSeconds = 5.0;     // length of a rewarded video (the overlay's countdown)
  double interstitialGap = 30.0;    // at most one interstitial per this many seconds
  double interstitialGrace = 30.0;  // no interstitial this early in the program run
};

// "always", "never" or "after=S" (S >= 0 seconds) into `config`; false with
// `error` set when the text is none of these.
bool parseRewardedMode(std::string_view text, AdsConfig& config, std::string& error);

struct AdEvent {
  double time = 0.0;
  std::string_view kind;  // "banner shown", "interstitial shown", "interstitial refused", ... (a literal)
  std::string detail;  // placement, reason
};

class Ads {
 public:
  using LoadedCallback = std::function<void(bool success)>;
  using Token = int;

  explicit Ads(AdsConfig config = {});

  // Real seconds since program start; loads finish and notify here.
  void update(double now);
  double now() const { return now_; }
  const AdsConfig& config() const { return config_; }

  void showBanner();
  void hideBanner();
  bool bannerVisible() const { return banner_; }

  // True when an interstitial opened; a refused one calls onComplete at once.
  bool showInterstitial(std::function<void()> onComplete = {}, bool ignoreConditions = false,
                        std::string_view type = {});
  bool interstitialOpen() const { return interstitialOpen_; }
  void closeInterstitial();
  // Closes an open interstitial without calling its onComplete.
  void dropInterstitial();

  bool rewardedAvailable() const { return state_ == State::Ready; }
  // Without a ready video, onComplete(false) runs at once and false is returned.
  bool showRewarded(std::string_view placement, std::function<void(bool success)> onComplete);
  bool rewardedOpen() const { return state_ == State::Showing; }
  const std::string& rewardedPlacement() const { return placement_; }
  double rewardedOpenedAt() const { return openedAt_; }
  // Ends the open video: watched to the end (true) or closed early (false).
  void finishRewarded(bool watched);

  Token subscribeLoaded(LoadedCallback callback);
  void unsubscribeLoaded(Token token);
  std::size_t subscriberCount() const { return subscribers_.size(); }

  const std::vector<AdEvent>& events() const { return events_; }

 private:
  enum class State { Loading, Ready, Showing };
  static constexpr std::size_t kLogCapacity = 4096;
  void note(std::string_view kind, std::string detail = {});
  void startLoading();

  AdsConfig config_;
  double now_ = 0.0;
  bool banner_ = false;
  bool interstitialOpen_ = false;
  double lastInterstitial_ = -1.0;
  std::function<void()> interstitialDone_;
  State state_ = State::Loading;
  double readyAt_ = 0.0;
  double openedAt_ = 0.0;
  std::string placement_;
  std::function<void(bool)> rewardedDone_;
  struct Subscriber {
    Token token;
    LoadedCallback callback;
  };
  std::vector<Subscriber> subscribers_;
  Token nextToken_ = 1;
  std::vector<AdEvent> events_;
};

}  // namespace eng
