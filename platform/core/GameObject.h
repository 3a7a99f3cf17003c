#pragma once
// A scene object: name, tag, layer, active flag, transform, parent and children, components.
// The world owns it; game code holds Ref<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

class World;

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  // Active in play: it and all its parents are active (templates never are).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // A template is an object tree out of play that instantiate copies into play.
  bool isTemplate() const { return template_; }
  // Scheduled for destruction at the end of this frame (or destroyed with a parent).
  bool destroying() const { return destroying_; }
  int scene() const { return scene_; }

  template <class T>
  T* addComponent() {
    return static_cast<T*>(&addComponent(typeOf<T>(), std::make_unique<T>()));
  }
  // Adds a component of a type known by name; null when the type cannot be created.
  Component* addComponent(const TypeInfo& type);

  // A component of type T or of a type derived from it.
  template <class T>
  T* getComponent() const {
    const TypeInfo& want = typeOf<T>();
    for (auto& c : components_)
      if (!c->destroying_ && c->type().template is<T>(want, c.get())) return static_cast<T*>(c.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    const TypeInfo& want = typeOf<T>();
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroying_ && c->type().template is<T>(want, c.get())) out.push_back(static_cast<T*>(c.get()));
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_ && !template_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (auto* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Whether a component here has a type with its own OnTriggerStay; the physics asks it of
  // every pair that stays in a zone at every step.
  bool hearsTriggerStay() const { return stayListeners_ > 0; }

  // Calls the operation on every component of this object that registered it; no
  // receiver is not an error.
  void sendMessage(std::string_view op, const OpArg& arg = {});

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class ObjectIndex;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_ && !template_) return;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (Transform* c : transform_.children()) c->gameObject().collectInChildren<T>(out, includeInactive);
  }
  Component& addComponent(const TypeInfo& type, std::unique_ptr<Component> c);
  void parentChanged();
  void refreshActive();

  World* world_;
  // Read by the physics for every collider at every step: kept at the front, beside the
  // transform, where one read of the object brings them.
  int layer_ = 0;
  int stayListeners_ = 0;
  Transform transform_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool template_ = false;
  bool destroying_ = false;
  bool inPlay_ = false;  // has been added to play (not a template under construction)
  bool indexed_ = false;  // in the name and tag lists of the world's index
  int scene_ = 0;
  std::uint64_t serial_ = 0;
  std::size_t slot_ = 0;  // where the world keeps it
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

template <class T>
const RefTarget& refTargetOf() {
  if constexpr (std::is_same_v<T, GameObject>) {
    static const RefTarget t{"GameObject", [](GameObject& o) -> Object* { return &o; },
                             [](Object* o) { return dynamic_cast<GameObject*>(o) != nullptr; },
                             [](Object* o) { return dynamic_cast<GameObject*>(o); }};
    return t;
  } else {
    static const RefTarget t{T::kTypeName, [](GameObject& o) -> Object* { return o.getComponent<T>(); },
                             [](Object* o) { return dynamic_cast<T*>(o) != nullptr; },
                             [](Object* o) -> GameObject* {
                               auto* c = dynamic_cast<T*>(o);
                               return c ? &c->gameObject() : nullptr;
                             }};
    return t;
  }
}

}  // namespace engine
