#include "common/hud/EnemyHealthCore.h"

#include "common/fighters/StatBlock.h"
#include "common/hud/HudBars.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Gui.h"
#include "platform/view/Screen.h"

using namespace engine;

namespace common {

void EnemyHealthCore::Fields(FieldVisitor& v) {
  v.field("border", border);
  v.field("hpBar", hpBar);
  v.field("enemyName", enemyName);
  v.field("duration", duration);
  v.field("show", show);
  v.field("borderWidth", borderWidth);
  v.field("borderHeigh", borderHeigh);
  v.field("hpBarHeight", hpBarHeight);
  v.field("hpBarY", hpBarY);
  v.field("barMultiply", barMultiply);
  v.field("hpBarWidth", hpBarWidth);
  v.field("textStyle", textStyle);
  v.field("maxHp", maxHp);
  v.field("hp", hp);
  v.field("wait", wait);
  v.field("target", target);
}

void EnemyHealthCore::Start() { hpBarWidth = barMultiply * 100; }

void EnemyHealthCore::GetHP(int mhealth, Ref<GameObject> mon, std::string monName) {
  maxHp = mhealth;
  target = mon;
  enemyName = std::move(monName);
  // Restarts the countdown, so repeated hits keep the bar open. The health is left to Update,
  // which reads it every frame and so also follows changes between hits.
  wait = 0;
  show = true;
}

void EnemyHealthCore::Update() {
  if (!show) return;
  if (wait >= duration) {
    show = false;
    return;
  }
  wait += world().time().deltaTime();
  const StatBlock* s = target ? target->getComponent<StatBlock>() : nullptr;
  hp = s ? s->health : 0;  // the enemy is gone once it died
}

void EnemyHealthCore::OnGUI() {
  if (!show) return;
  auto& gui = world().system<Gui>();
  const int halfWidth = world().system<Screen>().width() / 2;
  gui.drawTexture({static_cast<float>(halfWidth - borderWidth / 2), 25, static_cast<float>(borderWidth),
                   static_cast<float>(borderHeigh)},
                  border);
  // Centres the full bar, not the filled part, so it empties towards a fixed left edge. On a
  // screen 800 wide with the default sizes, the border starts at 300 and the bar at 310.
  const float x = static_cast<float>(halfWidth) - hpBarWidth * 0.5f;
  gui.drawTexture({x, hpBarY, static_cast<float>(barWidth(barMultiply, hp, maxHp)), static_cast<float>(hpBarHeight)},
                  hpBar);
  gui.label({x, hpBarY, hpBarWidth, static_cast<float>(hpBarHeight)}, enemyName, &textStyle);
}

}  // namespace common
