/*
 * Registers a writer that fills the pause, popup, consent and comfort fields from the state at the
 * moment a report is written.
 */
#include "game/content/settings/settings_report.h"

#include "engine/runtime/engine.h"
#include "engine/services/consent.h"
#include "game/interface/settings/ComfortSettings.h"
#include "game/interface/settings/PopUpSettings.h"

namespace settings {

void addSettingsReport(eng::Engine& engine) {
  // The engine owns both the scene and this writer, so the reference holds.
  eng::Scene& scene = engine.scene();
  engine.addReportWriter([&scene](nlohmann::json& report) {
    // Looked up on every report and not once at registration. Without a popup or a consent service
    // the field is still written, as false.
    const PopUpSettings* popup = PopUpSettings::Instance();
    const eng::Consent* consent = scene.system<eng::Consent>();
    report["paused"] = scene.time().timeScale == 0.0f;
    report["settingsVisible"] = popup && popup->visible();
    report["consentScreenOpen"] = consent && consent->settingsOpen();
    report["comfort"] = {{"reduceMotion", comfort::reduceMotion(scene)},
                         {"tapToHold", comfort::tapToHold(scene)},
                         {"largerText", comfort::largerText(scene)}};
  });
}

}  // namespace settings
