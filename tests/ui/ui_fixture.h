// A scene with a UI system and one portrait canvas, plus helpers that place
// elements the way content authors do.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng::test {

struct Placement {
  vec2 anchorMin{0.5f};
  vec2 anchorMax{0.5f};
  vec2 pivot{0.5f};
  vec2 position{0.0f};
  vec2 size{100.0f};
};

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    scene.setSystem<UiSystem>(&ui);
    scene.setSystem<Input>(&input);
    setScreen(1080, 1920);
    canvasObject = &scene.create("Canvas");
    canvas = &canvasObject->addComponent<Canvas>();
    canvasObject->addComponent<RectTransform>();
  }

  void setScreen(int w, int h) {
    scene.screen().width = w;
    scene.screen().height = h;
  }

  Object& element(const std::string& name, const Placement& p, Object* parent = nullptr) {
    Object& o = scene.create(name, &(parent ? parent : canvasObject)->transform());
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = p.anchorMin;
    rt.anchorMax = p.anchorMax;
    rt.pivot = p.pivot;
    rt.anchoredPosition = p.position;
    rt.sizeDelta = p.size;
    return o;
  }

  // One input frame as the engine runs it: events, then the UI's turn.
  void frame() {
    input.beginFrame();
    ui.processInput(scene, input);
  }
  void tap(vec2 down, vec2 up, int finger = 0) {
    input.touchDown(finger, down);
    frame();
    input.touchUp(finger, up);
    frame();
  }

  UiSystem ui;
  Input input;
  Scene scene;  // after the systems it points to, so it goes first
  Object* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

inline void expectRect(const UiRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace eng::test
