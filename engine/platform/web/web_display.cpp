/*
 * Answers display questions by asking the browser on each call, and keeps the screen awake through
 * one state object on window. That object separates what the game wants from the lock actually
 * held, because the browser grants locks later and can end them itself. Calls and visibility
 * changes both go through its take and drop functions, which can be repeated without harm.
 */
#include "engine/platform/web/web_display.h"

#include <emscripten/emscripten.h>

// A hidden element padded by the insets: its computed padding is their value.
EM_JS(double, tresses_safe_inset, (int edge), {
  var probe = document.getElementById('tresses-safe-area-probe');
  if (!probe) {
    probe = document.createElement('div');
    probe.id = 'tresses-safe-area-probe';
    probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
  }
  var style = window.getComputedStyle(probe);
  var value = parseFloat([style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft][edge]);
  return isFinite(value) && value > 0 ? value : 0;
});

EM_JS(int, tresses_prefers_reduced_motion, (), {
  return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});

EM_JS(void, tresses_keep_screen_on, (int on), {
  var w = window.tressesWakeLock;
  if (!w) {
    w = window.tressesWakeLock = {wanted: false, lock: null, asking: false};
    w.take = function () {
      if (!w.wanted || w.lock || w.asking || document.visibilityState !== 'visible') return;
      if (!navigator.wakeLock || !navigator.wakeLock.request) return;
      // Blocks a second request while this one is pending, as w.lock is still null until it
      // resolves.
      w.asking = true;
      navigator.wakeLock.request('screen').then(function (lock) {
        w.asking = false;
        w.lock = lock;
        // A release by the browser clears the field so take() can ask again; the comparison
        // ignores a late event from an older lock.
        lock.addEventListener('release', function () { if (w.lock === lock) w.lock = null; });
        // The wish may have been withdrawn while the request was pending, when drop() had no lock
        // to release.
        if (!w.wanted) w.drop();
      }, function (e) {
        w.asking = false;
        console.log('screen wake lock refused: ' + e);
      });
    };
    w.drop = function () {
      var lock = w.lock;
      w.lock = null;
      if (lock) lock.release().catch(function () {});
    };
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'visible') w.take(); else w.drop();
    });
  }
  w.wanted = !!on;
  if (w.wanted) w.take(); else w.drop();
});

namespace eng {

// Edges 0 to 3 pick top, right, bottom and left from the script's array.
SafeInsets safeAreaInsets() {
  return {static_cast<float>(tresses_safe_inset(0)), static_cast<float>(tresses_safe_inset(1)),
          static_cast<float>(tresses_safe_inset(2)), static_cast<float>(tresses_safe_inset(3))};
}

bool prefersReducedMotion() { return tresses_prefers_reduced_motion() == 1; }

void keepScreenOn(bool on) { tresses_keep_screen_on(on ? 1 : 0); }

}  // namespace eng
