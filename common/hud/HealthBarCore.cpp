#include "common/hud/HealthBarCore.h"

#include <string>

#include "common/Tags.h"
#include "common/fighters/StatBlock.h"
#include "platform/core/World.h"
#include "platform/ui/Gui.h"

using namespace engine;

namespace common {

void HealthBarCore::Fields(FieldVisitor& v) {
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
}

// Keeps a player that is already set, whether configured or found earlier, so calling it twice is
// harmless. When the search finds nothing the reference stays empty and the next call tries again.
void HealthBarCore::FindPlayer() {
  if (!player) player = Ref<GameObject>(world().findWithTag(tags::kPlayer));
}

void HealthBarCore::Awake() {
  FindPlayer();
  fitTextWidth();
}

// A player spawned after the HUD was created is picked up here.
void HealthBarCore::Start() { FindPlayer(); }

void HealthBarCore::OnGUI() {
  const StatBlock* s = player ? player->getComponent<StatBlock>() : nullptr;
  if (!s) return;
  auto& gui = world().system<Gui>();
  const auto h = static_cast<float>(barHeight);
  gui.drawTexture({maxHpBarPosition.x, maxHpBarPosition.y, static_cast<float>(maxHpBarWidth),
                   static_cast<float>(maxHpBarHeigh)},
                  maxHpBar);
  gui.drawTexture({hpBarPosition.x, hpBarPosition.y, barWidthOf(s->health, s->maxHealth), h}, hpBar);
  gui.drawTexture({mpBarPosition.x, mpBarPosition.y, barWidthOf(s->mana, s->maxMana), h}, mpBar);
  gui.drawTexture({expBarPosition.x, expBarPosition.y, barWidthOf(s->exp, s->maxExp),
                   static_cast<float>(expBarHeight)},
                  expBar);
  gui.label({levelPosition.x, levelPosition.y, 50, 50}, std::to_string(s->level), &textStyle);
  const float textW = textWidth();
  gui.label({hpBarPosition.x, hpBarPosition.y, textW, h},
            std::to_string(s->health) + "/" + std::to_string(s->maxHealth), &hpTextStyle);
  gui.label({mpBarPosition.x, mpBarPosition.y, textW, h},
            std::to_string(s->mana) + "/" + std::to_string(s->maxMana), &hpTextStyle);
}

}  // namespace common
