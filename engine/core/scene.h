// Scene: owns every object and component of a running game.
//
// It keeps components in creation order (the update order), the queue of
// components waiting for start, the delayed calls, the frame's clocks and
// random numbers, and a registry of engine systems (physics world, input,
// settings store, UI, ...) that components reach by type:
//     auto* input = scene().system<eng::Input>();
// Systems are owned elsewhere (by the Engine) and outlive the scene's frames.
//
// Prefabs: a Prefab builds a hierarchy; instantiate() runs the creation hooks
// (awake, onEnable) only after the whole hierarchy exists, in hierarchy
// order, so a component may look up its siblings and children in awake.
//     eng::Object& level = scene.instantiate(levelPrefab, &root.transform());
//
// Destroy is deferred: destroy() releases refs at once and frees the object
// at flushDestroyed(), the last phase of the frame.
//
// Update and late update visit only components that override them and are
// awake: the update lists drop the others, and sleepers far from every
// runner (engine/core/sleepers.h) leave them until they wake.
//
// A layer above the engine keeps what it needs once per scene as an
// extension (a game's own state), made on first use and owned by the scene.
// The engine makes a scene current on its thread around everything it runs
// of that scene (its frame, report, persist hooks and teardown, and work
// handed to Engine::within), so such code can reach its scene's extensions
// without a scene in hand:
//     GameState& state = eng::Scene::current()->extension<GameState>();
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/delayed_calls.h"
#include "engine/core/live_list.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/sleepers.h"
#include "engine/core/time.h"

namespace eng {

// Builds a hierarchy in `scene` under `parent` (may be null) and returns its root.
using Prefab = std::function<Object&(Scene& scene, Transform* parent)>;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene current on this thread; null outside every Current scope.
  static Scene* current();
  // Makes a scene current for its lifetime; scopes nest (a second game
  // built or stepped inside another's frame is current only for that while).
  class Current {
   public:
    explicit Current(Scene& scene);
    ~Current();
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;

   private:
    Scene* previous_;
  };

  // The scene's one T: made on first use (from the scene when T takes one),
  // freed after the scene's objects, whose teardown may still read it.
  template <class T> T& extension();

  // Objects.
  Object& create(std::string name, Transform* parent = nullptr);
  Object& instantiate(const Prefab& prefab, Transform* parent = nullptr);
  void destroy(Object& object);
  void destroy(Component& component);
  // First active object of that name, in creation order; null when none.
  Object* find(std::string_view name) const;
  // Same, including inactive objects.
  Object* findIncludingInactive(std::string_view name) const;
  void findAllWithTag(std::string_view tag, std::vector<Object*>& out) const;
  template <class T> T* findComponent() const;
  template <class T> void findComponents(std::vector<T*>& out) const;
  std::size_t objectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

  // Open a prefab build by hand (instantiate does it for you); builds nest.
  void beginBuild();
  void endBuild();

  // Frame phases, called by the frame loop (engine/runtime/engine.h).
  void startPending();
  void update();
  void runDelayedCalls() { delayed_.runDue(time_); }
  void lateUpdate();
  void drawGUI();
  void flushDestroyed();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Screen& screen() { return screen_; }
  Random& random() { return random_; }
  // Distinct, repeatable seeds, in the order they are asked for, for what
  // keeps a random sequence of its own (a particle system): another scene
  // built beside this one never shifts them.
  std::uint32_t ownSeed() { return ownSeeds_ += 0x9E3779B9u; }
  DelayedCalls& delayedCalls() { return delayed_; }
  Sleepers& sleepers() { return sleepers_; }

  // The live components of type T, for systems that walk them each frame
  // (engine/core/live_list.h); made on first use, owned by the scene.
  template <class T> LiveList<T>& liveList() const;

  // Systems registry: non-owning, keyed by type.
  template <class T> void setSystem(T* system) { setSystemSlot(typeSlot<T>(), system); }
  template <class T> T* system() const { return static_cast<T*>(systemSlot(typeSlot<T>())); }

  // Internal: lifecycle bookkeeping called by Object and Component.
  void registerComponent(Component& c);
  void refreshLiveness(Object& root);
  // Bumped whenever a transform changes parent (physics re-resolves which
  // body each collider belongs to), with the objects that moved.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void noteReparented(Object& o);
  // Moves the objects reparented since the last call into `out`; false
  // when there were too many to list (a level build): look at everything.
  bool takeReparented(std::vector<Ref<Object>>& out);
  void refreshComponent(Component& c);
  void noteCreated(Object& o);
  // Takes a sleeper out of the update lists or puts it back in its place
  // (done for all of them together before the updates).
  void setAsleep(Component& c, bool asleep);

 private:
  static std::size_t nextTypeSlot();
  template <class T> static std::size_t typeSlot() {
    static const std::size_t slot = nextTypeSlot();
    return slot;
  }
  void setSystemSlot(std::size_t slot, void* system);
  void* systemSlot(std::size_t slot) const;
  void releaseSubtree(Object& o);
  void freeObject(Object& o);
  void applySleep();
  // Calls `hook` on each live, started component of `list`, then drops the
  // ones that do not belong there any more (see belongs()).
  template <class Hook> void runHook(std::vector<Component*>& list, unsigned char bit, Hook hook);
  // A hook list holds a component while it is live, awake (update and late
  // update only) and overrides the hook (its base version never ran).
  static bool belongs(const Component& c, unsigned char bit);
  static bool bySerial(const Component* a, const Component* b);
  std::vector<Component*>& hookList(unsigned char bit);
  // Puts a component that now belongs back in the lists, at its place.
  void relist(Component& c);
  void insertListed(std::vector<Component*>& list, Component& c, unsigned char bit);

  std::vector<std::unique_ptr<Object>> objects_;
  // Components that may have an update, a late update, a GUI hook, each in
  // creation order (the call order).
  std::vector<Component*> updaters_, lateUpdaters_, guiDrawers_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> woken_;  // sleepers woken this frame, not yet back in the lists
  // The hook list being walked, where the walk is and where it stops.
  const std::vector<Component*>* walking_ = nullptr;
  std::size_t walkAt_ = 0, walkEnd_ = 0;
  std::vector<Object*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<Object*> flushingRoots_;             // the queues' contents while they are flushed
  std::vector<Component*> flushingComponents_;
  std::vector<Object*> buildList_;
  std::vector<void*> systems_;
  mutable std::vector<std::unique_ptr<LiveListBase>> liveLists_;
  struct ExtensionBase {
    virtual ~ExtensionBase() = default;
  };
  template <class T> struct ExtensionOf final : ExtensionBase {
    template <class... A> explicit ExtensionOf(A&... args) : value(args...) {}
    T value;
  };
  std::vector<std::unique_ptr<ExtensionBase>> extensions_;
  int buildDepth_ = 0;
  bool componentsDirty_ = false;
  std::uint64_t hierarchyVersion_ = 0;
  std::vector<Ref<Object>> reparented_;
  bool reparentedOverflow_ = false;
  std::uint32_t lastBuildMark_ = 0;
  std::uint64_t nextSerial_ = 0;
  DelayedCalls delayed_;
  Sleepers sleepers_;
  Time time_;
  Screen screen_;
  Random random_;
  std::uint32_t ownSeeds_ = 0;
};

template <class T>
LiveList<T>& Scene::liveList() const {
  const std::size_t slot = typeSlot<LiveList<T>>();
  if (liveLists_.size() <= slot) liveLists_.resize(slot + 1);
  if (!liveLists_[slot]) liveLists_[slot] = std::make_unique<LiveList<T>>();
  return static_cast<LiveList<T>&>(*liveLists_[slot]);
}

template <class T>
T& Scene::extension() {
  const std::size_t slot = typeSlot<ExtensionOf<T>>();
  if (extensions_.size() <= slot) extensions_.resize(slot + 1);
  if (!extensions_[slot]) {
    if constexpr (std::is_constructible_v<T, Scene&>) {
      extensions_[slot] = std::make_unique<ExtensionOf<T>>(*this);
    } else {
      extensions_[slot] = std::make_unique<ExtensionOf<T>>();
    }
  }
  return static_cast<ExtensionOf<T>&>(*extensions_[slot]).value;
}

template <class T>
T* Scene::findComponent() const {
  for (const auto& o : objects_) {
    if (o->isReleased() || !o->activeInHierarchy()) continue;
    if (T* t = o->getComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
void Scene::findComponents(std::vector<T*>& out) const {
  for (const auto& o : objects_) {
    if (o->isReleased()) continue;
    for (const auto& c : o->components()) {
      if (c->isReleased()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
}

}  // namespace eng
