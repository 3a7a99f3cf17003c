#include "platform/core/GameObject.h"

#include "platform/core/Console.h"
#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
  if (name == name_) return;
  std::string old = std::move(name_);
  name_ = std::move(name);
  world_->indexName(*this, old);
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  world_->indexTag(*this, old);
}

void GameObject::setLayer(int layer) {
  const int wanted = layer >= 0 && layer < 32 ? layer : 0;
  if (wanted == layer_) return;
  layer_ = wanted;
  transform_.noteChange();
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive();
}

void GameObject::parentChanged() { refreshActive(); }

// Reads the parent's stored result, so a parent must be refreshed before its children.
void GameObject::refreshActive() {
  Transform* p = transform_.parent();
  bool now = inPlay_ && !template_ && activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    world_->activeChanged(*this, now);
  }
  // Copy: a hook above may reparent children.
  auto children = transform_.children();
  for (Transform* c : children) c->gameObject().refreshActive();
}

Component* GameObject::addComponent(const TypeInfo& type) {
  if (!type.create) {
    world_->console().log("Cannot add component " + type.name + " to " + name_ + ": it cannot be created");
    return nullptr;
  }
  return &addComponent(type, type.create());
}

Component& GameObject::addComponent(const TypeInfo& type, std::unique_ptr<Component> c) {
  c->object_ = this;
  c->type_ = &type;
  Component& ref = *c;
  if (type.hooks.triggerStay) ++stayListeners_;
  components_.push_back(std::move(c));
  world_->componentAdded(*this, ref);
  return ref;
}

void GameObject::sendMessage(std::string_view op, const OpArg& arg) {
  // An operation may add components and reallocate the vector, which would invalidate an iterator.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (const Operation* o = c.type().operation(op)) world_->callOperation(c, *o, arg);
  }
}

}  // namespace engine
