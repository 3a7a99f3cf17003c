#include "platform/core/ObjectIndex.h"

#include "platform/core/GameObject.h"

namespace engine {

namespace {
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
}  // namespace

void ObjectIndex::insert(ByText& index, const std::string& key, GameObject& o) {
  BySerial& list = index[key];
  // Mostly the newest object, which goes at the end.
  list.emplace_hint(list.end(), o.serial_, &o);
}

void ObjectIndex::erase(ByText& index, const std::string& key, const GameObject& o) {
  if (auto it = index.find(key); it != index.end()) it->second.erase(o.serial_);
}

void ObjectIndex::update(GameObject& o) {
  const bool now = o.inPlay_ && !o.template_ && o.activeInHierarchy_ && !o.destroying_;
  if (now == o.indexed_) return;
  o.indexed_ = now;
  if (now) {
    insert(byName_, o.name(), o);
    insert(byTag_, o.tag(), o);
  } else {
    erase(byName_, o.name(), o);
    erase(byTag_, o.tag(), o);
  }
}

void ObjectIndex::addComponent(Component& c) {
  const std::size_t id = c.type().id;
  if (byType_.size() <= id) byType_.resize(id + 1);
  TypeList& list = byType_[id];
  c.typeSlot_ = list.items.size();
  list.items.push_back(&c);  // serials grow, so the list stays in creation order
  list.stamp = nextStamp_++;
}

void ObjectIndex::removeComponent(Component& c) {
  const std::size_t id = c.type().id;
  const std::size_t slot = c.typeSlot_;
  if (id >= byType_.size() || slot == kNoSlot) return;
  TypeList& list = byType_[id];
  if (slot >= list.items.size() || list.items[slot] != &c) return;
  list.items[slot] = nullptr;
  c.typeSlot_ = kNoSlot;
  list.stamp = nextStamp_++;
  if (++list.gaps * 2 <= list.items.size()) return;
  std::size_t w = 0;
  for (Component* item : list.items)
    if (item) {
      item->typeSlot_ = w;
      list.items[w++] = item;
    }
  list.items.resize(w);
  list.gaps = 0;
}

void ObjectIndex::renamed(GameObject& o, const std::string& oldName) {
  if (!o.indexed_) return;
  erase(byName_, oldName, o);
  insert(byName_, o.name(), o);
}

void ObjectIndex::retagged(GameObject& o, const std::string& oldTag) {
  if (!o.indexed_) return;
  erase(byTag_, oldTag, o);
  insert(byTag_, o.tag(), o);
}

GameObject* ObjectIndex::find(std::string_view name) const {
  auto slash = name.find('/');
  auto it = byName_.find(name.substr(0, slash));
  if (it == byName_.end()) return nullptr;
  for (const auto& [serial, o] : it->second) {
    if (slash == std::string_view::npos) return o;
    if (o->transform().parent()) continue;  // a path starts at a root
    Transform* t = o->transform().find(name.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

GameObject* ObjectIndex::findWithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  return it == byTag_.end() || it->second.empty() ? nullptr : it->second.begin()->second;
}

std::vector<GameObject*> ObjectIndex::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  out.reserve(it->second.size());
  for (const auto& [serial, o] : it->second) out.push_back(o);
  return out;
}

ObjectIndex::Components ObjectIndex::ofType(const TypeInfo& type) const {
  if (type.id >= byType_.size()) return {{}, 0};
  const TypeList& list = byType_[type.id];
  return {list.items, list.stamp};
}

}  // namespace engine
