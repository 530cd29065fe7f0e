// LiveList: the live components of one kind, kept by the scene for systems
// that walk them every frame (the renderer's meshes, shadows, lights and
// cameras), so a frame need not look through every object for them.
//
// A component joins in onEnable and leaves in onDisable through a LiveSlot
// it owns; the list holds plain pointers only between the two. Entries stay
// in the order they joined. Leaving leaves a hole that walks skip; holes are
// squeezed out once they are half the list, so joining and leaving cost
// O(1) amortised, even when a whole level goes at once. A system may keep
// one of its own, emptied with clear() (physics: the colliders moved since
// its last step).
//
//     void MeshRenderer::onEnable() { slot_.join(scene().liveList<MeshRenderer>(), *this); }
//     void MeshRenderer::onDisable() { slot_.leave(); }
//     for (const MeshRenderer* r : scene.liveList<MeshRenderer>()) if (r) ...
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class LiveListBase {
 public:
  virtual ~LiveListBase() = default;
};

template <class T>
class LiveList final : public LiveListBase {
  struct Entry {
    T* item;
    int* index;  // the slot's index, kept in step when entries move
  };

 public:
  ~LiveList() override { clear(); }

  // Entries in joining order; null where one has left.
  class Iterator {
   public:
    using Base = typename std::vector<Entry>::const_iterator;
    explicit Iterator(Base at) : at_(at) {}
    T* operator*() const { return at_->item; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return at_ != o.at_; }

   private:
    Base at_;
  };
  Iterator begin() const { return Iterator(entries_.begin()); }
  Iterator end() const { return Iterator(entries_.end()); }
  std::size_t liveCount() const { return entries_.size() - holes_; }

  void join(T& item, int& index) {
    index = static_cast<int>(entries_.size());
    entries_.push_back({&item, &index});
  }
  void leave(int& index) {
    entries_[static_cast<std::size_t>(index)].item = nullptr;
    index = -1;
    if (++holes_ * 2 > entries_.size()) squeeze();
  }
  // Every entry leaves at once; the storage stays for the next ones.
  void clear() {
    for (Entry& e : entries_) {
      if (e.item) *e.index = -1;
    }
    entries_.clear();
    holes_ = 0;
  }
  void reserve(std::size_t n) { entries_.reserve(n); }

 private:
  void squeeze() {
    std::size_t kept = 0;
    for (const Entry& e : entries_) {
      if (!e.item) continue;
      *e.index = static_cast<int>(kept);
      entries_[kept++] = e;
    }
    entries_.resize(kept);
    holes_ = 0;
  }

  std::vector<Entry> entries_;
  std::size_t holes_ = 0;
};

// A component's place in a LiveList; leaves on destruction if still there.
template <class T>
class LiveSlot {
 public:
  LiveSlot() = default;
  LiveSlot(const LiveSlot&) = delete;
  LiveSlot& operator=(const LiveSlot&) = delete;
  ~LiveSlot() { leave(); }

  void join(LiveList<T>& list, T& item) {
    if (index_ >= 0) return;
    list_ = &list;
    list.join(item, index_);
  }
  void leave() {
    if (index_ >= 0) list_->leave(index_);
  }

 private:
  LiveList<T>* list_ = nullptr;
  int index_ = -1;
};

}  // namespace eng
