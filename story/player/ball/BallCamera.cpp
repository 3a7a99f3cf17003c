#include "story/player/ball/BallCamera.h"

#include "platform/core/Console.h"
#include "platform/core/World.h"

using namespace engine;

namespace story {

void BallCamera::Fields(FieldVisitor& v) {
  v.field("BallPlayer", BallPlayer);
  v.field("offset", offset);
}

void BallCamera::Start() {
  if (GameObject* ball = BallPlayer.get())
    offset = transform().position() - ball->transform().position();
  else
    world().console().log(gameObject().name() + ": BallCamera has no BallPlayer; the camera stays where it is");
}

void BallCamera::LateUpdate() {
  if (GameObject* ball = BallPlayer.get()) transform().setPosition(ball->transform().position() + offset);
}

}  // namespace story
