#include "game/autopilot/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/services/ads.h"
#include "engine/ui/gui.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "game/core/global.h"
#include "game/core/names.h"

namespace {

constexpr float kTapPause = 0.6f;       // seconds between two taps on a screen, as a person reads it
constexpr float kSpeedEase = 0.2f;      // smoothing of her observed speed
const eng::vec4 kLabelColour{0.85f, 0.15f, 0.45f, 1.0f};
constexpr float kLabelSize = 0.022f;  // of the screen's shorter side

// Where a start tap lands: the middle of the screen, clear of every button.
eng::vec2 coverSpot(eng::Scene& scene, eng::UiSystem& ui) {
  const eng::Screen& s = scene.screen();
  // Heights are fractions up from the bottom: on a 1000 x 2000 screen it tries (500, 800), then y
  // 600, 1000 and 400.
  for (const float up : {0.4f, 0.3f, 0.5f, 0.2f}) {
    const eng::vec2 at{0.5f * static_cast<float>(s.width), up * static_cast<float>(s.height)};
    if (!ui.selectableAt(scene, at)) return at;
  }
  return {0.5f * static_cast<float>(s.width), 0.4f * static_cast<float>(s.height)};
}

}  // namespace

void autopilot::switchOn(bool value) {
  if (on == value) return;
  on = value;
  if (!on) {
    // Without this a held or dragging touch would stay down in the input after switching off.
    if (auto* input = scene().system<eng::Input>()) finger_.lift(*input);
  }
}

void autopilot::start() {
  const char* names[kButtons] = {"DailyGiftClaim", "GiftKeep", "Next", "Retry"};
  for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i] = scene().findIncludingInactive(names[i]);
}

bool autopilot::tapButton(eng::Input& input, eng::Object* o) {
  auto* ui = scene().system<eng::UiSystem>();
  if (!ui || !o || !o->activeInHierarchy()) return false;
  const auto* rect = o->getComponent<eng::RectTransform>();
  const auto* button = o->getComponent<eng::Selectable>();
  if (!rect || !button) return false;
  const eng::UiRect r = rect->screenRect();
  const eng::vec2 centre{r.x + 0.5f * r.width, r.y + 0.5f * r.height};
  // Only what a finger there would really press: shown, on top, interactable.
  if (ui->selectableAt(scene(), centre) != button) return false;
  finger_.tap(input, centre);
  return true;
}

void autopilot::update() {
  auto* input = scene().system<eng::Input>();
  if (!input) return;
  if (input->keyDown(eng::Key::P)) switchOn(!on);
  if (!on) return;
  // Must come before the pause check and play(): a tap made last frame then ends even while
  // paused, and play() starts with no tap pending.
  finger_.beginFrame(*input);
  if (time().timeScale == 0.0f) return;  // paused: the settings popup is open
  play(*input);
}

void autopilot::play(eng::Input& input) {
  const float dt = time().deltaTime;
  reader_.read(scene(), dt, planner_.window(), view_);
  const pilot::RunnerView& runner = view_.runner;
  if (runner.present && dt > 0.0f) {
    const float seen = (runner.position.x - lastX_) / dt;
    if (std::fabs(seen) < 50.0f) speed_ += (seen - speed_) * kSpeedEase;
  }
  lastX_ = runner.position.x;
  waitTaps_ -= dt;

  // A gift waits for its button: the daily gift is claimed, a won look kept
  // (the computer player never buys nor dresses her).
  for (const Button gift : {DailyGiftClaim, GiftKeep}) {
    if (waitTaps_ <= 0.0f && tapButton(input, buttons_[gift].get())) {
      waitTaps_ = kTapPause;
      return;
    }
  }

  const eng::Screen& screen = scene().screen();
  const TrackedString& status = global::gameStatus();
  if (status == status::cover) {
    // Start once the level shows, as a person would.
    if (waitTaps_ > 0.0f || !view_.levelShown) return;
    if (auto* ui = scene().system<eng::UiSystem>()) finger_.tap(input, coverSpot(scene(), *ui));
    waitTaps_ = kTapPause;
  } else if (status == status::towerprepare || status == status::tower) {
    finger_.hold(input, screen);
  } else if (status == status::win || status == status::die) {
    if (finger_.isDown()) finger_.lift(input);
    if (waitTaps_ > 0.0f) return;
    if (tapButton(input, buttons_[status == status::win ? Next : Retry].get())) waitTaps_ = kTapPause;
  } else if (status == status::play && runner.present) {
    switch (runner.activity) {
      case pilot::RunnerActivity::Running:
      case pilot::RunnerActivity::Flying:
        finger_.steer(input, screen, runner.position.z, planner_.plan(view_, speed_), pilot::Steering::Running,
                      dt);
        break;
      case pilot::RunnerActivity::Chair:
        finger_.steer(input, screen, runner.position.z, planner_.plan(view_, speed_), pilot::Steering::Chair,
                      dt);
        break;
      case pilot::RunnerActivity::Finishing:
        finger_.hold(input, screen);
        break;
      default:
        break;
    }
  }
}

void autopilot::onGUI() {
  if (!on) return;
  auto* ui = scene().system<eng::UiSystem>();
  if (!ui) return;
  // An advert covers the whole screen; the label would print over its title.
  if (const auto* ads = scene().system<eng::Ads>(); ads && (ads->interstitialOpen() || ads->rewardedOpen())) return;
  // In the bottom-left corner, which no screen of the game uses: over the
  // world's edge, not over a title, a panel or the tower (and clear of a
  // home bar or rounded corner).
  const eng::Screen& s = scene().screen();
  const float size = static_cast<float>(std::min(s.width, s.height)) * kLabelSize;
  ui->gui().label({s.safeInsets.left + size * 0.6f, s.safeInsets.bottom + size * 0.5f, size * 8.0f, size * 1.2f},
                  "AUTOPILOT",
                  {.fontSize = size, .color = kLabelColour, .align = eng::TextAlign::Left,
                   .verticalAlign = eng::TextVerticalAlign::Bottom});
}

autopilot& installAutopilot(eng::Engine& engine, bool on) {
  auto& pilot = engine.scene().create("Autopilot").addComponent<autopilot>();
  pilot.on = on;
  // The report writer may outlive the component, so it checks the reference and reports false once
  // that is gone.
  eng::Ref<autopilot> ref(&pilot);
  engine.addReportWriter([ref](nlohmann::json& report) {
    const autopilot* p = ref.get();
    report["autopilot"] = p && p->on;
  });
  return pilot;
}
