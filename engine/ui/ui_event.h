// UiEvent: a list of listeners a widget calls back (a button's onClick, a
// toggle's onValueChanged).
//
// Listeners run in the order they were added. A listener may add or remove
// listeners while the event runs: the ones added then wait for the next
// invoke, and removing all of them stops the rest of this run. The event
// owns copies of the callables; whatever they capture must outlive them.
//
//     button.onClick.addListener([this] { restart(); });
//     toggle.onValueChanged.addListener([](bool on) { ... });
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void addListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void invoke(Args... args) {
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
      Listener call = listeners_[i];  // a copy survives the list changing under it
      call(args...);
    }
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace eng
