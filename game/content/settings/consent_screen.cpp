/*
 * Keeps the consent service and its panel in step by polling. Code elsewhere opens the settings on
 * the service, not on this screen; update() then compares the service's open state with the
 * panel's active state and calls show() or hide() when they differ. The toggles are filled from
 * the service's choice on show and read back by save(), so nothing is stored while the player is
 * still switching them. buildConsentScreen() makes the objects first and adds the component last,
 * inside one scene build.
 */
#include "game/content/settings/consent_screen.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/analytics.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/content/hud/canvas_orientation.h"
#include "game/content/hud/larger_text.h"
#include "game/content/hud/hud_style.h"
#include "game/content/hud/outlined_text.h"
#include "game/content/settings/settings_widgets.h"

namespace settings {

namespace s = hud::style;

// The service is made here and not in the constructor because it needs the scene's SettingsStore.
// Opening it at this point only changes the service; the panel itself is switched on by update().
void ConsentScreen::awake() {
  consent_ = std::make_unique<eng::Consent>(config_, scene().system<eng::SettingsStore>());
  scene().setSystem<eng::Consent>(consent_.get());
  boundAnalytics_ = scene().system<eng::Analytics>();
  consent_->bindAnalytics(boundAnalytics_);
  // Where the rules apply, the first start asks before the run can begin.
  if (consent_->needsAsking()) consent_->openSettings();
}

// consent_ dies with this component, so the scene must not keep a pointer to it. The registration
// is cleared only if it is still this screen's own: a service registered later by someone else
// stays in place.
void ConsentScreen::onDestroy() {
  if (consent_) consent_->bindAnalytics(nullptr);
  if (scene().system<eng::Consent>() == consent_.get()) scene().setSystem<eng::Consent>(nullptr);
}

// Also false when the panel was never wired or is already destroyed.
bool ConsentScreen::shown() const {
  const eng::Object* p = panel.get();
  return p && p->activeSelf();
}

void ConsentScreen::update() {
  // The analytics may be registered (or replaced) after this screen.
  if (eng::Analytics* analytics = scene().system<eng::Analytics>(); analytics != boundAnalytics_) {
    // The pointer is remembered only to notice a change. Null counts as a change too, so the
    // service is also told when the analytics go away.
    boundAnalytics_ = analytics;
    consent_->bindAnalytics(analytics);
  }
  if (consent_->settingsOpen() && !shown()) show();
  if (!consent_->settingsOpen() && shown()) hide();
}

void ConsentScreen::show() {
  const eng::ConsentChoice now = consent_->choice();
  // Set without notifying, so filling in the stored choice does not look like a tap by the player.
  if (eng::Toggle* t = adsToggle.get()) t->setIsOn(now.personalisedAds, /*notify=*/false);
  if (eng::Toggle* t = analyticsToggle.get()) t->setIsOn(now.analytics, /*notify=*/false);
  if (eng::Object* p = panel.get()) p->setActive(true);
  eng::Time& t = scene().time();
  // Must be read before the scale is set to 0. If the game already stood at 0, pausedGame_ is
  // false and hide() leaves the time stopped for whoever stopped it; if it ran at 1, hide() starts
  // it again.
  pausedGame_ = t.timeScale != 0.0f;
  t.timeScale = 0.0f;
}

void ConsentScreen::hide() {
  if (eng::Object* p = panel.get()) p->setActive(false);
  if (pausedGame_) scene().time().timeScale = 1.0f;
  pausedGame_ = false;
}

// Does not touch the panel: the next update() finds the service's settings closed and calls
// hide(), which also lets the time run again.
void ConsentScreen::save() {
  const eng::Toggle* ads = adsToggle.get();
  const eng::Toggle* analytics = analyticsToggle.get();
  consent_->choose({.personalisedAds = ads ? ads->isOn() : true, .analytics = analytics ? analytics->isOn() : true});
}

namespace {

// `y` is the row's top edge measured from the panel's top, so it is negative. The toggle gets the
// plain name and the parts around it get suffixes: "ConsentAds" gives "ConsentAdsRow" and
// "ConsentAdsCaption".
eng::Toggle& choiceRow(eng::Object& panel, const char* caption, const char* toggleName, float y) {
  eng::Image& row = hud::panel(panel, std::string(toggleName) + "Row", {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f},
                                                                       .position = {0, y}, .size = {760, 140}},
                               s::kPink, 70);
  // The row's picture takes no touches; the clear face made by rowCheckBox() does.
  row.raycastTarget = false;
  hud::label(row.object(), std::string(toggleName) + "Caption", {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {50, 0}, .size = {560, 140}},
             caption, s::kSmallSize, eng::TextAlign::Left);
  return rowCheckBox(row.object(), toggleName, 84, 24);
}

}  // namespace

eng::Object& buildConsentScreen(eng::Scene& scene, eng::ConsentConfig config) {
  scene.beginBuild();
  eng::Object& root = scene.create("ConsentCanvas");
  auto& canvas = root.addComponent<eng::Canvas>();
  root.addComponent<LargerText>();
  root.addComponent<CanvasOrientation>();
  canvas.expand = true;
  canvas.sortOrder = kConsentSortOrder;
  root.addComponent<eng::RectTransform>();

  eng::Object& screen = hud::stretched(root, "ConsentPanel");
  // touchBlocker() returns its object switched off. Here it is switched on at once, because it
  // lives inside the panel and so comes and goes with it.
  touchBlocker(screen, "ConsentBlocker").setActive(true);
  hud::dimmer(screen, s::kDim);
  eng::Image& body = hud::panel(screen, "Panel", {.size = {880, 900}}, s::kPanel, s::kPanelRadius);
  body.raycastTarget = false;
  hud::label(body.object(), "ConsentTitle", {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0, -50},
                                      .size = {760, 110}},
             "PRIVACY", s::kHeadingSize, eng::TextAlign::Center, s::kPink);
  auto& note = hud::label(body.object(), "ConsentNote", {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0, -180},
                                                  .size = {760, 180}},
                          "Choose what we may use. You can change it any time in Settings.", s::kSmallSize,
                          eng::TextAlign::Center, s::kInk);
  note.wrap = true;
  note.outlineWidth = 0.0f;
  note.shadowOffset = {0.0f, 0.0f};
  // Rows are 140 high, so the first covers 380 to 520 below the top and the second 540 to 680. The
  // save button's top edge is at 900 - 60 - 150 = 690, which leaves 10 units; a third row needs a
  // taller panel.
  eng::Toggle& ads = choiceRow(body.object(), "PERSONALISED ADS", "ConsentAds", -380);
  eng::Toggle& analytics = choiceRow(body.object(), "ANALYTICS", "ConsentAnalytics", -540);
  eng::Button& save = hud::button(body.object(), "ConsentSave", {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f},
                                                                 .position = {0, 60}, .size = {520, 150}},
                                  "SAVE", s::kMint, s::kMintDark);
  // Starts hidden, so that shown() is false and the first update() with open settings goes through
  // show(), which fills the toggles and pauses the game.
  screen.setActive(false);

  // On the canvas root and not on the panel, since the root stays active while the panel is off
  // and update() has to run to open it.
  auto& component = root.addComponent<ConsentScreen>(config);
  component.panel = &screen;
  component.adsToggle = &ads;
  component.analyticsToggle = &analytics;
  const eng::Ref<ConsentScreen> self(&component);
  // Holds a Ref and not the bare pointer, so a click after the component is gone does nothing.
  save.onClick.addListener([self] {
    if (ConsentScreen* c = self.get()) c->save();
  });
  scene.endBuild();
  return root;
}

}  // namespace settings
