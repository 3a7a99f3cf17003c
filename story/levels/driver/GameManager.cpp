#include "story/levels/driver/GameManager.h"

#include <limits>
#include <string>

#include "common/Show.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "story/player/saves/StoryKeys.h"

using namespace engine;
using common::show;

namespace story {

void GameManager::Describe(TypeBuilder<GameManager>& t) {
  t.op("OnPause", &GameManager::OnPause)
      .op("OnStart", &GameManager::OnStart)
      .op("OkButtonClick", &GameManager::OkButtonClick)
      .op("OnExit", &GameManager::OnExit)
      .op("ChangeLevel", &GameManager::ChangeLevel)
      .op("UpdatePlayerPostion", &GameManager::UpdatePlayerPostion);
}

void GameManager::Fields(FieldVisitor& v) {
  v.field("instructPanel", instructPanel);
  v.field("playerPosotion", playerPosotion);
  v.field("firstLevelEnemy", firstLevelEnemy);
  v.field("scondLevelEnemy", scondLevelEnemy);
  v.field("congoPanel", congoPanel);
  v.field("WinText", WinText);
  v.field("changePosition", changePosition);
  v.field("countDeath", countDeath);
  v.field("player", player);
}

void GameManager::Start() {
  level = keys::kLevel.get(world().prefs());
  // A saved level at the top of the range must not wrap to a negative one.
  if (level < std::numeric_limits<int>::max()) ChangeLevel(level + 1);
}

void GameManager::Update() {
  if (countDeath != kDeathsToMove) return;
  keys::kQuest.set(world().prefs(), 1);
  level = keys::kQuest.get(world().prefs());
  world().console().log(std::to_string(level));
  if (changePosition) {
    ChangeLevel(level);
    UpdatePlayerPostion();
  }
}

void GameManager::OnPause() { world().time().setTimeScale(0); }

void GameManager::OnStart() {
  world().time().setTimeScale(1);
  show(congoPanel, false);
}

void GameManager::OkButtonClick() { show(instructPanel, false); }

void GameManager::ChangeLevel(int newLevel) {
  if (newLevel == 1) show(firstLevelEnemy, true);
}

void GameManager::UpdatePlayerPostion() {
  show(instructPanel, true);
  show(congoPanel, true);
  if (GameObject* p = player.get()) {
    const Vec3 at = p->transform().position();
    p->transform().setPosition({kMoveX, at.y, kMoveZ});
  } else {
    world().console().log("GameManager has no player to move");
  }
  changePosition = false;
}

}  // namespace story
