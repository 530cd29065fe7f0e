/*
 * Forwards to the owning object and its scene, and keeps the table that turns call names into
 * operations. Scheduling hands over an index into that table, not the name, and callBound() later
 * turns the index back into the operation. The methods that reach the scene need an attached
 * object, since object_ starts null.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace eng {

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
const Time& Component::time() const { return object_->scene().time(); }
Random& Component::random() const { return object_->scene().random(); }

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  scene().refreshComponent(*this);
}

void Component::sleepWhenFar() { scene().sleepers().add(*this, transform().position().x); }

void Component::bindCall(std::string name, std::function<void()> operation) {
  for (Binding& b : bindings_) {
    if (b.name == name) {
      // Replaced in place, so the index stays valid and calls already scheduled under it run the
      // new operation.
      b.operation = std::move(operation);
      return;
    }
  }
  bindings_.push_back({std::move(name), std::move(operation)});
}

int Component::bindingIndex(std::string_view name) const {
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    if (bindings_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void Component::invoke(std::string_view name, float delay, Clock clock) {
  const int binding = bindingIndex(name);
  if (binding < 0) {
    logError("invoke of an unbound call: " + std::string(name));
    return;
  }
  const Time& t = time();
  // A negative delay counts as 0: at 10.0 s, a delay of -1 is due at 10.0 and one of 0.5 at 10.5.
  scene().delayedCalls().schedule(*this, binding, t.now(clock == Clock::Real) + std::max(0.0f, delay), clock);
}

void Component::cancelInvoke(std::string_view name) {
  const int binding = bindingIndex(name);
  if (binding >= 0) scene().delayedCalls().cancel(*this, binding);
}


bool Component::isInvoking(std::string_view name) const {
  const int binding = bindingIndex(name);
  return binding >= 0 && scene().delayedCalls().pending(*this, binding);
}

bool Component::callBound(int binding) {
  if (binding < 0 || binding >= static_cast<int>(bindings_.size())) return false;
  // Copy: the operation may rebind or schedule itself again.
  auto op = bindings_[static_cast<std::size_t>(binding)].operation;
  // An empty operation is skipped but still reported as bound.
  if (op) op();
  return true;
}

}  // namespace eng
