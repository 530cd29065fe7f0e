// SafeArea: keeps a full-screen UI group out of the parts of the screen a
// notch, rounded corners or a home bar cover (eng::Screen::safeInsets). On
// an object that fills its canvas, it insets the object's rectangle by the
// insets, in canvas units, after every frame and once at start, so what is
// anchored to the group's edges stays clear of them. Backgrounds that must
// cover the whole screen (dims) belong outside such a group.
//
//     eng::Object& hud = stretched(canvas, "Hud");
//     hud.addComponent<SafeArea>();
#pragma once

#include "engine/core/component.h"

class SafeArea : public eng::Component {
 public:
  void start() override { apply(); }
  void lateUpdate() override { apply(); }

 private:
  void apply();
};
