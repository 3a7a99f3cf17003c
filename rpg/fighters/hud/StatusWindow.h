#pragma once
// The role-playing player's character sheet, beside its Status. The key "c" opens and closes
// a draggable window "Status" with the level, the four base stats (without equipment or buff
// bonuses), the experience, the experience still needed and the unspent status points. While
// points remain, a "+" beside each stat spends one on it: STR raises attack, DEF defence and
// 5 maximum health, MATK magic attack and 3 maximum mana, MDEF magic defence; the stat block
// then recomputes its derived stats. Points never go below 0. The raised fields are the ones
// the save groups write, so a spent point is saved like any other stat.
//
// The window follows the role-playing window rule (hud/RpgWindow.h): it opens only while
// the game runs and pauses it while open. Independently of the window, an icon at the left
// edge of the screen shows each buff in force, each in its own fixed place.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Texture.h"

namespace rpg {

class Status;

class StatusWindow : public engine::Component {
 public:
  static constexpr const char* kTypeName = "StatusWindow";
  static constexpr int kWindowId = 0;
  static constexpr int kHealthPerDefPoint = 5;
  static constexpr int kManaPerMatkPoint = 3;
  static void Describe(engine::TypeBuilder<StatusWindow>& t);

  // The stats a point can go to, in the order of their "+" buttons.
  enum class Stat { STR, DEF, MATK, MDEF };

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void StatWindow(int windowID);
  void OnOffMenu();
  void ResetPosition();
  // One point on `stat`; false, changing nothing, without a point left or a Status.
  bool SpendPoint(Stat stat);

  bool show = false;
  engine::GuiStyle textStyle;   // captions
  engine::GuiStyle textStyle2;  // values
  engine::Texture braveIcon, barrierIcon, faithIcon, magicBarrierIcon;
  engine::GuiSkin skin;
  engine::Rect windowRect{180, 170, 240, 320};
  engine::Rect originalRect;  // where a window dragged off the screen returns

 private:
  Status* stats() const;
  void BuffIcons(const Status& s);

  mutable bool reportedNoStatus_ = false;
};

}  // namespace rpg
