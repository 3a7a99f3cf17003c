#include "rpg/fighters/hud/HealthBar.h"

#include <string>

#include "common/Tags.h"
#include "platform/core/World.h"
#include "platform/ui/Gui.h"
#include "common/hud/HudBars.h"
#include "rpg/fighters/stats/Status.h"

using namespace common;
using namespace engine;

namespace rpg {

void HealthBar::Fields(FieldVisitor& v) {
  v.field("maxHpBar", maxHpBar);
  v.field("hpBar", hpBar);
  v.field("mpBar", mpBar);
  v.field("expBar", expBar);
  v.field("maxHpBarPosition", maxHpBarPosition);
  v.field("hpBarPosition", hpBarPosition);
  v.field("mpBarPosition", mpBarPosition);
  v.field("expBarPosition", expBarPosition);
  v.field("levelPosition", levelPosition);
  v.field("maxHpBarWidth", maxHpBarWidth);
  v.field("maxHpBarHeigh", maxHpBarHeigh);
  v.field("barHeight", barHeight);
  v.field("expBarHeight", expBarHeight);
  v.field("textStyle", textStyle);
  v.field("hpTextStyle", hpTextStyle);
  v.field("barMultiply", barMultiply);
  v.field("player", player);
  v.field("hptext", hptext);
}

void HealthBar::FindPlayer() {
  if (!player) player = Ref<GameObject>(world().findWithTag(tags::kPlayer));
}

void HealthBar::Awake() {
  FindPlayer();
  hptext = truncToInt(barMultiply * 100.0f);
}

// A player spawned after the HUD was created is picked up here.
void HealthBar::Start() { FindPlayer(); }

void HealthBar::OnGUI() {
  const Status* s = player ? player->getComponent<Status>() : nullptr;
  if (!s) return;
  auto& gui = world().system<Gui>();
  const auto h = static_cast<float>(barHeight);
  gui.drawTexture({maxHpBarPosition.x, maxHpBarPosition.y, static_cast<float>(maxHpBarWidth),
                   static_cast<float>(maxHpBarHeigh)},
                  maxHpBar);
  gui.drawTexture({hpBarPosition.x, hpBarPosition.y,
                   static_cast<float>(barWidth(barMultiply, s->health, s->maxHealth)), h},
                  hpBar);
  gui.drawTexture({mpBarPosition.x, mpBarPosition.y, static_cast<float>(barWidth(barMultiply, s->mana, s->maxMana)),
                   h},
                  mpBar);
  gui.drawTexture({expBarPosition.x, expBarPosition.y, static_cast<float>(barWidth(barMultiply, s->exp, s->maxExp)),
                   static_cast<float>(expBarHeight)},
                  expBar);
  gui.label({levelPosition.x, levelPosition.y, 50, 50}, std::to_string(s->level), &textStyle);
  const auto textWidth = static_cast<float>(hptext);
  gui.label({hpBarPosition.x, hpBarPosition.y, textWidth, h},
            std::to_string(s->health) + "/" + std::to_string(s->maxHealth), &hpTextStyle);
  gui.label({mpBarPosition.x, mpBarPosition.y, textWidth, h},
            std::to_string(s->mana) + "/" + std::to_string(s->maxMana), &hpTextStyle);
}

}  // namespace rpg
