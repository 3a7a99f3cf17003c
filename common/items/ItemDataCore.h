#pragma once
// The item database of both games: the usable items and the equipment, index = id, on a
// scene object of its own. Users look records up through it: an id outside its list reads
// as none (id 0) with one console line per id, so a damaged save or a mistyped scene id
// never indexes past a list.
#include <set>
#include <utility>
#include <vector>

#include "common/items/ItemRecords.h"
#include "platform/core/Component.h"

namespace common {

class ItemDataCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ItemDataCore";
  void Fields(engine::FieldVisitor& v) override;

  std::vector<Usable> usableItem = std::vector<Usable>(3);
  std::vector<Equip> equipment = std::vector<Equip>(3);

  // The id when it lies in its list, else 0 (reported once per id).
  int checkedUsable(int id) const;
  int checkedEquip(int id) const;
  // The record of a checked id; a list without record 0 shows a neutral blank.
  const Usable& usable(int id) const;
  const Equip& equip(int id) const;

 protected:
  ItemDataCore() = default;

 private:
  int checked(int id, std::size_t size, int list) const;
  mutable std::set<std::pair<int, int>> reported_;  // (list, id)
};

}  // namespace common
