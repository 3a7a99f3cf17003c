#include "platform/ui/CanvasEvents.h"

#include <algorithm>
#include <span>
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
  // Collected from the object upwards, then reversed so the root comes first. A root of rank 3,
  // its child 0 and that child's child 2 give 3, 0, 2. The child's own path 3, 0 is a prefix and
  // compares less, so descendants lie above their ancestors.
  std::vector<std::size_t> path;
  const Transform* t = &object.transform();
  for (; t->parent(); t = t->parent()) path.push_back(static_cast<std::size_t>(t->siblingIndex()));
  auto rank = rootRank.find(&t->gameObject());
  path.push_back(rank == rootRank.end() ? 0 : rank->second);
  std::reverse(path.begin(), path.end());
  return path;
}

// Returns the first component that has the name and is accepted, so a hidden button does not mask
// a usable one of the same name.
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

  // Down is handled before up, so a press and release within one frame still make a click.
  const Input& in = world_.input();
  if (in.getMouseButtonDown(0)) pointerDown(in.mousePosition());
  if (in.getMouseButtonUp(0)) pointerUp(in.mousePosition());
}

void CanvasEvents::deliver(const Event& e) {
  switch (e.kind) {
    case EventKind::Click:
      // Checked again at delivery, since an event delivered earlier may have hidden or disabled
      // the button after it was queued; the click is then dropped without a message.
      if (Button* b = e.button.get(); b && b->clickable()) b->click();
      break;
    case EventKind::Press:
      if (HoldButton* h = e.hold.get(); h && h->clickable()) h->press();
      break;
    case EventKind::Release:
      // Unlike a press, a release does not ask for clickable, so a button hidden in the meantime
      // is still let go.
      if (HoldButton* h = e.hold.get()) h->release();
      break;
  }
}

// True means that the click was queued, not that it has happened; it is delivered by the next
// beforeUpdate that starts after this call.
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
  // Searched by held state rather than through clickable, so a hold button that was hidden while
  // held can still be released by name.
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

void CanvasEvents::refreshOrder() const {
  const std::array<std::uint64_t, 6> stamps{
      world_.componentsOfType(typeOf<Image>()).stamp(),      world_.componentsOfType(typeOf<Button>()).stamp(),
      world_.componentsOfType(typeOf<HoldButton>()).stamp(), world_.componentsOfType(typeOf<RectTransform>()).stamp(),
      world_.componentsOfType(typeOf<Canvas>()).stamp(),     Transform::hierarchyStamp()};
  if (ordered_ && stamps == orderStamps_) return;
  ordered_ = true;
  orderStamps_ = stamps;
  order_.clear();
  takers_.clear();
  anchors_.clear();
  canvases_.clear();

  // Every object with something that can take a press, its takers in the order the
  // component lists give them.
  std::unordered_map<const GameObject*, std::vector<Component*>> takersOf;
  std::vector<GameObject*> objects;
  auto gather = [&](const TypeInfo& type) {
    for (Component* c : world_.componentsOfType(type)) {
      auto [it, fresh] = takersOf.try_emplace(&c->gameObject());
      if (fresh) objects.push_back(&c->gameObject());
      it->second.push_back(c);
    }
  };
  gather(typeOf<Image>());
  gather(typeOf<Button>());
  gather(typeOf<HoldButton>());

  std::unordered_map<const GameObject*, std::size_t> rootRank;
  const std::vector<GameObject*> all = world_.allObjects();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (!all[i]->transform().parent()) rootRank.emplace(all[i], i);
  std::vector<std::pair<std::vector<std::size_t>, GameObject*>> ranked;
  ranked.reserve(objects.size());
  for (GameObject* o : objects) ranked.emplace_back(hierarchyOrder(*o, rootRank), o);
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

  auto index = [](std::size_t n) { return static_cast<std::uint32_t>(n); };
  for (const auto& [path, o] : ranked) {
    const auto* rect = o->getComponent<RectTransform>();
    if (!rect) continue;  // nothing to press
    Pressable p{o, rect, index(takers_.size()), 0, index(anchors_.size()), 0, index(canvases_.size()), 0};
    for (Component* c : takersOf[o]) takers_.push_back(c);
    p.takers = index(takers_.size()) - p.firstTaker;
    // As RectTransform::screenRect adds them up.
    for (const Transform* t = &o->transform(); t; t = t->parent()) {
      if (t->gameObject().getComponent<Canvas>()) break;
      if (auto* r = t->gameObject().getComponent<RectTransform>()) anchors_.push_back(r);
    }
    p.anchors = index(anchors_.size()) - p.firstAnchor;
    for (const Transform* t = &o->transform(); t; t = t->parent())
      for (Canvas* c : t->gameObject().getComponents<Canvas>()) canvases_.push_back(c);
    p.canvases = index(canvases_.size()) - p.firstCanvas;
    order_.push_back(p);
  }
}

bool CanvasEvents::takesPress(const Pressable& p, Vec2 point, Vec2 screenCentre) const {
  const auto anchors = std::span(anchors_).subspan(p.firstAnchor, p.anchors);
  const auto canvases = std::span(canvases_).subspan(p.firstCanvas, p.canvases);
  const auto takers = std::span(takers_).subspan(p.firstTaker, p.takers);
  bool dying = p.rect->destroying();
  for (const RectTransform* r : anchors) dying |= r->destroying();
  for (const Canvas* c : canvases) dying |= c->destroying();
  auto accepts = [](const Component& c) {
    if (!c.isActiveAndEnabled()) return false;
    const auto* image = dynamic_cast<const Image*>(&c);
    return !image || image->raycastTarget;
  };
  if (dying) {
    // A component on its way out no longer counts: ask the element itself.
    const auto* rect = p.object->getComponent<RectTransform>();
    if (!rect || !rect->screenRect().contains(point) || !Canvas::shows(*p.object)) return false;
    return std::any_of(takers.begin(), takers.end(), [&](Component* c) { return accepts(*c); });
  }
  Vec2 centre = screenCentre;
  for (const RectTransform* r : anchors) centre += r->anchoredPosition;
  const Vec2 size = p.rect->size;
  if (!Rect{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y}.contains(point)) return false;
  if (!p.object->activeInHierarchy()) return false;
  for (const Canvas* c : canvases)
    if (!c->enabled()) return false;
  return std::any_of(takers.begin(), takers.end(), [&](Component* c) { return accepts(*c); });
}

Component* CanvasEvents::pressTarget(Vec2 point) const {
  refreshOrder();
  const Vec2 screenCentre = world_.system<Screen>().size() * 0.5f;
  const GameObject* top = nullptr;
  for (const Pressable& p : order_)
    if (takesPress(p, point, screenCentre)) {
      top = p.object;
      break;
    }
  if (!top) return nullptr;
  for (const Transform* t = &top->transform(); t; t = t->parent()) {
    GameObject& o = t->gameObject();
    if (auto* b = o.getComponent<Button>(); b && b->isActiveAndEnabled()) return b;
    if (auto* h = o.getComponent<HoldButton>(); h && h->isActiveAndEnabled()) return h;
  }
  return nullptr;
}

void CanvasEvents::pointerDown(Vec2 point) {
  // Forgets an earlier press, so that this press's release cannot complete a click on the old
  // button.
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
    // It is a click only if the release resolves to the same button; moving off before letting go
    // cancels it.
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
  // An image listed twice would have its fade advanced twice per frame.
  if (std::none_of(fades_.begin(), fades_.end(), [&](const Ref<Image>& f) { return f.get() == &image; }))
    fades_.emplace_back(image);
}

void CanvasEvents::advanceFades() {
  if (fades_.empty()) return;
  const Time& time = world_.time();
  const float scaled = time.deltaTime(), unscaled = time.unscaledDeltaTime();
  std::erase_if(fades_, [&](const Ref<Image>& ref) {
    Image* image = ref.get();
    // The entry is dropped when the image is gone or when advanceFade returns false.
    return !image || !image->advanceFade(scaled, unscaled);
  });
}

bool clickButton(World& world, std::string_view name) { return world.system<CanvasEvents>().clickButton(name); }
bool pressHold(World& world, std::string_view name) { return world.system<CanvasEvents>().pressHold(name); }
bool releaseHold(World& world, std::string_view name) { return world.system<CanvasEvents>().releaseHold(name); }

}  // namespace engine
