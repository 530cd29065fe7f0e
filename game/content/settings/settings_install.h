// Puts the settings popup, the consent service and the camera tools into a
// game that has its HUD canvas ("Canvas") and camera ("Main Camera") built.
//
// In this order: checks that the asset folder holds a usable theme (none is
// an error: the popup would have no colours); builds the consent screen,
// which owns and registers the consent service; adds "ComfortDefaults"
// (what the system asks for, game/interface/settings/ComfortSettings.h);
// adds the HUD's settings
// button (which creates the hidden popup); puts `screenshot` and
// `DepthTexture` on the camera, and `fps` when asked; registers the report
// fields of game/content/settings/settings_report.h.
// Returns false with `error` set, having built nothing, when something it
// needs is missing. Call it once, after the services are registered.
//
//     std::string error;
//     if (!settings::installSettings(engine, {.showFps = true}, error)) return fail(error);
#pragma once

#include <string>

#include "engine/services/consent.h"

namespace eng {
class Engine;
}

namespace settings {

struct SettingsOptions {
  eng::ConsentConfig consent;  // --consent applies|not-applies
  bool showFps = false;        // --fps
  // The system asks for reduced motion (the web page's prefers-reduced-motion):
  // the "reduceMotion" setting is on until the player stores otherwise.
  bool systemReducedMotion = false;
};

// The themes of `assetDir`; false with `error` naming the folder or file.
// An empty `assetDir` (tests without files) passes: the popup keeps its
// built-in colours.
bool checkThemes(const std::string& assetDir, std::string& error);

bool installSettings(eng::Engine& engine, const SettingsOptions& options, std::string& error);

}  // namespace settings
