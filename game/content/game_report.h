// The game's fields in the engine's JSON report (headless --report, the web
// report call): game status and counters, the runner's state, hair, steering
// and position, her body's rectangle on the main camera's picture
// (runnerView), race progress and the progress bar, the text of every HUD
// label by object name, the timelines of the game status and of the
// runner's state, and what the services heard (haptic pulses, analytics
// events, ads). Read at report time from the live scene.
#pragma once

namespace eng {
class Engine;
class ServiceHost;
}  // namespace eng

// `services` must live as long as the engine's scene (it is one of its components).
void addGameReport(eng::Engine& engine, eng::ServiceHost& services);
