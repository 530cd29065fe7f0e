// Puts the wardrobe into a bootstrapped game: its state ("Wardrobe",
// game/wardrobe/wardrobe_keeper.h), a canvas over the HUD ("WardrobeCanvas")
// with the WARDROBE button of the cover ("WardrobeButton"), the wardrobe
// screen, the gift reveal and the daily gift screen, the gift bar on the win
// screen, and the report's `wardrobe` and `dailyGiftOpen` fields. The daily
// gift screen opens at the first frame when today's gift is due.
// Call it once, after the HUD canvas is built.
//
//     installWardrobe(engine, calendar::today());
#pragma once

namespace eng {
class Engine;
}

namespace hud {

void installWardrobe(eng::Engine& engine, int today);

}  // namespace hud
