#include "story/levels/cutscenes/CelebrationScript.h"

#include "platform/core/PrefStore.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "story/player/saves/StoryKeys.h"

using namespace engine;

namespace story {

// The saved quest's own key is the default; a scene can name another through the levelKey field.
CelebrationScript::CelebrationScript() : levelKey(keys::kQuest.name) {}

void CelebrationScript::Fields(FieldVisitor& v) {
  v.field("isCelebrate", isCelebrate);
  v.field("mainCamera", mainCamera);
  v.field("rotatePlayer1Camera", rotatePlayer1Camera);
  v.field("rotatePlayer2Camera", rotatePlayer2Camera);
  v.field("player1", player1);
  v.field("player2", player2);
  v.field("levelKey", levelKey);
  v.field("level", level);
}

void CelebrationScript::Start() {
  level = world().prefs().getInt(levelKey, keys::kQuest.fallback);
  if (mainCamera) mainCamera->setActive(true);
}

void CelebrationScript::Update() {
  if (!isCelebrate) return;
  if (mainCamera) mainCamera->setActive(false);
  const bool second = level >= kSecondPairFrom && level <= kSecondPairTo;
  GameObject* camera = (second ? rotatePlayer2Camera : rotatePlayer1Camera).get();
  GameObject* player = (second ? player2 : player1).get();
  if (!camera || !player) return;
  camera->setActive(true);
  const Vec3 centre = player->transform().position();
  camera->transform().lookAt(centre);
  // Scaling by the frame's time keeps the speed independent of the frame rate: a 0.02 s frame
  // turns 1 degree.
  camera->transform().rotateAround(centre, math::kUp, kDegreesPerSecond * world().time().deltaTime());
}

}  // namespace story
