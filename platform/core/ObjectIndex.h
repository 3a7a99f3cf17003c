#pragma once
// The world's searches: objects in play by name and by tag, components in play by exact
// type. Lists keep creation order, so a search does not depend on when a name or tag was
// set. Templates are never indexed; the world adds and removes the rest. Name and tag
// searches skip inactive and dying objects.
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Component;
class GameObject;
class TypeInfo;

class ObjectIndex {
 public:
  void addObject(GameObject& o);
  void addComponent(Component& c);
  void removeComponent(Component& c);
  void renamed(GameObject& o, const std::string& oldName);
  void retagged(GameObject& o, const std::string& oldTag);
  // A batch of dying objects and their components, out in one sweep per touched list.
  void removeDying(std::span<GameObject* const> dying, const std::unordered_set<const GameObject*>& objects,
                   const std::unordered_set<const Component*>& components);

  // A name may be a path from a root ("Root/Child/Leaf").
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  const std::vector<Component*>& ofType(const TypeInfo& type) const;

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using ByText = std::unordered_map<std::string, std::vector<GameObject*>, TextHash, std::equal_to<>>;
  ByText byName_, byTag_;
  std::vector<std::vector<Component*>> byType_;  // by type id
};

}  // namespace engine
