#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/live_list.h"
#include "engine/core/scene.h"

using namespace eng;

namespace {

struct Listed : Component {
  int id;
  explicit Listed(int i) : id(i) {}
  LiveSlot<Listed> slot;
  void onEnable() override { slot.join(scene().liveList<Listed>(), *this); }
  void onDisable() override { slot.leave(); }
};

std::vector<int> ids(const Scene& s) {
  std::vector<int> out;
  for (const Listed* l : s.liveList<Listed>()) {
    if (l) out.push_back(l->id);
  }
  return out;
}

}  // namespace

// Components are listed while live, in the order they joined, through any
// number of leaves (the list squeezes its holes out as it goes).
TEST(LiveList, HoldsTheLiveComponentsInJoiningOrder) {
  Scene s;
  std::vector<Object*> objects;
  for (int i = 0; i < 10; ++i) {
    objects.push_back(&s.create("o"));
    objects.back()->addComponent<Listed>(i);
  }
  EXPECT_EQ(ids(s), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  for (int i : {1, 2, 4, 5, 7, 8}) objects[static_cast<std::size_t>(i)]->setActive(false);  // past half: squeezed
  EXPECT_EQ(ids(s), (std::vector<int>{0, 3, 6, 9}));
  EXPECT_EQ(s.liveList<Listed>().liveCount(), 4u);
  objects[3]->setActive(false);  // a slot moved by the squeeze still leaves its own place
  objects[2]->setActive(true);
  EXPECT_EQ(ids(s), (std::vector<int>{0, 6, 9, 2}));
  objects[9]->getComponent<Listed>()->setEnabled(false);
  s.destroy(*objects[0]);
  s.flushDestroyed();
  EXPECT_EQ(ids(s), (std::vector<int>{6, 2}));
}
