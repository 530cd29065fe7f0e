// The consent settings screen, drawn by the game for the simulated consent
// service (engine/services/consent.h).
//
// ConsentScreen sits on "ConsentCanvas" (over the settings popup) and owns
// the eng::Consent service: at creation it registers it as a scene system
// and keeps the analytics gate bound to it. While the service's settings
// screen is open it shows "ConsentPanel": two toggles, "ConsentAds"
// (personalised ads) and "ConsentAnalytics", set from the current choice,
// and "ConsentSave", which stores them. The game is paused while the panel
// shows (the time scale goes back to 1 when it closes) and a full-screen
// catcher keeps taps from the game below. Where the rules apply and the
// player has not answered yet, the screen opens at creation, so the first
// start asks before anything else (both boxes unticked: saving them as they
// are is a refusal, stored like any other answer).
//
//     settings::buildConsentScreen(scene, {.applies = true});
//     scene.system<eng::Consent>()->openSettings();   // the panel shows this frame
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/services/consent.h"

namespace eng {
class Analytics;
class Object;
class Scene;
class Toggle;
}  // namespace eng

namespace settings {

inline constexpr int kConsentSortOrder = 60;

class ConsentScreen : public eng::Component {
 public:
  explicit ConsentScreen(eng::ConsentConfig config) : config_(config) {}

  // Wired by the builder.
  eng::Ref<eng::Object> panel;
  eng::Ref<eng::Toggle> adsToggle;
  eng::Ref<eng::Toggle> analyticsToggle;

  eng::Consent* consent() const { return consent_.get(); }
  bool shown() const;
  // Stores what the toggles show and closes the screen.
  void save();

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void show();
  void hide();

  eng::ConsentConfig config_;
  std::unique_ptr<eng::Consent> consent_;
  eng::Analytics* boundAnalytics_ = nullptr;
  bool pausedGame_ = false;
};

eng::Object& buildConsentScreen(eng::Scene& scene, eng::ConsentConfig config);

}  // namespace settings
