#pragma once
// The role-playing player's skills over the shared skill slots: the learned-skill banner
// ("You Learned  " and the name, 10.5 seconds, over everything), the copying of the three
// shortcut skills into the attack controller, and the skill window on "k". The window
// follows the role-playing window rule (hud/RpgWindow.h): it opens only while the game runs
// and pauses it while open. It opens on the shortcut page; a shortcut's button goes to the
// list page (eight learned skills a page, two pages), where a skill's button puts it on that
// shortcut and goes back.
//
// Ids reach the database only through its checked look-up; a shortcut or list index out of
// range is reported and changes nothing.
#include "common/skills/SkillWindowCore.h"

namespace common {
struct Skil;
}

namespace rpg {

class AttackTrigger;
class SkillData;
using common::Skil;

class SkillWindow : public common::SkillWindowCore {
 public:
  static constexpr const char* kTypeName = "SkillWindow";
  static constexpr int kWindowId = 3;
  static constexpr float kBannerSeconds = 10.5f;
  static constexpr const char* kBanner = "You Learned  ";
  static constexpr int kRowsPerPage = 8;
  static void Describe(engine::TypeBuilder<SkillWindow>& t);

  void Start() override;
  void Update() override;
  void OnOffMenu();
  void OnGUI() override;
  // Shortcut `id` (0 to 2) gets the learned skill at list index `sk`.
  void AssignSkill(int id, int sk);
  // Copies the three shortcuts into the attack controller (after a load).
  void AssignAllSkill();
  void SkillShortcut(int windowID);
  void AllSkill(int windowID);
  engine::Routine ShowLearnedSkill(int id);
  void ResetPosition();

 protected:
  void skillLearned(int id) override;

 private:
  const SkillData* skillDatabase() const;
  // The record of a skill id; a blank one without a database.
  const Skil& record(int id) const;
  AttackTrigger* attackController() const;
  void CopyToShortcut(int i, const Skil& r, AttackTrigger& attack);

  mutable bool reportedNoDatabase_ = false;
};

}  // namespace rpg
