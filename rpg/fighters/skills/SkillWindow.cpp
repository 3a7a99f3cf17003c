#include "rpg/fighters/skills/SkillWindow.h"

#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/Gui.h"
#include "platform/view/Screen.h"
#include "rpg/fighters/combat/AttackTrigger.h"
#include "rpg/fighters/hud/RpgWindow.h"
#include "rpg/fighters/skills/SkillData.h"

using namespace engine;

namespace rpg {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }
float px(int v) { return static_cast<float>(v); }

}  // namespace

void SkillWindow::Describe(TypeBuilder<SkillWindow>& t) {
  t.op("OnOffMenu", &SkillWindow::OnOffMenu)
      .op("AssignAllSkill", &SkillWindow::AssignAllSkill)
      .op("AddSkill", &SkillWindow::AddSkill)
      .op("ResetPosition", &SkillWindow::ResetPosition)
      .op("LearnSkillByLevel", &SkillWindow::LearnSkillByLevel);
}

const SkillData* SkillWindow::skillDatabase() const {
  const SkillData* db = database ? database->getComponent<SkillData>() : nullptr;
  // Logs only when the database goes missing, not on each call: OnGUI reaches this through
  // record() for every row it draws. Finding the database again rearms the message.
  if (!db && !reportedNoDatabase_) world().console().log(gameObject().name() + ": the skill window has no skill database");
  reportedNoDatabase_ = !db;
  return db;
}

const Skil& SkillWindow::record(int id) const {
  // Static because the method returns a reference, which has to outlive the call.
  static const Skil blank{};
  const SkillData* db = skillDatabase();
  return db ? db->record(id) : blank;
}

AttackTrigger* SkillWindow::attackController() const {
  GameObject& p = player ? *player : gameObject();
  auto* attack = p.getComponent<AttackTrigger>();
  if (!attack) world().console().log(p.name() + " has no AttackTrigger: the shortcut skills are not handed over");
  return attack;
}

void SkillWindow::Start() {
  if (!player) player = Ref<GameObject>(gameObject());
  // Kept before the window can be dragged; ResetPosition starts from this rectangle.
  originalRect = windowRect;
  if (autoAssignSkill) AssignAllSkill();
}

void SkillWindow::Update() {
  if (world().input().getKeyDown("k")) OnOffMenu();
}

void SkillWindow::OnOffMenu() {
  if (menu) {
    menu = false;
    closeRpgWindow(world());
  } else if (openRpgWindow(world())) {
    // Both page flags are set, so a window closed on the list page still reopens on the shortcuts.
    skillListPage = false;
    menu = true;
    shortcutPage = true;
    selectedPos = {26, 56};
    ResetPosition();
  }
}

void SkillWindow::ResetPosition() { windowRect = keptOnScreen(world(), windowRect, originalRect); }

void SkillWindow::CopyToShortcut(int i, const Skil& r, AttackTrigger& attack) {
  attack.manaCost[at(i)] = r.manaCost;
  attack.skillPrefab[at(i)] = r.skillPrefab;
  attack.skillAnimation[at(i)] = r.skillAnimation;
  attack.skillIcon[at(i)] = r.icon;
}

void SkillWindow::AssignSkill(int id, int sk) {
  // The slot must exist in the fixed slot count and in the list itself, which a save may have
  // shortened: with two entries left, id 2 is refused.
  if (id < 0 || id >= common::kSkillSlots || at(id) >= skill.size()) {
    world().console().log("Skill shortcut " + std::to_string(id) + " does not exist");
    return;
  }
  if (sk < 0 || at(sk) >= skillListSlot.size()) {
    world().console().log("Skill list index " + std::to_string(sk) + " is out of range");
    return;
  }
  const int learned = skillListSlot[at(sk)];
  // Without a controller the choice is still stored below, and a later AssignAllSkill can hand it
  // over.
  if (AttackTrigger* attack = attackController()) CopyToShortcut(id, record(learned), *attack);
  skill[at(id)] = learned;
  world().console().log(std::to_string(sk));
}

void SkillWindow::AssignAllSkill() {
  // Can be called by name, so it settles the player itself instead of relying on Start.
  if (!player) player = Ref<GameObject>(gameObject());
  AttackTrigger* attack = attackController();
  if (!attack) return;
  // A shortcut list shortened by a save reads as no skill where it ends.
  for (int i = 0; i < common::kSkillSlots; ++i) CopyToShortcut(i, record(at(i) < skill.size() ? skill[at(i)] : 0), *attack);
}

void SkillWindow::skillLearned(int id) { startRoutine(ShowLearnedSkill(id)); }

Routine SkillWindow::ShowLearnedSkill(int id) {
  // With a second skill learned 4 seconds after the first, the name changes at once and the first
  // routine clears the flag at 10.5, so the second name shows for 6.5 seconds.
  showSkillLearned = true;
  showSkillName = record(id).skillName;
  co_await WaitSeconds{kBannerSeconds};
  // The earlier of two banners close together ends the later one's show too.
  showSkillLearned = false;
}

void SkillWindow::OnGUI() {
  Gui& gui = world().system<Gui>();
  if (showSkillLearned) {
    const int halfWidth = world().system<Screen>().width() / 2;
    gui.label({px(halfWidth - 50), 85, 400, 50}, kBanner + showSkillName, &textStyle2);
  }
  if (!menu) return;
  // One page at a time: the shortcut page first when the flags say both.
  if (shortcutPage) {
    windowRect.width = 360;
    windowRect.height = 185;
    // The returned rectangle is stored so that a drag lasts into the next call. Width and height
    // are set again each time, so only the position carries over.
    windowRect = gui.window(kWindowId, windowRect, [this](int id) { SkillShortcut(id); }, "Skill");
  } else if (skillListPage) {
    windowRect.width = 300;
    windowRect.height = 555;
    windowRect = gui.window(kWindowId, windowRect, [this](int id) { AllSkill(id); }, "Skill");
  }
}

void SkillWindow::SkillShortcut(int /*windowID*/) {
  Gui& gui = world().system<Gui>();
  if (gui.button({310, 2, 30, 30}, "X")) OnOffMenu();
  for (int i = 0; i < common::kSkillSlots; ++i) {
    const int id = at(i) < skill.size() ? skill[at(i)] : 0;
    // Buttons stand 100 apart: slot 2 starts at 30 + 200 = 230 and ends at 310, inside the
    // window's 360.
    if (gui.button({px(30 + 100 * i), 45, 80, 80}, GuiContent{"", record(id).icon, ""})) {
      skillSelect = i;
      shortcutPage = false;
      skillListPage = true;
    }
    gui.label({px(70 + 100 * i), 145, 20, 20}, std::to_string(i + 1));
  }
  gui.dragWindow({0, 0, 10000, 10000});
}

void SkillWindow::AllSkill(int /*windowID*/) {
  Gui& gui = world().system<Gui>();
  if (gui.button({260, 2, 30, 30}, "X")) OnOffMenu();
  for (int k = 0; k < kRowsPerPage; ++k) {
    // `page` is the index of the first row, not a page number: with page at 8, row 3 shows list
    // entry 11.
    const int index = page + k;
    if (index < 0 || at(index) >= skillListSlot.size()) continue;
    const Skil& r = record(skillListSlot[at(index)]);
    if (gui.button({30, px(60 + 60 * k), 50, 50}, GuiContent{"", r.icon, r.description})) {
      // Passes the list index, not the skill id; AssignSkill looks the id up in skillListSlot.
      AssignSkill(skillSelect, index);
      shortcutPage = true;
      skillListPage = false;
    }
    gui.label({95, px(75 + 60 * k), 140, 40}, r.skillName, &textStyle);
    gui.label({220, px(75 + 60 * k), 140, 40}, "MP : " + std::to_string(r.manaCost), &textStyle);
  }
  if (gui.button({220, 514, 25, 30}, "1")) page = 0;
  if (gui.button({250, 514, 25, 30}, "2")) page = pageMultiply;
  gui.box({20, 20, 240, 26}, gui.tooltip());
  gui.dragWindow({0, 0, 10000, 10000});
}

}  // namespace rpg
