/*
 * Lends the scene plain pointers to services this component owns: awake() publishes them and
 * onDestroy() withdraws them before the members free them.
 */
#include "engine/services/service_host.h"

#include "engine/core/scene.h"

namespace eng {

ServiceHost::ServiceHost(std::unique_ptr<Haptics> haptics, std::unique_ptr<Analytics> analytics,
                         std::unique_ptr<Ads> ads)
    : haptics_(std::move(haptics)), analytics_(std::move(analytics)), ads_(std::move(ads)) {}

void ServiceHost::awake() {
  Scene& s = scene();
  if (auto* recording = dynamic_cast<RecordingHaptics*>(haptics_.get())) recording->setClock(&s.time());
  analytics_->setClock(&s.time());
  // Gives the ads a first time reading before other components can reach them through the scene.
  ads_->update(s.time().realtimeSinceStartup);
  s.setSystem<Haptics>(haptics_.get());
  s.setSystem<Analytics>(analytics_.get());
  s.setSystem<Ads>(ads_.get());
}

void ServiceHost::update() { ads_->update(time().realtimeSinceStartup); }

void ServiceHost::onDestroy() {
  Scene& s = scene();
  // Clears the entry only while it still holds this host's service; another one registered since
  // stays in place.
  if (s.system<Haptics>() == haptics_.get()) s.setSystem<Haptics>(nullptr);
  if (s.system<Analytics>() == analytics_.get()) s.setSystem<Analytics>(nullptr);
  if (s.system<Ads>() == ads_.get()) s.setSystem<Ads>(nullptr);
}

}  // namespace eng
