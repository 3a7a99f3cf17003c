#pragma once
// The skill database of both games: one record a skill, indexed by skill id. Record 0
// stands for no skill and must exist: empty slots show and assign it. Ids from saves and
// scenes are looked up through `record`: one outside the list reads as record 0, with one
// console line per id.
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Texture.h"

namespace engine {
class GameObject;
}

namespace common {

struct Skil {
  std::string skillName;
  engine::Texture icon;
  engine::Ref<engine::GameObject> skillPrefab;  // the carrier a cast creates
  std::string skillAnimation;                   // cast clip name
  int manaCost = 10;
  std::string description;
  void Fields(engine::FieldVisitor& v);
};

class SkillDataCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SkillDataCore";
  void Fields(engine::FieldVisitor& v) override;

  // Record `id`, or record 0 when it lies outside the list; a list without record 0 gives
  // a blank record.
  const Skil& record(int id) const;

  std::vector<Skil> skill = std::vector<Skil>(3);

 protected:
  SkillDataCore() = default;

 private:
  mutable std::set<int> reported_;
};

}  // namespace common
