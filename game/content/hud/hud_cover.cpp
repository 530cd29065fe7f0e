// The start cover and the win confetti.
#include "engine/anim/particle_system.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/content/hud/safe_area.h"
#include "game/content/hud/breathe.h"
#include "game/content/hud/camera_attachment.h"
#include "game/content/hud/hud_parts.h"
#include "game/content/hud/hud_style.h"
#include "game/content/hud/hud_widgets.h"
#include "game/content/hud/outlined_text.h"

namespace hud {

namespace s = style;

// Title at the top, the call to tap at the bottom; the runner stays in view
// between them. Nothing on it takes touches: the first tap goes to the game.
void buildCover(eng::Object& canvas) {
  eng::Object& cover = stretched(canvas, "Cover");
  cover.addComponent<SafeArea>();
  auto& group = cover.addComponent<eng::CanvasGroup>();
  group.blocksRaycasts = false;

  OutlinedText& title = label(cover, "Title", {.anchor = {0.5f, 1.0f}, .position = {0, -560}, .size = {1000, 200}},
                              "TRESSES", 170.0f, eng::TextAlign::Center, s::kPink);
  title.outlineColor = s::kWhite;
  title.outlineWidth = 9.0f;
  title.shadowColor = s::kInk;
  title.shadowOffset = {0, -16};
  label(cover, "Tagline", {.anchor = {0.5f, 1.0f}, .position = {0, -700}, .size = {1000, 90}},
        "GROW IT. SWING IT. LET IT DOWN!", s::kSmallSize);

  eng::Image& chip = panel(cover, "TapToPlay", {.anchor = {0.5f, 0.0f}, .position = {0, 360}, .size = {720, 170}},
                           s::kPill, 85);
  chip.raycastTarget = false;
  // A finger's tap: a dot in a ring.
  eng::Image& ring = icon(chip.object(), "Tap", {.anchor = {0, 0.5f}, .position = {105, 0}, .size = {112, 112}},
                          eng::ImageShape::Circle, s::kSun);
  ring.outline = 12.0f;
  icon(ring.object(), "Dot", {.size = {52, 52}}, eng::ImageShape::Circle, s::kWhite);
  chip.object().addComponent<Breathe>();
  label(chip.object(), "TapToPlayText", {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {190, 0}, .size = {500, 150}},
        "TAP TO PLAY", s::kHeadingSize, eng::TextAlign::Left);
}

// Square confetti in the camera's view: a first burst, then a steady fall
// for as long as it plays (the win screen stops and clears it).
eng::Object& buildConfetti(eng::Object& canvas) {
  eng::Object& fx = canvas.scene().create("WinFx", &canvas.transform());
  fx.addComponent<eng::ParticleSystem>(eng::ParticleSettings{
      .duration = 30.0f,  // one burst, then the steady fall
      .looping = true,
      .rateOverTime = 45.0f,
      .burstCount = 90,
      .startLifetime = {3.5f, 5.0f},
      .startSpeed = {0.4f, 1.6f},
      .startSize = {0.09f, 0.16f},
      .startRotation = {0.0f, 360.0f},
      .angularVelocity = {-360.0f, 360.0f},
      .startColor = eng::ColorRange{s::kPink, s::kSun},
      .gravityModifier = 0.12f,
      .shape = eng::EmitShape::Cone,
      .shapeRadius = 3.2f,
      .coneAngle = 35.0f,
      .space = eng::SimulationSpace::Local,
      .maxParticles = 600,
      .playOnAwake = false,
      .material = {.id = 2},  // flat tiles
  });
  // Above the top of the view, emitting downward (local +z turned to -y).
  auto& mount = fx.addComponent<CameraAttachment>();
  mount.localPosition = {0.0f, 3.6f, 5.0f};
  mount.localEuler = {90.0f, 0.0f, 0.0f};
  return fx;
}

}  // namespace hud
