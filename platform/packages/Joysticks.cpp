/*
 * Keeps stick deflections by name and turns them into move and move-end events. setAxes only
 * writes the map; beforeUpdate copies the values into the sticks that are shown and calls send,
 * which runs the subscribers' callbacks. A callback may subscribe or unsubscribe meanwhile, so a
 * removed entry is emptied in place and erased once the outermost send has ended.
 */
#include "platform/packages/Joysticks.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/packages/Joystick.h"

namespace engine {

void Joysticks::setAxes(std::string_view joystick, float x, float y) {
  // Beyond the rim the stick keeps its direction.
  Vec2 a{std::isfinite(x) ? x : 0.0f, std::isfinite(y) ? y : 0.0f};
  const float len = std::hypot(a.x, a.y);
  // (3, 4) has length 5 and becomes (0.6, 0.8); (0.3, 0.4) stays as it is.
  if (len > 1) a /= len;
  auto it = axes_.find(joystick);
  if (it == axes_.end())
    axes_.emplace(std::string(joystick), a);
  else
    it->second = a;
}

Vec2 Joysticks::axes(std::string_view joystick) const {
  auto it = axes_.find(joystick);
  return it == axes_.end() ? Vec2{0, 0} : it->second;
}

void Joysticks::subscribe(Component& owner, Handler onMove, Handler onMoveEnd) {
  for (auto& s : subscribers_)
    if (s.owner.get() == &owner) {
      s.onMove = std::move(onMove);
      s.onMoveEnd = std::move(onMoveEnd);
      return;
    }
  subscribers_.push_back({Ref<Component>(owner), std::move(onMove), std::move(onMoveEnd)});
}

void Joysticks::unsubscribe(const Component& owner) {
  // Emptying the handle silences the entry at once; erasing it during a send would shift the
  // entries that the index loop still walks.
  for (auto& s : subscribers_)
    if (s.owner.get() == &owner) s.owner.reset();
  if (sending_ == 0) std::erase_if(subscribers_, [](const Subscriber& s) { return !s.owner; });
}

std::size_t Joysticks::subscriberCount() const {
  return static_cast<std::size_t>(
      std::count_if(subscribers_.begin(), subscribers_.end(), [](const Subscriber& s) { return bool(s.owner); }));
}

void Joysticks::send(const JoystickMove& move, bool end) {
  ++sending_;
  // Subscribers added by a callback hear from the next event on.
  const std::size_t n = subscribers_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* owner = subscribers_[i].owner.get();
    if (!owner || owner->destroying()) continue;
    // Copied, because a callback that subscribes can reallocate the vector or replace this handler
    // while it runs.
    Handler h = end ? subscribers_[i].onMoveEnd : subscribers_[i].onMove;
    if (h) h(move);
  }
  if (--sending_ == 0) std::erase_if(subscribers_, [](const Subscriber& s) { return !s.owner; });
}

void Joysticks::beforeUpdate() {
  // A callback may show, hide or destroy sticks: walk a snapshot by handle.
  std::vector<Ref<Joystick>> sticks;
  for (Component* c : world_.componentsOfType(typeOf<Joystick>())) sticks.emplace_back(static_cast<Joystick*>(c));
  for (auto& ref : sticks) {
    Joystick* stick = ref.get();
    if (!stick || !stick->isActiveAndEnabled() || stick->destroying()) continue;
    stick->axis_ = axes(stick->joystickName);
    const bool off = stick->axis_.x != 0 || stick->axis_.y != 0;
    // A centred stick gets past here only if it was moving before, which makes the move-end a
    // single event.
    if (!off && !stick->moving_) continue;
    stick->moving_ = off;
    send(JoystickMove{stick->joystickName, stick->axis_}, !off);
  }
}

}  // namespace engine
