// What the page's display asks of the game, and what the game asks of it.
//
//   safeAreaInsets()        the edges a notch, rounded corners or a home bar
//                           cover: the CSS env(safe-area-inset-*) values (the
//                           page sets viewport-fit=cover), in CSS pixels
//   prefersReducedMotion()  the system asks for reduced motion
//                           (prefers-reduced-motion: reduce)
//   keepScreenOn(on)        holds a screen wake lock while `on` (the screen
//                           does not dim during a run) and lets it go when
//                           off; the lock is taken again when the page shows
//                           after being hidden, since browsers drop it then.
//                           Browsers without the Wake Lock API are left alone.
//
//     screen.safeInsets = eng::safeAreaInsets() * devicePixelRatio;
//     eng::keepScreenOn(status == "play");
#pragma once

#include "engine/core/time.h"

namespace eng {

SafeInsets safeAreaInsets();
bool prefersReducedMotion();
void keepScreenOn(bool on);

}  // namespace eng
