#pragma once
// The enemy bar of both games, on the player: the name and health bar of the last enemy the
// player hit, shown until `duration` seconds pass without another hit.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Texture.h"

namespace engine {
class GameObject;
}

namespace common {

class EnemyHealthCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "EnemyHealthCore";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

  // Called by the player's damage carriers on every hit of an enemy.
  void GetHP(int mhealth, engine::Ref<engine::GameObject> mon, std::string monName);

  engine::Texture border;
  engine::Texture hpBar;
  std::string enemyName;
  float duration = 7;
  bool show = false;
  int borderWidth = 200;
  int borderHeigh = 26;
  int hpBarHeight = 20;
  float hpBarY = 28;
  float barMultiply = 1.8f;  // pixels per percent
  float hpBarWidth = 0;      // a full bar, set when it starts
  engine::GuiStyle textStyle;
  int maxHp = 0;
  int hp = 0;
  float wait = 0;  // seconds since the last hit
  engine::Ref<engine::GameObject> target;

 protected:
  EnemyHealthCore() = default;
};

}  // namespace common
