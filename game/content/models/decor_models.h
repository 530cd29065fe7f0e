// Decorations: sweets and toys that turn beside the track, and the far
// scenery of sky and horizon.
//
// Each turning decoration is one part, "Visual", centred on its root so it
// spins in place about any axis (a rotator component turns the root or
// the part). Scenery props are big and simple: they stand far away, where
// fog softens them into the sky.
//   Candy, Star, Balloon, Lollipop   "Visual"
//   Cloud, Hills, Rainbow            "Visual" (sitting on y = 0 where it matters)
#pragma once

#include "game/content/models/model.h"

namespace models {

Model candyModel();
Model starModel();
Model balloonModel();
Model lollipopModel();
Model cloudModel();
Model hillsModel();
Model rainbowModel();

}  // namespace models
