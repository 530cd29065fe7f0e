// ServiceHost: owns the game's services for the life of the scene.
//
// A component on one object created before the rest of the game: on awake it
// registers its haptics, analytics and ads as scene systems (so components
// reach them with scene().system<eng::Haptics>() and friends) and points
// their clocks at the scene's time; every frame it hands the ads the real
// time; when destroyed it unregisters them, so nobody reaches a freed one.
//
//     auto& host = scene.create("Services").addComponent<eng::ServiceHost>(
//         std::make_unique<eng::RecordingHaptics>(), std::make_unique<eng::Analytics>(dir),
//         std::make_unique<eng::Ads>());
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "engine/services/haptics.h"

namespace eng {

class ServiceHost final : public Component {
 public:
  ServiceHost(std::unique_ptr<Haptics> haptics, std::unique_ptr<Analytics> analytics, std::unique_ptr<Ads> ads);

  Haptics& haptics() { return *haptics_; }
  Analytics& analytics() { return *analytics_; }
  Ads& ads() { return *ads_; }

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  std::unique_ptr<Haptics> haptics_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<Ads> ads_;
};

}  // namespace eng
