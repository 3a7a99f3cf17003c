/*
 * Update waits for the level part and then hands over to the Intro coroutine. Intro works in two
 * mirrored halves around its wait: sounds swapped and bike shown before, both undone after.
 */
#include "story/player/flying/startBike.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

using namespace engine;

namespace story {

namespace {
void setHeard(const Ref<GameObject>& object, bool heard) {
  if (auto* sound = object ? object->getComponent<AudioSource>() : nullptr) sound->setEnabled(heard);
}
}  // namespace

void startBike::Fields(FieldVisitor& v) {
  v.field("level", level);
  v.field("bikePlayer", bikePlayer);
  v.field("player", player);
  v.field("gameManager", gameManager);
  v.field("mainCamera", mainCamera);
  v.field("start", start);
}

void startBike::Update() {
  if (!start || !level || !level->activeInHierarchy()) return;
  // Cleared before the routine starts, so the next frame's Update cannot start a second intro
  // during the wait.
  start = false;
  startRoutine(Intro());
}

void startBike::setOthersHeard(bool heard) {
  setHeard(gameManager, heard);
  setHeard(player, heard);
  setHeard(mainCamera, heard);
}

Routine startBike::Intro() {
  setOthersHeard(false);
  setHeard(bikePlayer, true);
  if (GameObject* bike = bikePlayer.get()) bike->setActive(true);
  co_await WaitSeconds{kIntroSeconds};
  // The reference is read afresh after the wait, as the object may have changed in the meantime.
  if (GameObject* bike = bikePlayer.get()) bike->setActive(false);
  setHeard(bikePlayer, false);
  setOthersHeard(true);
}

}  // namespace story
