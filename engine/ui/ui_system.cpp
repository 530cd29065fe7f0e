/*
 * Routes touches to widgets and gathers a scene's draw list. processInput() starts and ends
 * presses and then works out the pressed flags, which buildDrawList() later turns into tints. Hit
 * testing and drawing use the same canvas order and the same walk, so the graphic that is hit is
 * the one seen on top. Canvases and pressed widgets are held through Refs that read null once the
 * target is destroyed, so each is checked before use. Immediate labels live from one
 * processInput() to the next and must be added between it and buildDrawList().
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_walk.h"

namespace eng {

namespace {

// Whether a press by this finger still counts as over its element.
bool over(const Selectable& s, vec2 position) { return layoutOf(s.object()).containsScreenPoint(position); }

const Touch* findTouch(const Input& input, int fingerId) {
  for (const Touch& t : input.touches()) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

}  // namespace

UiSystem::UiSystem() {
  canvases_.reserve(8);
  canvasOrder_.reserve(8);
  presses_.reserve(10);
}

void UiSystem::addCanvas(Canvas& canvas) {
  const Ref<Canvas> ref(&canvas);
  if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

void UiSystem::removeCanvas(Canvas& canvas) {
  // A destroyed canvas's refs already read null: drop those too.
  const Ref<Canvas> ref(&canvas);
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c == ref || !c; });
}

// The result is a shared list that the next call rebuilds, so a visitor must not start another
// raycast or draw while a walk is going through it.
const std::vector<Canvas*>& UiSystem::canvasesInOrder(Scene& scene) {
  canvasOrder_.clear();
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.get();
    if (c && c->isLive() && &c->scene() == &scene && c->isRoot()) canvasOrder_.push_back(c);
  }
  // Insertion sort: stable, in place, and the list is short.
  for (std::size_t i = 1; i < canvasOrder_.size(); ++i) {
    Canvas* c = canvasOrder_[i];
    std::size_t j = i;
    // The strict comparison leaves canvases with equal sortOrder in the order they were
    // registered.
    for (; j > 0 && canvasOrder_[j - 1]->sortOrder > c->sortOrder; --j) canvasOrder_[j] = canvasOrder_[j - 1];
    canvasOrder_[j] = c;
  }
  return canvasOrder_;
}

Graphic* UiSystem::raycast(Scene& scene, vec2 point) {
  Graphic* hit = nullptr;
  walkUi(canvasesInOrder(scene), scene.screen(), [&](const UiElement& e) {
    // Returning false drops the whole subtree, so the children of such an element are not tested
    // either.
    if (!e.groups.blocksRaycasts || e.groups.alpha <= 0.0f) return false;
    for (const auto& c : e.object.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      // There is no early exit: the walk runs from back to front, so the last match is the topmost
      // graphic.
      if (g && g->isLive() && !g->isReleased() && g->raycastTarget && e.node.containsScreenPoint(point)) hit = g;
    }
    return true;
  });
  return hit;
}

Selectable* UiSystem::selectableAt(Scene& scene, vec2 point) {
  Graphic* hit = raycast(scene, point);
  if (!hit) return nullptr;
  // The nearest live selectable at or above the graphic takes the touch, or
  // nobody does: a locked button does not pass it on to its parents.
  for (Object* o = &hit->object(); o; o = o->parentObject()) {
    for (const auto& c : o->components()) {
      auto* s = dynamic_cast<Selectable*>(c.get());
      if (s && s->isLive() && !s->isReleased()) return s->isInteractable() ? s : nullptr;
    }
    // The root canvas's own object is still searched, but nothing above it can take the touch.
    if (const Canvas* canvas = o->getComponent<Canvas>(); canvas && canvas->isRoot()) break;
  }
  return nullptr;
}

// The pressed flag is cleared however the touch ended. Activation also needs a touch that was not
// cancelled, a widget that is still interactable at this moment, and a finger inside its
// rectangle.
void UiSystem::release(Press& press, vec2 position, bool completed) {
  Selectable* s = press.target.get();
  if (!s) return;
  s->pressed_ = false;
  if (completed && s->isInteractable() && over(*s, position)) activate(*s);
}

void UiSystem::activate(Selectable& s) {
  onActivate.invoke();
  s.activate();
}

void UiSystem::processInput(Scene& scene, Input& input) {
  gui_.clear();  // a new frame: last frame's labels have been drawn
  for (std::size_t i = 0; i < input.touches().size(); ++i) {
    const Touch t = input.touches()[i];  // a copy: listeners may touch the input
    if (t.phase == TouchPhase::Began) {
      if (Selectable* s = selectableAt(scene, t.position)) {
        input.claimFinger(t.fingerId);
        presses_.push_back({t.fingerId, s});
      }
      continue;
    }
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) continue;
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == t.fingerId; });
    if (it == presses_.end()) continue;
    // The press leaves the list before release() runs listeners, so code they call finds it
    // already over and no iterator into presses_ is still in use.
    Press press = *it;
    presses_.erase(it);
    release(press, t.position, t.phase == TouchPhase::Ended);
  }

  // Fingers that vanished without ending (input reset) end their presses;
  // the rest show pressed while a finger stays over the element.
  std::erase_if(presses_, [&](const Press& p) {
    Selectable* s = p.target.get();
    if (s) s->pressed_ = false;
    return !s || !findTouch(input, p.fingerId);
  });
  for (const Press& p : presses_) {
    Selectable* s = p.target.get();
    // Neither pointer can be null, as the pass above removed presses without a target or a touch.
    // That pass also cleared the flags, so sliding off an element unpresses it and sliding back
    // presses it again. Two fingers may hold one element; the || keeps it pressed while either is
    // over it.
    s->pressed_ = s->pressed_ || over(*s, findTouch(input, p.fingerId)->position);
  }
}

bool UiSystem::press(Scene& scene, std::string_view objectName) {
  for (const auto& o : scene.objects()) {
    // Names need not be unique: objects that are inactive or have no interactable selectable are
    // passed over and the search goes on. Position and overlap play no part, so a covered button
    // can be pressed too.
    if (o->isReleased() || o->name() != objectName || !o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      auto* s = dynamic_cast<Selectable*>(c.get());
      if (s && !s->isReleased() && s->isInteractable()) {
        activate(*s);
        // Returning at once matters, since the listeners just run may have changed the lists these
        // loops iterate over.
        return true;
      }
    }
  }
  return false;
}

void UiSystem::buildDrawList(Scene& scene, UiDrawList& out) {
  out.clear();
  const Screen& screen = scene.screen();
  // A screen of zero size counts as 1 by 1, so canvasSize is never zero.
  out.canvasSize = {static_cast<float>(std::max(screen.width, 1)), static_cast<float>(std::max(screen.height, 1))};
  walkUi(canvasesInOrder(scene), screen, [&](const UiElement& e) {
    if (e.groups.alpha <= 0.0f) return false;
    const auto& components = e.object.components();
    // Tints get a pass of their own before drawing, so a Graphic listed ahead of its Selectable on
    // the same object still shows this frame's state.
    for (const auto& c : components) {
      if (auto* s = dynamic_cast<const Selectable*>(c.get())) s->refreshTint(e.groups.interactable);
    }
    for (const auto& c : components) {
      auto* g = dynamic_cast<const Graphic*>(c.get());
      if (!g || !g->isLive() || g->isReleased()) continue;
      UiPainter painter(out, e.node, g->stateTint() * vec4(1, 1, 1, e.groups.alpha), font_);
      g->populate(painter);
    }
    return true;
  });
  // Added after the walk, so the labels come later in the list than every canvas element.
  gui_.draw(out, font_);
}

}  // namespace eng
