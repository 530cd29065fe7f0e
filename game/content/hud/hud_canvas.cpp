#include "game/content/hud/hud_canvas.h"

#include "engine/anim/animation.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/content/hud/canvas_orientation.h"
#include "game/content/hud/larger_text.h"
#include "game/content/hud/hud_bonus.h"
#include "game/content/hud/hud_clips.h"
#include "game/content/hud/hud_parts.h"
#include "game/interface/ui.h"
#include "game/core/names.h"

eng::Object& buildHudCanvas(eng::Scene& scene) {
  eng::Object& canvas = scene.create(std::string(objectName::Canvas));
  // Half way between fitting the width and the height: portrait phones of
  // every shape keep the whole layout on screen.
  canvas.addComponent<eng::Canvas>().expand = true;
  canvas.addComponent<LargerText>();
  canvas.addComponent<CanvasOrientation>();
  canvas.addComponent<eng::RectTransform>();
  auto& clips = canvas.addComponent<eng::Animation>();
  for (eng::AnimationClip& c : hud::canvasClips()) clips.addClip(std::move(c));

  // Back to front: the run's HUD, the cover over it, the end screens on top.
  const hud::RunHud run = hud::buildRunHud(canvas);
  hud::buildCover(canvas);
  const hud::EndScreens screens = hud::buildEndScreens(canvas);
  eng::Object& confetti = hud::buildConfetti(canvas);
  hud::buildAdOverlay(scene);

  auto& hud = canvas.addComponent<ui>();
  // A second HUD removes itself as it is created; there is nothing to wire.
  if (canvas.isDestroyed()) return canvas;
  hud.coinsValue = run.coinsValue;
  hud.progressBar = run.progressBar;
  hud.levelNum = run.levelNum;
  hud.currentLevel = run.currentLevel;
  hud.nextLevel = run.nextLevel;
  hud.failText = screens.failText;
  hud.addedPoints = run.addedPoints;
  hud.finishTutor = run.finishTutor;
  hud.flyTutor = run.flyTutor;
  hud.dragTutor = run.dragTutor;
  hud.colorTutor = run.colorTutor;
  hud.winFx = &confetti;
  hud.placeNum = run.placeNum;
  hud.placeEnding = run.placeEnding;
  hud.smile = run.smile;

  // Weak refs: a button never calls a HUD that is gone.
  const eng::Ref<ui> self(&hud);
  screens.next->onClick.addListener([self] {
    if (ui* h = self.get()) h->next();
  });
  screens.retry->onClick.addListener([self] {
    if (ui* h = self.get()) h->restart();
  });
  return canvas;
}
