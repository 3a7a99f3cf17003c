#pragma once
// The player's health, mana and experience bars with the level and the numbers.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Texture.h"

namespace engine {
class GameObject;
}

namespace rpg {

class HealthBar : public engine::Component {
 public:
  static constexpr const char* kTypeName = "HealthBar";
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
  int hptext = 100;  // width of the health and mana texts

 private:
  void FindPlayer();
};

}  // namespace rpg
