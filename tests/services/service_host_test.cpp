/*
 * Puts a ServiceHost on a scene object and follows it through its life. The host owns the three
 * services, offers them as systems of the scene, gives them the scene's clock and drives the ads
 * from the scene's update. Destroying its object takes them out of the scene again.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/services/service_host.h"

TEST(ServiceHost, RegistersItsServicesWhileItLivesAndTicksTheAds) {
  eng::Scene scene;
  eng::AdsConfig config;
  config.loadSeconds = 0.5;
  eng::Object& o = scene.create("Services");
  auto& host = o.addComponent<eng::ServiceHost>(std::make_unique<eng::RecordingHaptics>(),
                                                std::make_unique<eng::Analytics>(""),
                                                std::make_unique<eng::Ads>(config));
  EXPECT_EQ(scene.system<eng::Haptics>(), &host.haptics());
  EXPECT_EQ(scene.system<eng::Analytics>(), &host.analytics());
  EXPECT_EQ(scene.system<eng::Ads>(), &host.ads());

  scene.time().time = 2.0;
  host.haptics().setEnabled(true);
  host.haptics().lightImpact();
  host.analytics().gameStarted("1");
  // The services were built without a clock, so a time of 2.0 can only come from the host. The
  // cast holds because the test handed in a RecordingHaptics.
  EXPECT_DOUBLE_EQ(static_cast<eng::RecordingHaptics&>(host.haptics()).pulses().at(0).time, 2.0);
  EXPECT_DOUBLE_EQ(host.analytics().events().at(0)["time"].get<double>(), 2.0);

  scene.time().realtimeSinceStartup = 0.6;
  // The component is new, so it is started before the first update; both scene clocks are by now
  // past the half second of loading.
  scene.startPending();
  scene.update();
  EXPECT_TRUE(host.ads().rewardedAvailable());

  // Removal is complete after flushDestroyed, so from here the scene is asked and host is no
  // longer used.
  scene.destroy(o);
  scene.flushDestroyed();
  EXPECT_EQ(scene.system<eng::Haptics>(), nullptr);
  EXPECT_EQ(scene.system<eng::Ads>(), nullptr);
}
