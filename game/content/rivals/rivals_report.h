// The rivals' fields in the engine's JSON report: for "Rival1" and "Rival2"
// (hidden ones included) their running state, hair length and colour, race
// progress and slot, position and whether they are shown ("rivals"); and the
// HUD's place number as the player sees it ("place": shown, digit, ending).
// Read at report time from the live scene.
#pragma once

namespace eng {
class Engine;
}

void addRivalsReport(eng::Engine& engine);
