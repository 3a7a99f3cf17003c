/*
 * Keeps lists of plain pointers filed by name, by tag and by type id, and answers searches from
 * them. A list is found again through the key an object was filed under, so a rename or retag has
 * to be reported together with the old text. The text searches filter their matches at query time,
 * while the type lookup hands out its list as it stands.
 */
#include "platform/core/ObjectIndex.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace engine {

namespace {
// Tested at query time, so switching an object on or off needs no change to the lists.
bool findable(const GameObject& o) { return o.activeInHierarchy() && !o.destroying(); }
}  // namespace

void ObjectIndex::addObject(GameObject& o) {
  byName_[o.name()].push_back(&o);
  byTag_[o.tag()].push_back(&o);
}

void ObjectIndex::addComponent(Component& c) {
  const std::size_t id = c.type().id;
  // Type ids index the outer vector directly, so id 7 needs 8 lists, the unused ones empty.
  // Growing can move the lists, which ends the life of references handed out by ofType.
  if (byType_.size() <= id) byType_.resize(id + 1);
  byType_[id].push_back(&c);  // serials grow, so the list stays in creation order
}

void ObjectIndex::removeComponent(Component& c) {
  const std::size_t id = c.type().id;
  if (id >= byType_.size()) return;
  auto& v = byType_[id];
  // The list is sorted by serial, which allows a binary search. The pointer check afterwards makes
  // removing an unlisted component do nothing.
  auto it = std::lower_bound(v.begin(), v.end(), &c,
                             [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
  if (it != v.end() && *it == &c) v.erase(it);
}

void ObjectIndex::renamed(GameObject& o, const std::string& oldName) {
  auto& v = byName_[oldName];
  v.erase(std::remove(v.begin(), v.end(), &o), v.end());
  byName_[o.name()].push_back(&o);
}

void ObjectIndex::retagged(GameObject& o, const std::string& oldTag) {
  auto& v = byTag_[oldTag];
  v.erase(std::remove(v.begin(), v.end(), &o), v.end());
  auto& w = byTag_[o.tag()];
  // Goes back in by serial, not at the end: serial 4 joining 2, 3, 7 lands before the 7.
  w.insert(std::upper_bound(w.begin(), w.end(), &o,
                            [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; }),
           &o);
}

void ObjectIndex::removeDying(std::span<GameObject* const> dying, const std::unordered_set<const GameObject*>& objects,
                              const std::unordered_set<const Component*>& components) {
  std::unordered_set<std::size_t> types;
  std::unordered_set<std::string> names, tags;
  // Distinct keys are gathered first, so a hundred dying objects with one tag cost one pass over
  // its list. The objects must still be readable here, under the name and tag they are filed by.
  for (GameObject* o : dying) {
    names.insert(o->name());
    tags.insert(o->tag());
    for (auto& c : o->components()) types.insert(c->type().id);
  }
  for (std::size_t t : types)
    if (t < byType_.size()) std::erase_if(byType_[t], [&](Component* c) { return components.count(c) > 0; });
  auto sweep = [&](ByText& index, const std::unordered_set<std::string>& keys) {
    for (const auto& k : keys)
      if (auto it = index.find(k); it != index.end())
        std::erase_if(it->second, [&](GameObject* o) { return objects.count(o) > 0; });
  };
  sweep(byName_, names);
  sweep(byTag_, tags);
}

GameObject* ObjectIndex::find(std::string_view name) const {
  auto slash = name.find('/');
  // Without a slash, substr takes the whole text, so plain names and paths share this lookup.
  auto it = byName_.find(name.substr(0, slash));
  if (it == byName_.end()) return nullptr;
  for (GameObject* o : it->second) {
    if (!findable(*o)) continue;
    if (slash == std::string_view::npos) return o;
    if (o->transform().parent()) continue;  // a path starts at a root
    // If the rest of the path fails under this root, the loop tries the next object of the same
    // name. "Root/" leaves an empty rest, for which Transform::find returns null.
    Transform* t = o->transform().find(name.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

GameObject* ObjectIndex::findWithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (findable(*o)) return o;
  return nullptr;
}

std::vector<GameObject*> ObjectIndex::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  for (GameObject* o : it->second)
    if (findable(*o)) out.push_back(o);
  return out;
}

const std::vector<Component*>& ObjectIndex::ofType(const TypeInfo& type) const {
  // A type without a list gets this shared empty one, so the returned reference is valid for
  // unknown ids too.
  static const std::vector<Component*> none;
  return type.id < byType_.size() ? byType_[type.id] : none;
}

}  // namespace engine
