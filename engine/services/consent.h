// Consent: a simulated privacy-consent service (personalised ads, analytics).
//
// Whether consent rules apply to this player is configuration (the command
// line's --consent applies|not-applies, the page's ?consent=). Where they
// apply, the player's choice decides what may be collected; it is stored in
// the settings store as "consentAds" and "consentAnalytics" (1 allowed,
// 0 refused) and flushed at once, so a refusal survives a crash. Until a
// choice is stored nothing is allowed and needsAsking() is true (the game
// shows its screen first, with both boxes unticked); only a stored 1 allows.
// Wherever the rules do not apply, both are allowed and nothing is stored.
//
// The consent settings screen is drawn by the game: openSettings() only
// marks it open (the game shows its screen while settingsOpen() is true);
// the screen ends with choose() (stores the answer) or closeSettings()
// (keeps the old one), and either runs the close callback once.
// While bound to an eng::Analytics, the analytics collection gate follows the
// analytics choice: a refusal stops every event from being kept or written.
// Needs the store (and the analytics, when bound) to outlive it; callbacks
// run inside these calls, on the caller's thread.
//
//     eng::Consent consent({.applies = true}, &store);
//     consent.bindAnalytics(&analytics);
//     consent.checkApplies([&](bool applies) { row.setActive(applies); });
//     consent.openSettings([] { /* screen closed */ });
//     consent.choose({.personalisedAds = false, .analytics = false});
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Analytics;
class SettingsStore;

// Off unless a front end says so: the window and the web page ask their
// player (applies by default there); tests, benchmarks and level trials have
// nobody to ask.
struct ConsentConfig {
  bool applies = false;
};

struct ConsentChoice {
  bool personalisedAds = true;
  bool analytics = true;
};

// "applies" or "not-applies" into `config`; false with `error` set otherwise.
bool parseConsentMode(std::string_view text, ConsentConfig& config, std::string& error);

class Consent {
 public:
  static constexpr std::string_view kAdsKey = "consentAds";
  static constexpr std::string_view kAnalyticsKey = "consentAnalytics";

  // `store` may be null (nothing stored: every run starts undecided).
  Consent(ConsentConfig config, SettingsStore* store);

  bool applies() const { return config_.applies; }
  // The applicability query, answered at once.
  void checkApplies(const std::function<void(bool applies)>& answer) const { answer(applies()); }

  // What may be collected now.
  ConsentChoice choice() const;
  bool hasStoredChoice() const;
  // The rules apply and the player has not answered yet: ask before anything else.
  bool needsAsking() const { return applies() && !hasStoredChoice(); }

  // The consent settings screen. Opening it again while open replaces the
  // close callback (the earlier one is dropped, not run).
  void openSettings(std::function<void()> onClose = {});
  bool settingsOpen() const { return open_; }
  // Stores the answer (where the rules apply), updates the gate, closes.
  void choose(ConsentChoice choice);
  // Closes without a new answer.
  void closeSettings();

  // Keeps `analytics`' collection gate in step with the choice; null unbinds.
  void bindAnalytics(Analytics* analytics);

 private:
  void applyGate() const;
  void close();

  ConsentConfig config_;
  SettingsStore* store_;
  Analytics* analytics_ = nullptr;
  bool open_ = false;
  std::function<void()> onClose_;
};

}  // namespace eng
