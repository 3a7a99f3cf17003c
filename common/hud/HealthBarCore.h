#pragma once
// The player's health, mana and experience bars of both games, drawn in the GUI pass with
// the level and the numbers: the frame, the three bars, the level, then health "/" maximum
// and mana "/" maximum. The player is the object tagged "Player" when none is set, looked
// for at creation and again when the bar starts. Each game says how wide a bar is and how
// wide the number texts are.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Texture.h"

namespace engine {
class GameObject;
}

namespace common {

class HealthBarCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "HealthBarCore";
  // The fields but the text width, which each game declares in its own type.
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnGUI() override;

  engine::Texture maxHpBar;  // frame behind the bars
  engine::Texture hpBar, mpBar, expBar;
  engine::Vec2 maxHpBarPosition{20, 20};
  engine::Vec2 hpBarPosition{152, 48};
  engine::Vec2 mpBarPosition{152, 71};
  engine::Vec2 expBarPosition{152, 94};
  engine::Vec2 levelPosition{24, 86};
  int maxHpBarWidth = 310;
  int maxHpBarHeigh = 115;
  int barHeight = 19;
  int expBarHeight = 8;
  engine::GuiStyle textStyle;
  engine::GuiStyle hpTextStyle;
  float barMultiply = 1.6f;  // pixels per percent
  engine::Ref<engine::GameObject> player;  // the object tagged "Player" when empty

 protected:
  HealthBarCore() = default;
  // The width of a bar showing `current` of `maximum`.
  virtual float barWidthOf(int current, int maximum) const = 0;
  // Sets the width of the number texts from barMultiply, at creation; and reads it.
  virtual void fitTextWidth() = 0;
  virtual float textWidth() const = 0;

 private:
  void FindPlayer();
};

}  // namespace common
