#pragma once
// The player's skills, the same fields in both games: the learned-skill list (16 slots) and
// the three shortcut skills, by skill database id (0 = none), with the level table that
// level-ups learn from. Learning is shared; each game's window adds what it shows (the
// role-playing one a banner for each skill learned).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/GuiStyle.h"

namespace engine {
class GameObject;
}

namespace common {

// A row of the level table: the skill is learned when the level reaches `level`.
struct LearnSkillLV {
  int level = 1;
  int skillId = 1;
  void Fields(engine::FieldVisitor& v);
};

class SkillWindowCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SkillWindowCore";
  void Fields(engine::FieldVisitor& v) override;

  // Learns one skill into the first empty list slot, unless it is known already; with
  // every slot taken by other skills nothing happens.
  void AddSkill(int id);
  // Offers every skill of the level table whose level is at most lv.
  void LearnSkillByLevel(int lv);

  engine::Ref<engine::GameObject> player;    // receives the shortcut skills; own object when empty
  engine::Ref<engine::GameObject> database;  // carries the skill database
  std::vector<int> skill = std::vector<int>(3, 0);           // shortcuts 1 to 3
  std::vector<int> skillListSlot = std::vector<int>(16, 0);  // learned skills, filled from the front
  std::vector<LearnSkillLV> learnSkill = std::vector<LearnSkillLV>(2);
  bool menu = false;
  bool shortcutPage = true;
  bool skillListPage = false;
  int skillSelect = 0;
  engine::GuiSkin skin1;
  engine::Rect windowRect{360, 80, 360, 185};
  engine::Rect originalRect;
  engine::Vec2 selectedPos{27, 97};
  engine::GuiStyle textStyle;
  engine::GuiStyle textStyle2;
  bool showSkillLearned = false;
  std::string showSkillName;
  int pageMultiply = 8;
  int page = 0;
  bool autoAssignSkill = false;

 protected:
  SkillWindowCore() = default;
  // A skill just went into a list slot (not one already known).
  virtual void skillLearned(int /*id*/) {}
};

}  // namespace common
