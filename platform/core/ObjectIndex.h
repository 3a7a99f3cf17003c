#pragma once
// The world's searches: objects in play by name and by tag, components in play by exact
// type. Lists keep creation order, so a search does not depend on when a name or tag was
// set. Templates are never indexed; the world adds and removes the rest.
//
// Only findable objects (active in play, not dying) are in the name and tag lists: the world
// calls `update` whenever one of those states changes, so a search never walks past what it
// would skip, and each change costs the same however many objects share the name or tag.
// Each component knows its slot in its type's list; a removal leaves a gap there that the
// list's view skips and that is closed once gaps make up half the list.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentRange.h"

namespace engine {

class Component;
class GameObject;
class TypeInfo;

class ObjectIndex {
 public:
  using Components = ComponentRange;

  // Puts the object into the name and tag lists, or takes it out, as it is findable now.
  void update(GameObject& o);
  void addComponent(Component& c);
  void removeComponent(Component& c);
  void renamed(GameObject& o, const std::string& oldName);
  void retagged(GameObject& o, const std::string& oldTag);

  // A name may be a path from a root ("Root/Child/Leaf").
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  Components ofType(const TypeInfo& type) const;

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using BySerial = std::map<std::uint64_t, GameObject*>;
  using ByText = std::unordered_map<std::string, BySerial, TextHash, std::equal_to<>>;
  struct TypeList {
    std::vector<Component*> items;  // null where a component left
    std::size_t gaps = 0;
    std::uint64_t stamp = 0;
  };
  static void insert(ByText& index, const std::string& key, GameObject& o);
  static void erase(ByText& index, const std::string& key, const GameObject& o);
  ByText byName_, byTag_;
  std::vector<TypeList> byType_;  // by type id
  std::uint64_t nextStamp_ = 1;
};

}  // namespace engine
