/*
 * update() smooths the frame time and onGUI() draws label()'s text for it, so sudden changes show
 * up gradually.
 */
#include "game/interface/fps.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_system.h"

namespace {

// Fixed decimals, halves rounded away from zero (the overlay's number style).
std::string fixed(float value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  const double scale = decimals == 1 ? 10.0 : 1.0;
  // 16.6667 with one decimal becomes 167, split below into 16 and 7.
  const long long n = std::llround(static_cast<double>(value) * scale);
  if (decimals == 0) return std::to_string(n);
  const long long whole = std::llabs(n) / 10;
  const long long tenth = std::llabs(n) % 10;
  // The sign is taken from n because the whole part of -0.5 is 0.
  return (n < 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(tenth);
}

}  // namespace

std::string fps::label(float deltaTime) {
  const float ms = deltaTime * 1000.0f;
  // A frame time of 0 divides to infinity, which prints as "Infinity".
  const float rate = 1.0f / deltaTime;
  return fixed(ms, 1) + " ms (" + fixed(rate, 0) + " fps)";
}

// Starting from 0, steady 16.7 ms frames read 1.7 at first and about 90% of the real value after
// 22 frames.
void fps::update() { deltaTime += (time().unscaledDeltaTime - deltaTime) * 0.1f; }

void fps::onGUI() {
  eng::UiSystem* ui = scene().system<eng::UiSystem>();
  if (!ui) return;
  const eng::Screen& s = scene().screen();
  // Integer division: a height of 1080 gives 21.
  const int size = s.height * 2 / 100;
  ui->gui().label(eng::Gui::fromTop(s, {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(size)}),
                  label(deltaTime),
                  {.fontSize = static_cast<float>(size), .color = {0.0f, 0.0f, 0.5f, 1.0f},
                   .align = eng::TextAlign::Left, .verticalAlign = eng::TextVerticalAlign::Top});
}
