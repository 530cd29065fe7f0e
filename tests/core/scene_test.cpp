/*
 * Covers the life of objects and components in a scene: the order of their hooks, building from
 * prefabs, references that turn null, lookup, and which components a frame visits. Most tests
 * attach Recorder components that write each hook to a shared journal, step the scene with frame()
 * and compare the journal with the exact expected sequence. Creating objects, changing their
 * active state and destroying them can all run hooks, so the place of each such call between
 * frames matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

using namespace eng;

namespace {

// Records every hook it receives into a shared journal.
struct Recorder : Component {
  // Not owned. The journal must live until the Recorder has had its last hook, which may come
  // during the scene's teardown.
  std::vector<std::string>* journal;
  std::string label;
  Recorder(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
  void note(const char* what) { journal->push_back(label + ":" + what); }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDestroy() override { note("destroy"); }
};

// Looks up a child in awake: only works if the hierarchy exists by then.
struct FindsChildInAwake : Component {
  Object* found = nullptr;
  void awake() override { found = object().find("child"); }
};

// One frame at 60 per second, with the clock set by hand. Pending starts come before update so
// that a component has started by its first update, and destroyed objects are flushed last, after
// the late updates.
void frame(Scene& s) {
  s.time().deltaTime = 1.0f / 60.0f;
  s.time().time += s.time().deltaTime;
  s.time().unscaledTime += 1.0 / 60.0;
  s.startPending();
  s.update();
  s.runDelayedCalls();
  s.lateUpdate();
  s.flushDestroyed();
}

}  // namespace

TEST(Lifecycle, HooksRunInFrameOrder) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene s;
  Object& o = s.create("o");
  o.addComponent<Recorder>(&j, "r");
  frame(s);
  frame(s);
  // Destroyed between frames, so the third frame adds neither an update nor a late update, just
  // the disable and destroy hooks. The start hook appears once, in the first frame only.
  s.destroy(o);
  frame(s);
  const std::vector<std::string> expected = {"r:awake", "r:enable", "r:start", "r:update", "r:late",
                                             "r:update", "r:late", "r:disable", "r:destroy"};
  EXPECT_EQ(j, expected);
}

TEST(Lifecycle, InactiveObjectDefersAwakeUntilActivated) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene s;
  Object& o = s.create("o");
  o.setActive(false);
  o.addComponent<Recorder>(&j, "r");
  frame(s);
  EXPECT_TRUE(j.empty());
  o.setActive(true);
  frame(s);
  // No frame follows, so the disable hook has to run within this call. The scene is still alive
  // when the journal is compared, which is why no destroy entry is expected.
  o.setActive(false);
  const std::vector<std::string> expected = {"r:awake", "r:enable", "r:start", "r:update", "r:late", "r:disable"};
  EXPECT_EQ(j, expected);
}

TEST(Lifecycle, DisabledComponentSkipsUpdatesButAwakes) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene s;
  Object& o = s.create("o");
  auto& r = o.addComponent<Recorder>(&j, "r");
  // Awake and enable have already run inside addComponent, since the object is active. Disabled
  // before its first frame, the component gets no start, update or late update.
  r.setEnabled(false);
  frame(s);
  EXPECT_EQ(j, (std::vector<std::string>{"r:awake", "r:enable", "r:disable"}));
}

TEST(Prefab, CreationHooksRunAfterTheWholeHierarchyInHierarchyOrder) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene s;
  FindsChildInAwake* finder = nullptr;
  const Prefab prefab = [&](Scene& scene, Transform* parent) -> Object& {
    Object& root = scene.create("root", parent);
    // Added before the child exists. Its lookup succeeds only because awake waits until the whole
    // prefab has been built.
    finder = &root.addComponent<FindsChildInAwake>();
    root.addComponent<Recorder>(&j, "root");
    Object& child = scene.create("child", &root.transform());
    child.addComponent<Recorder>(&j, "child");
    Object& grandchild = scene.create("grandchild", &child.transform());
    grandchild.addComponent<Recorder>(&j, "grandchild");
    EXPECT_TRUE(j.empty());  // nothing runs while the prefab is being built
    return root;
  };
  Object& holder = s.create("holder");
  Object& made = s.instantiate(prefab, &holder.transform());
  EXPECT_EQ(made.transform().parent(), &holder.transform());
  ASSERT_NE(finder, nullptr);
  EXPECT_NE(finder->found, nullptr);
  // Awake and enable run as a pair for one component before the next one is reached, parents ahead
  // of children.
  const std::vector<std::string> expected = {"root:awake",  "root:enable",       "child:awake",
                                             "child:enable", "grandchild:awake", "grandchild:enable"};
  EXPECT_EQ(j, expected);
}

TEST(Prefab, EachInstantiationBuildsFreshObjects) {
  Scene s;
  const Prefab prefab = [](Scene& scene, Transform* parent) -> Object& { return scene.create("piece", parent); };
  Object& a = s.instantiate(prefab);
  Object& b = s.instantiate(prefab);
  EXPECT_NE(&a, &b);
  EXPECT_EQ(s.objectCount(), 2u);
}

// Destroying an object takes effect for references and lookup at once, while the object itself is
// removed in the flush at the end of the frame.
TEST(Refs, ReadNullFromTheDestroyCallOn) {
  Scene s;
  Object& parent = s.create("parent");
  Object& child = s.create("child", &parent.transform());
  // Declared after the scene and so destroyed before it. The frame below has by then destroyed the
  // Recorder that writes here.
  std::vector<std::string> j;
  auto& rec = child.addComponent<Recorder>(&j, "c");
  Ref<Object> parentRef = &parent;
  Ref<Object> childRef = &child;
  Ref<Recorder> recRef = &rec;
  EXPECT_EQ(childRef.get(), &child);
  s.destroy(parent);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);  // descendants go with it
  EXPECT_FALSE(recRef);
  EXPECT_EQ(s.find("child"), nullptr);
  frame(s);
  EXPECT_EQ(s.objectCount(), 0u);
  // A new object may reuse the slot; the old ref must still read null.
  Object& fresh = s.create("fresh");
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(Ref<Object>(&fresh));
}

TEST(Refs, DestroyedComponentAloneLeavesItsObject) {
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene s;
  Object& o = s.create("o");
  auto& r = o.addComponent<Recorder>(&j, "r");
  frame(s);
  s.destroy(r);
  // Lookup hides the component as soon as destroy is called; the component list is checked only
  // after the frame has flushed it.
  EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
  frame(s);
  EXPECT_TRUE(o.components().empty());
  EXPECT_EQ(j.back(), "r:destroy");
}

TEST(Find, ByNameFirstActiveAndByTag) {
  Scene s;
  Object& hidden = s.create("Player");
  hidden.setActive(false);
  Object& shown = s.create("Player");
  shown.setTag("Player");
  Object& other = s.create("Other");
  other.setTag("Player");
  // The hidden object was created first, so a search that ignored the active state would return
  // it, as the next line expects of the other lookup.
  EXPECT_EQ(s.find("Player"), &shown);
  EXPECT_EQ(s.findIncludingInactive("Player"), &hidden);
  std::vector<Object*> tagged;
  s.findAllWithTag("Player", tagged);
  // Matches by tag alone: the object named "Other" is found too, in creation order.
  EXPECT_EQ(tagged, (std::vector<Object*>{&shown, &other}));
}

TEST(Update, ComponentsAddedDuringUpdateStartNextFrame) {
  struct Spawner : Component {
    std::vector<std::string>* j;
    bool spawned = false;
    explicit Spawner(std::vector<std::string>* journal) : j(journal) {}
    void update() override {
      if (!spawned) {
        spawned = true;
        // Awake and enable run right here, in the middle of the update. The pending starts of this
        // frame are already done, so the newcomer sits out the rest of it, late update included,
        // and starts in the next.
        scene().create("late").addComponent<Recorder>(j, "late");
      }
    }
  };
  std::vector<std::string> j;  // outlives the scene, whose teardown still reports
  Scene s;
  s.create("spawner").addComponent<Spawner>(&j);
  frame(s);
  EXPECT_EQ(j, (std::vector<std::string>{"late:awake", "late:enable"}));
  frame(s);
  EXPECT_EQ(j, (std::vector<std::string>{"late:awake", "late:enable", "late:start", "late:update", "late:late"}));
}

// A component that builds a prefab under itself in awake: that inner build
// ends while the outer one is still refreshing, and its objects wake too.
TEST(Prefab, ABuildStartedByAwakeUnderItsOwnObjectWakesItsObjects) {
  struct BuildsInAwake : Component {
    std::vector<std::string>* j;
    explicit BuildsInAwake(std::vector<std::string>* journal) : j(journal) {}
    // Passes its own transform as the parent, so the new object joins a hierarchy whose hooks are
    // still being run.
    void awake() override {
      scene().instantiate([this](Scene& scene, Transform* parent) -> Object& {
        Object& inner = scene.create("inner", parent);
        inner.addComponent<Recorder>(j, "inner");
        return inner;
      }, &transform());
    }
  };
  std::vector<std::string> j;
  Scene s;
  s.instantiate([&](Scene& scene, Transform* parent) -> Object& {
    Object& outer = scene.create("outer", parent);
    outer.addComponent<BuildsInAwake>(&j);
    scene.create("sibling", &outer.transform()).addComponent<Recorder>(&j, "sibling");
    return outer;
  });
  // The inner object wakes during the outer object's awake, ahead of the sibling that was built
  // earlier. Each hook must appear once, although both builds cover the inner object.
  EXPECT_EQ(j, (std::vector<std::string>{"inner:awake", "inner:enable", "sibling:awake", "sibling:enable"}));
}

// Components that never override a hook stop being visited for it; the
// others keep their creation order, also with newcomers after the drop.
TEST(Update, HooksRunInCreationOrderForTheComponentsThatHaveThem) {
  struct OnlyLate : Component {
    std::vector<std::string>* j;
    std::string label;
    OnlyLate(std::vector<std::string>* journal, std::string l) : j(journal), label(std::move(l)) {}
    void lateUpdate() override { j->push_back(label + ":late"); }
  };
  // Overrides no hook and so never shows up in the journal; it sits between the others to check
  // that dropping it does not disturb their order.
  struct Still : Component {};
  std::vector<std::string> j;
  Scene s;
  s.create("a").addComponent<Recorder>(&j, "a");
  s.create("still").addComponent<Still>();
  s.create("b").addComponent<OnlyLate>(&j, "b");
  s.create("c").addComponent<Recorder>(&j, "c");
  frame(s);
  // Drops the entries of the first frame, in which awake, enable and start also ran, so that the
  // next frame shows updates only.
  j.clear();
  frame(s);
  EXPECT_EQ(j, (std::vector<std::string>{"a:update", "c:update", "a:late", "b:late", "c:late"}));
  s.create("d").addComponent<Recorder>(&j, "d");
  // Its disable entry is cleared with the rest below. With "a" inactive and "d" added at the end,
  // the survivors must keep their places: "b" still comes before "c" in the late updates.
  s.find("a")->setActive(false);
  frame(s);
  j.clear();
  frame(s);
  EXPECT_EQ(j, (std::vector<std::string>{"c:update", "d:update", "b:late", "c:late", "d:late"}));
}
