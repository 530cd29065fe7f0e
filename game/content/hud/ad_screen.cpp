// The demonstration advert: a dim over everything, a bright "screen" that
// says what it is, a countdown and a round close button.
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/content/hud/canvas_orientation.h"
#include "game/content/hud/safe_area.h"
#include "game/content/hud/larger_text.h"
#include "game/content/hud/hud_bonus.h"
#include "game/content/hud/hud_style.h"
#include "game/content/hud/hud_widgets.h"
#include "game/content/hud/outlined_text.h"
#include "game/interface/ad_overlay.h"

namespace hud {

namespace s = style;

eng::Object& buildAdOverlay(eng::Scene& scene) {
  eng::Object& root = scene.create("AdCanvas");
  auto& canvas = root.addComponent<eng::Canvas>();
  root.addComponent<LargerText>();
  root.addComponent<CanvasOrientation>();
  canvas.expand = true;
  canvas.sortOrder = kAdSortOrder;
  root.addComponent<eng::RectTransform>();
  eng::Object& p = stretched(root, "AdPanel");
  // Swallows every touch: an interactable that does nothing.
  eng::Object& blocker = stretched(p, "AdBlocker");
  blocker.addComponent<eng::Image>().setColor({0.08f, 0.03f, 0.14f, 0.92f});
  blocker.addComponent<eng::Button>();
  // A landscape screen holds the advert smaller; its backdrop still covers it all.
  auto& fit = p.addComponent<FitToCanvas>();
  fit.height = 1400.0f;

  // The screen only shows; touches on it fall through to the blocker.
  eng::Image& screen = panel(p, "AdScreen", {.position = {0, 60}, .size = {920, 1240}}, s::kViolet, s::kPanelRadius);
  screen.raycastTarget = false;
  eng::Image& edge = panel(screen.object(), "Edge", {.size = {920, 1240}}, s::kWhite, s::kPanelRadius);
  edge.outline = 10.0f;
  edge.raycastTarget = false;
  OutlinedText& kind = label(screen.object(), "AdKind", {.anchor = {0.5f, 1.0f}, .position = {0, -120}, .size = {860, 120}},
                             "ADVERT", s::kHeadingSize);
  icon(screen.object(), "AdSign", {.position = {0, 150}, .size = {360, 360}}, eng::ImageShape::Play, s::kSun);
  label(screen.object(), "AdTitle", {.position = {0, -120}, .size = {860, 110}}, "DEMO ADVERT", s::kTitleSize,
        eng::TextAlign::Center, s::kSun);
  OutlinedText& note = label(screen.object(), "AdNote", {.position = {0, -300}, .size = {800, 200}},
                             "This is a demonstration.\nNo real advert is shown.", s::kSmallSize);
  note.wrap = true;
  OutlinedText& count = label(screen.object(), "AdCountdown", {.anchor = {0.5f, 0.0f}, .position = {0, 120}, .size = {860, 110}},
                              "", s::kHeadingSize, eng::TextAlign::Center, s::kGain);

  // Clear of a notch: a group of its own that touches pass through.
  eng::Object& safe = stretched(p, "AdSafeArea");
  safe.addComponent<SafeArea>();
  fit.keepFull = {&blocker, &safe};
  eng::Button& close = button(safe, "AdClose", {.anchor = {1.0f, 1.0f}, .pivot = {1.0f, 1.0f}, .position = {-s::kEdge, -s::kEdge},
                                             .size = {150, 150}},
                              "", s::kCoral, s::kCoralDark);
  eng::Object* face = close.object().find("Face");
  icon(face ? *face : close.object(), "AdCloseIcon", {.size = {90, 90}}, eng::ImageShape::Cross, s::kWhite);

  auto& overlay = root.addComponent<adOverlay>();
  overlay.panel = &p;
  overlay.kindText = &kind;
  overlay.countdownText = &count;
  overlay.closeButton = &close;
  return root;
}

}  // namespace hud
