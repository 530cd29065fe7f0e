/*
 * Answers what may be collected by reading the settings store afresh, with no cached copy of the
 * choice. choose() writes the store first, then pushes the result to the bound analytics, then
 * closes the screen.
 */
#include "engine/services/consent.h"

#include <utility>

#include "engine/services/analytics.h"
#include "engine/store/settings_store.h"

namespace eng {

bool parseConsentMode(std::string_view text, ConsentConfig& config, std::string& error) {
  if (text == "applies") {
    config.applies = true;
    return true;
  }
  if (text == "not-applies") {
    config.applies = false;
    return true;
  }
  error = "consent mode wants applies or not-applies, got '" + std::string(text) + "'";
  return false;
}

Consent::Consent(ConsentConfig config, SettingsStore* store) : config_(config), store_(store) {}

ConsentChoice Consent::choice() const {
  if (!config_.applies) return {};
  if (!store_) return {.personalisedAds = false, .analytics = false};
  // Only an explicit 1 is consent: a missing key, or anything else a damaged
  // store might hold, reads as a refusal.
  return {.personalisedAds = store_->get(kAdsKey, 0) == 1, .analytics = store_->get(kAnalyticsKey, 0) == 1};
}

bool Consent::hasStoredChoice() const {
  // One key is enough to count as answered; choice() then reads the missing one as a refusal.
  return store_ && (store_->has(kAdsKey) || store_->has(kAnalyticsKey));
}

void Consent::openSettings(std::function<void()> onClose) {
  open_ = true;
  onClose_ = std::move(onClose);
}

void Consent::choose(ConsentChoice answer) {
  if (config_.applies && store_) {
    store_->set(kAdsKey, answer.personalisedAds ? 1 : 0);
    store_->set(kAnalyticsKey, answer.analytics ? 1 : 0);
    store_->flush();
  }
  // Runs before close(), so the close callback already sees the new gate. The gate follows
  // choice(), not the answer: where the rules apply but there is no store, it stays shut.
  applyGate();
  close();
}

void Consent::closeSettings() { close(); }

void Consent::close() {
  if (!open_) return;
  open_ = false;
  // Moved out first: the callback may open the screen again.
  std::function<void()> done = std::move(onClose_);
  onClose_ = {};
  if (done) done();
}

void Consent::bindAnalytics(Analytics* analytics) {
  analytics_ = analytics;
  // Applied at once, because Analytics starts out allowing collection.
  applyGate();
}

void Consent::applyGate() const {
  if (analytics_) analytics_->setCollectionAllowed(choice().analytics);
}

}  // namespace eng
