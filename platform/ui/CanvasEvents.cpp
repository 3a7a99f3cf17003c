#include "platform/ui/CanvasEvents.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Screen.h"

namespace engine {

namespace {

// Place in hierarchy order: the root's creation rank, then the sibling index at each level.
// Later (lexicographically greater) is drawn on top.
std::vector<std::size_t> hierarchyOrder(const GameObject& object,
                                        const std::unordered_map<const GameObject*, std::size_t>& rootRank) {
  std::vector<std::size_t> path;
  const Transform* t = &object.transform();
  for (; t->parent(); t = t->parent()) path.push_back(static_cast<std::size_t>(t->siblingIndex()));
  auto rank = rootRank.find(&t->gameObject());
  path.push_back(rank == rootRank.end() ? 0 : rank->second);
  std::reverse(path.begin(), path.end());
  return path;
}

template <class T>
T* findByName(World& world, std::string_view name, bool (*accept)(const T&)) {
  for (Component* c : world.componentsOfType(typeOf<T>()))
    if (c->gameObject().name() == name && accept(static_cast<const T&>(*c))) return static_cast<T*>(c);
  return nullptr;
}

}  // namespace

CanvasEvents::CanvasEvents(World& world) : world_(world) {
  // Rectangles read the screen while events are delivered: make it now, not inside a frame step.
  world.system<Screen>();
}

void CanvasEvents::beforeUpdate() {
  advanceFades();
  // Events queued while these are delivered wait for the next frame.
  std::vector<Event> events;
  events.swap(queued_);
  for (const Event& e : events) deliver(e);

  const Input& in = world_.input();
  if (in.getMouseButtonDown(0)) pointerDown(in.mousePosition());
  if (in.getMouseButtonUp(0)) pointerUp(in.mousePosition());
}

void CanvasEvents::deliver(const Event& e) {
  switch (e.kind) {
    case EventKind::Click:
      if (Button* b = e.button.get(); b && b->clickable()) b->click();
      break;
    case EventKind::Press:
      if (HoldButton* h = e.hold.get(); h && h->clickable()) h->press();
      break;
    case EventKind::Release:
      if (HoldButton* h = e.hold.get()) h->release();
      break;
  }
}

bool CanvasEvents::clickButton(std::string_view name) {
  Button* b = findByName<Button>(world_, name, [](const Button& x) { return x.clickable(); });
  if (!b) {
    world_.console().log("clickButton: no clickable button \"" + std::string(name) + "\"");
    return false;
  }
  queued_.push_back({EventKind::Click, b, {}});
  return true;
}

bool CanvasEvents::pressHold(std::string_view name) {
  HoldButton* h = findByName<HoldButton>(world_, name, [](const HoldButton& x) { return x.clickable(); });
  if (!h) {
    world_.console().log("pressHold: no clickable hold button \"" + std::string(name) + "\"");
    return false;
  }
  queued_.push_back({EventKind::Press, {}, h});
  return true;
}

bool CanvasEvents::releaseHold(std::string_view name) {
  // A press queued this frame counts as held: press and release may be queued together.
  auto pressQueued = [this](const HoldButton& h) {
    return std::any_of(queued_.begin(), queued_.end(),
                       [&](const Event& e) { return e.kind == EventKind::Press && e.hold.get() == &h; });
  };
  HoldButton* found = nullptr;
  for (Component* c : world_.componentsOfType(typeOf<HoldButton>())) {
    auto& h = static_cast<HoldButton&>(*c);
    if (h.gameObject().name() == name && (h.held() || pressQueued(h))) {
      found = &h;
      break;
    }
  }
  if (!found) {
    world_.console().log("releaseHold: no held hold button \"" + std::string(name) + "\"");
    return false;
  }
  queued_.push_back({EventKind::Release, {}, found});
  return true;
}

Component* CanvasEvents::pressTarget(Vec2 point) const {
  // Everything that can take a press at this point.
  std::vector<Component*> hits;
  auto gather = [&](const TypeInfo& type, auto accepts) {
    for (Component* c : world_.componentsOfType(type)) {
      if (!accepts(*c) || !c->isActiveAndEnabled() || !Canvas::shows(c->gameObject())) continue;
      auto* rect = c->gameObject().getComponent<RectTransform>();
      if (rect && rect->screenRect().contains(point)) hits.push_back(c);
    }
  };
  gather(typeOf<Image>(), [](Component& c) { return static_cast<Image&>(c).raycastTarget; });
  gather(typeOf<Button>(), [](Component&) { return true; });
  gather(typeOf<HoldButton>(), [](Component&) { return true; });
  if (hits.empty()) return nullptr;

  std::unordered_map<const GameObject*, std::size_t> rootRank;
  const std::vector<GameObject*> all = world_.allObjects();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (!all[i]->transform().parent()) rootRank.emplace(all[i], i);
  const GameObject* top = nullptr;
  std::vector<std::size_t> topOrder;
  for (Component* c : hits) {
    std::vector<std::size_t> order = hierarchyOrder(c->gameObject(), rootRank);
    if (!top || order > topOrder) {
      top = &c->gameObject();
      topOrder = std::move(order);
    }
  }

  for (const Transform* t = &top->transform(); t; t = t->parent()) {
    GameObject& o = t->gameObject();
    if (auto* b = o.getComponent<Button>(); b && b->isActiveAndEnabled()) return b;
    if (auto* h = o.getComponent<HoldButton>(); h && h->isActiveAndEnabled()) return h;
  }
  return nullptr;
}

void CanvasEvents::pointerDown(Vec2 point) {
  pressedButton_.reset();
  Component* target = pressTarget(point);
  if (auto* b = dynamic_cast<Button*>(target); b && b->clickable()) pressedButton_ = b;
  if (auto* h = dynamic_cast<HoldButton*>(target); h && h->clickable()) {
    pressedHold_ = h;
    h->press();
  }
}

void CanvasEvents::pointerUp(Vec2 point) {
  if (Button* pressed = pressedButton_.get()) {
    pressedButton_.reset();
    if (pressTarget(point) == pressed && pressed->clickable()) pressed->click();
  }
  // The release goes to the hold button pressed, also when it has been hidden since: a
  // hold must never stay stuck.
  if (HoldButton* h = pressedHold_.get()) {
    pressedHold_.reset();
    h->release();
  }
}

void CanvasEvents::watchFade(Image& image) {
  if (std::none_of(fades_.begin(), fades_.end(), [&](const Ref<Image>& f) { return f.get() == &image; }))
    fades_.emplace_back(image);
}

void CanvasEvents::advanceFades() {
  if (fades_.empty()) return;
  const Time& time = world_.time();
  const float scaled = time.deltaTime(), unscaled = time.unscaledDeltaTime();
  std::erase_if(fades_, [&](const Ref<Image>& ref) {
    Image* image = ref.get();
    return !image || !image->advanceFade(scaled, unscaled);
  });
}

bool clickButton(World& world, std::string_view name) { return world.system<CanvasEvents>().clickButton(name); }
bool pressHold(World& world, std::string_view name) { return world.system<CanvasEvents>().pressHold(name); }
bool releaseHold(World& world, std::string_view name) { return world.system<CanvasEvents>().releaseHold(name); }

}  // namespace engine
