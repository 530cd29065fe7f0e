/*
 * Runs the life of a scene's objects and components, from creation through awake, enable, start
 * and the per-frame hooks to deferred destruction. Changes in activity go through
 * refreshComponent, which compares what a component should be with its live_ flag and calls the
 * hooks for the difference. The update, late update and GUI lists stay sorted by serial number;
 * components that stop belonging are dropped after a walk, and returning ones are inserted at
 * their old place. Destroying only releases refs and queues the target, so raw pointers held here
 * stay usable until flushDestroyed runs the exit hooks and frees the memory.
 */
#include "engine/core/scene.h"

#include <algorithm>

namespace eng {
namespace {
// Reparents listed one by one for physics; a level build makes more.
constexpr std::size_t kListedReparents = 64;
thread_local Scene* currentScene = nullptr;
}  // namespace

Scene* Scene::current() { return currentScene; }

// Each scope remembers the scene it replaced, so nested scopes must end in reverse order for the
// right one to come back.
Scene::Current::Current(Scene& scene) : previous_(currentScene) { currentScene = &scene; }

Scene::Current::~Current() { currentScene = previous_; }

Scene::Scene() {
  objects_.reserve(1024);
  for (auto* list : {&updaters_, &lateUpdaters_, &guiDrawers_, &startQueue_, &componentDestroyQueue_,
                     &flushingComponents_}) {
    list->reserve(1024);
  }
  // The first coin taken or ring burst mid-run destroys without allocating.
  for (auto* list : {&destroyQueue_, &flushingRoots_}) list->reserve(256);
  woken_.reserve(256);
  reparented_.reserve(kListedReparents);
}

Scene::~Scene() {
  // The objects' onDestroy hooks run as part of this scene's game.
  Current in(*this);
  // Only roots are passed on, since destroy() releases the whole subtree. It queues without
  // touching objects_, so the loop's iterators stay valid.
  for (const auto& o : objects_) {
    if (!o->isReleased() && !o->transform().parent()) destroy(*o);
  }
  flushDestroyed();
}

// One counter serves every scene, and typeSlot<T>() calls it once per type. Systems, live lists
// and extensions all draw from it, so each of their vectors can have null gaps.
std::size_t Scene::nextTypeSlot() {
  static std::size_t next = 0;
  return next++;
}

void Scene::setSystemSlot(std::size_t slot, void* system) {
  if (systems_.size() <= slot) systems_.resize(slot + 1, nullptr);
  systems_[slot] = system;
}

void* Scene::systemSlot(std::size_t slot) const { return slot < systems_.size() ? systems_[slot] : nullptr; }

Object& Scene::create(std::string name, Transform* parent) {
  // The vector holds pointers, so the returned reference stays valid when objects_ grows.
  objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
  Object& o = *objects_.back();
  if (parent) o.transform().setParent(parent, false);
  noteCreated(o);
  return o;
}

// Outside a build there is nothing to postpone: a new object has no components yet, and each one
// added later is refreshed by registerComponent.
void Scene::noteCreated(Object& o) {
  if (buildDepth_ > 0) buildList_.push_back(&o);
}

Object& Scene::instantiate(const Prefab& prefab, Transform* parent) {
  beginBuild();
  Object& root = prefab(*this, parent);
  // Covers a prefab that did not attach its root itself. It happens before endBuild so that awake
  // hooks already see the final parent.
  if (parent && root.transform().parent() != parent) root.transform().setParent(parent, false);
  endBuild();
  return root;
}

void Scene::noteReparented(Object& o) {
  // The version rises even when the list is full. The 65th reparenting since the last take only
  // sets the overflow flag.
  ++hierarchyVersion_;
  if (reparented_.size() < kListedReparents) {
    reparented_.emplace_back(&o);
  } else {
    reparentedOverflow_ = true;
  }
}

bool Scene::takeReparented(std::vector<Ref<Object>>& out) {
  const bool listed = !reparentedOverflow_;
  // Appends to `out` without clearing it. After an overflow it still delivers the first 64, and
  // the false result says they are not the whole set.
  out.insert(out.end(), reparented_.begin(), reparented_.end());
  reparented_.clear();
  reparentedOverflow_ = false;
  return listed;
}

void Scene::beginBuild() { ++buildDepth_; }

void Scene::endBuild() {
  // Only the outermost build goes on. The depth must reach zero first, because refreshLiveness
  // does nothing while a build is open.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<Object*> built;
  // The list is taken away before any hook runs, since an awake hook may open a build that fills
  // buildList_ again.
  built.swap(buildList_);
  // Each subtree is refreshed from its topmost built object. Marking this
  // build's objects makes the ancestor test a walk up the hierarchy instead
  // of a search of the list; builds started by awake hooks get marks of
  // their own.
  const std::uint32_t mark = ++lastBuildMark_;
  for (Object* o : built) o->buildMark_ = mark;
  for (Object* o : built) {
    if (o->isReleased()) continue;
    bool ancestorBuilt = false;
    for (const Object* parent = o->parentObject(); parent && !ancestorBuilt; parent = parent->parentObject()) {
      ancestorBuilt = parent->buildMark_ == mark;
    }
    if (!ancestorBuilt) refreshLiveness(*o);
  }
}

// Serials only grow, so appending keeps the lists sorted, which insertListed's binary search
// relies on. The component enters all three lists at once; the walks later drop it from those
// where it does not belong.
void Scene::registerComponent(Component& c) {
  c.serial_ = nextSerial_++;
  c.listed_ = Component::kIdleUpdate | Component::kIdleLateUpdate | Component::kIdleGui;
  updaters_.push_back(&c);
  lateUpdaters_.push_back(&c);
  guiDrawers_.push_back(&c);
  if (buildDepth_ > 0) {
    buildList_.push_back(&c.object());
  } else {
    refreshComponent(c);
  }
}

void Scene::refreshComponent(Component& c) {
  if (c.isReleased() || buildDepth_ > 0) return;
  const bool active = c.object().activeInHierarchy();
  if (active && !c.awoken_) {
    // Set before the call, so a refresh triggered from inside awake cannot run awake a second
    // time.
    c.awoken_ = true;
    c.awake();
    if (c.isReleased()) return;
  }
  // Activity is read again because awake may have switched the object off. A disabled component on
  // an active object therefore gets awake but no onEnable.
  const bool want = c.awoken_ && c.enabled_ && c.object().activeInHierarchy() && !c.object().isReleased();
  if (want && !c.live_) {
    // Must precede relist, whose belongs() test requires live_.
    c.live_ = true;
    relist(c);
    if (!c.started_ && !c.inStartQueue_) {
      c.inStartQueue_ = true;
      startQueue_.push_back(&c);
    }
    c.onEnable();
  } else if (!want && c.live_) {
    c.live_ = false;
    c.onDisable();
  }
}

void Scene::refreshLiveness(Object& root) {
  if (root.isReleased() || buildDepth_ > 0) return;
  // Index loops: hooks may add components or children while we walk.
  for (std::size_t i = 0; i < root.components_.size(); ++i) refreshComponent(*root.components_[i]);
  const auto& children = root.transform().children();
  for (std::size_t i = 0; i < children.size(); ++i) refreshLiveness(children[i]->object());
}

void Scene::startPending() {
  // The size is read anew each round, so components that go live inside a start hook are started
  // in this same pass. Entries that are not live yet stay queued.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c || c->isReleased()) {
      startQueue_[i] = nullptr;
      continue;
    }
    if (c->live_ && !c->started_) {
      c->started_ = true;
      c->inStartQueue_ = false;
      // Emptied rather than erased, so the index stays right while start hooks append to the
      // queue.
      startQueue_[i] = nullptr;
      c->start();
    }
  }
  // No nulls may remain after this pass, as flushDestroyed dereferences every entry.
  std::erase(startQueue_, nullptr);
}

bool Scene::belongs(const Component& c, unsigned char bit) {
  const bool sleeps = c.asleep_ && bit != Component::kIdleGui;
  return c.live_ && !sleeps && !c.isReleased() && (c.idleHooks_ & bit) == 0;
}

std::vector<Component*>& Scene::hookList(unsigned char bit) {
  return bit == Component::kIdleUpdate ? updaters_ : bit == Component::kIdleLateUpdate ? lateUpdaters_ : guiDrawers_;
}

bool Scene::bySerial(const Component* a, const Component* b) { return a->serial_ < b->serial_; }

// Only adds; leaving is left to the walks. A component switched off and on between two walks still
// has its listed_ bit, so it keeps its place and is not entered twice.
void Scene::relist(Component& c) {
  for (unsigned char bit : {Component::kIdleUpdate, Component::kIdleLateUpdate, Component::kIdleGui}) {
    if ((c.listed_ & bit) == 0 && belongs(c, bit)) insertListed(hookList(bit), c, bit);
  }
}

// A component back in a list being walked is visited this time if its place
// is still ahead, as if it had never left.
void Scene::insertListed(std::vector<Component*>& list, Component& c, unsigned char bit) {
  const auto at = std::upper_bound(list.begin(), list.end(), &c, bySerial);
  const auto place = static_cast<std::size_t>(at - list.begin());
  list.insert(at, &c);
  c.listed_ |= bit;
  if (walking_ != &list) return;
  ++walkEnd_;
  // Keeps the walk on the component it is at. With walkAt_ at 5, an insertion at 3 moves that
  // component to 6, and walkAt_ follows; an insertion at 6 is visited next.
  if (place <= walkAt_) ++walkAt_;
}

template <class Hook>
void Scene::runHook(std::vector<Component*>& list, unsigned char bit, Hook hook) {
  // Components added by a hook wait for the next frame.
  walking_ = &list;
  walkEnd_ = list.size();
  bool drop = false;
  // Walks by index because hooks may insert into or append to the list, which would invalidate
  // iterators. Nothing is erased until the walk is over.
  for (walkAt_ = 0; walkAt_ < walkEnd_; ++walkAt_) {
    Component* c = list[walkAt_];
    if (!belongs(*c, bit)) {
      drop = true;
      continue;
    }
    // A component waiting for start is passed over but keeps its place in the list.
    if (!c->started_) continue;
    hook(*c);
    // The call just made may have set the component's idle bit.
    drop = drop || (c->idleHooks_ & bit) != 0;
  }
  walking_ = nullptr;
  if (!drop) return;
  std::erase_if(list, [bit](Component* c) {
    // Asked again here because a later hook may have revived a component that was passed over
    // during the walk.
    if (belongs(*c, bit)) return false;
    c->listed_ &= static_cast<unsigned char>(~bit);
    return true;
  });
}

void Scene::setAsleep(Component& c, bool asleep) {
  if (c.asleep_ == asleep) return;
  c.asleep_ = asleep;
  if (asleep) {
    // Records the start of the current frame, the same reference point applySleep measures from.
    c.sleptAt_ = time_.time - time_.deltaTime;  // it leaves the lists at their next walk
  } else {
    woken_.push_back(&c);
  }
}

// A few woken go back to their places; many at once (a restart) are put
// back and the lists sorted.
void Scene::applySleep() {
  // Up to 16 are inserted one by one, each shifting the entries behind it; from 17 on, one sort
  // per list replaces the repeated shifting.
  const bool many = woken_.size() > 16;
  for (unsigned char bit : {Component::kIdleUpdate, Component::kIdleLateUpdate}) {
    std::vector<Component*>& list = hookList(bit);
    for (Component* c : woken_) {
      // One that slept and woke before a walk dropped it is still listed and must not be added
      // again.
      if ((c->listed_ & bit) != 0 || !belongs(*c, bit)) continue;
      if (many) {
        list.push_back(c);
        c->listed_ |= bit;
      } else {
        insertListed(list, *c, bit);
      }
    }
    if (many) std::sort(list.begin(), list.end(), bySerial);
  }
  const double frameStart = time_.time - time_.deltaTime;
  for (std::size_t i = 0; i < woken_.size(); ++i) {
    Component* c = woken_[i];
    // Passes the time slept between frame starts: asleep from 9.98 and woken in a frame that began
    // at 11.98 gives 2.0. One already put back to sleep is skipped.
    if (!c->asleep_ && !c->isReleased()) c->onWake(static_cast<float>(frameStart - c->sleptAt_));
  }
  woken_.clear();
}

void Scene::update() {
  sleepers_.refresh(*this);
  // Done before the walk, so woken components are updated in this very frame.
  if (!woken_.empty()) applySleep();
  runHook(updaters_, Component::kIdleUpdate, [](Component& c) { c.update(); });
}

void Scene::lateUpdate() { runHook(lateUpdaters_, Component::kIdleLateUpdate, [](Component& c) { c.lateUpdate(); }); }
void Scene::drawGUI() { runHook(guiDrawers_, Component::kIdleGui, [](Component& c) { c.onGUI(); }); }

Object* Scene::find(std::string_view name) const {
  for (const auto& o : objects_) {
    // Destroyed objects stay in objects_ until the flush, hence the isReleased test.
    if (!o->isReleased() && o->name() == name && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

Object* Scene::findIncludingInactive(std::string_view name) const {
  for (const auto& o : objects_) {
    if (!o->isReleased() && o->name() == name) return o.get();
  }
  return nullptr;
}

// Appends matches to `out` and leaves its earlier contents alone.
void Scene::findAllWithTag(std::string_view tag, std::vector<Object*>& out) const {
  for (const auto& o : objects_) {
    if (!o->isReleased() && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
  }
}

// Marks only: no hook runs, and the parent and child links stay for exitSubtree to follow.
void Scene::releaseSubtree(Object& o) {
  for (const auto& c : o.components_) c->releaseRefs();
  o.releaseRefs();
  for (Transform* child : o.transform().children()) releaseSubtree(child->object());
}

void Scene::destroy(Object& object) {
  if (object.isReleased()) return;
  releaseSubtree(object);
  destroyQueue_.push_back(&object);
}

void Scene::destroy(Component& component) {
  if (component.isReleased()) return;
  component.releaseRefs();
  componentDestroyQueue_.push_back(&component);
}

void runExitHooks(Component& c) {
  // A child destroyed before its parent is queued as a root of its own and also reached through
  // the parent's subtree; this flag keeps its hooks from running twice.
  if (c.exited_) return;
  c.exited_ = true;
  c.scene().sleepers().remove(c);
  if (c.live_) {
    c.live_ = false;
    c.onDisable();
  }
  // onDestroy pairs with awake, so a component that was never active gets neither.
  if (c.awoken_) c.onDestroy();
}

namespace {
// A parent's components exit before those of its children. Sizes are read again each round because
// hooks may add to either list.
void exitSubtree(Object& o) {
  for (std::size_t i = 0; i < o.components().size(); ++i) runExitHooks(*o.components()[i]);
  for (std::size_t i = 0; i < o.transform().children().size(); ++i) exitSubtree(o.transform().children()[i]->object());
}
}  // namespace

void Scene::flushDestroyed() {
  // Hooks may destroy more; keep going until both queues stay empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Swapped with spares that keep their storage, so destroying a coin in a
    // steady frame allocates nothing.
    std::vector<Component*>& comps = flushingComponents_;
    std::vector<Object*>& roots = flushingRoots_;
    comps.swap(componentDestroyQueue_);
    roots.swap(destroyQueue_);
    for (Component* c : comps) {
      if (c->object().isReleased()) continue;  // its object goes too
      runExitHooks(*c);
    }
    for (Object* o : roots) exitSubtree(*o);

    // The lists hold raw pointers and the test dereferences them, so they are purged before the
    // components are freed below.
    for (auto* list : {&updaters_, &lateUpdaters_, &guiDrawers_}) {
      std::erase_if(*list, [](const Component* c) { return c->isReleased(); });
    }
    std::erase_if(startQueue_, [](const Component* c) { return c->isReleased(); });
    for (Component* c : comps) {
      if (c->object().isReleased()) continue;
      auto& list = c->object().components_;
      // Erasing the owning pointer frees the component.
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (Object* o : roots) {
      // Only a surviving parent needs its child list corrected; otherwise it would keep a pointer
      // to a freed transform.
      if (o->transform().parent() && !o->transform().parent()->object().isReleased()) {
        // Detach without touching liveness: the subtree is going away.
        auto& siblings = o->transform().parent()->object().transform().children_;
        std::erase(siblings, &o->transform());
        o->transform().parent_ = nullptr;
      }
    }
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->isReleased(); });
    comps.clear();
    roots.clear();
  }
}

}  // namespace eng
