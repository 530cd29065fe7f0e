// Sleepers: components whose per-frame work waits while no waker is near.
//
// A level is long along x and nobody sees what happens far from every
// runner. A component joins as a sleeper at its place along x (see
// Component::sleepWhenFar); before each update phase the scene puts to
// sleep every sleeper farther than the reach from all wakers (the runners'
// transforms) and wakes those back within it. A sleeping component gets no
// update or late update, so it costs nothing a frame; its delayed calls,
// triggers and drawing go on. Waking, it hears onWake with the game time it
// missed, to take its state from the clock. With no waker, or before a
// reach is set, nothing sleeps.
//
// Sleepers are kept sorted by x and the awake ones form one run of that
// order, so a frame costs a search and the sleepers that cross the edges.
//
//     scene.sleepers().setReach(40.0f, 200.0f);     // behind, ahead
//     scene.sleepers().addWaker(runner.transform());
//     void coin::start() { sleepWhenFar(); }
//     void coin::onWake(float missed) { transform().rotate({0, 150 * missed, 0}); }
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Component;
class Scene;
class Transform;

class Sleepers {
 public:
  Sleepers();

  // How far behind the rearmost waker and ahead of the foremost one (along
  // +x) sleepers stay awake.
  void setReach(float behind, float ahead);
  void addWaker(const Transform& waker);
  void removeWaker(const Transform& waker);

  // Called through Component: joining at `x`, and leaving when destroyed.
  void add(Component& c, float x);
  void remove(Component& c);
  std::size_t count() const { return entries_.size() - holes_; }

  // Puts to sleep or wakes, through the scene, every sleeper whose distance
  // asks for it.
  void refresh(Scene& scene);

 private:
  struct Entry {
    float x;
    Component* component;  // null once it left
  };
  void sortEntries();
  void window(std::size_t& first, std::size_t& last) const;

  std::vector<Entry> entries_;
  std::vector<const Transform*> wakers_;
  std::size_t holes_ = 0;
  std::size_t awakeFirst_ = 0, awakeLast_ = 0;  // entries [first, last) are awake
  bool unsorted_ = false;
  bool reachSet_ = false;
  float behind_ = 0.0f;
  float ahead_ = 0.0f;
};

}  // namespace eng
