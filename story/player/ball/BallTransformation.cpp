#include "story/player/ball/BallTransformation.h"

#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "story/player/ball/AreaBlast.h"
#include "story/player/zones/ZoneShow.h"

using namespace engine;

namespace story {

void BallTransformation::Describe(TypeBuilder<BallTransformation>& t) {
  t.op("ConvetToBall", &BallTransformation::ConvetToBall).op("ConvetToRobot", &BallTransformation::ConvetToRobot);
}

void BallTransformation::Fields(FieldVisitor& v) {
  v.field("Ball_canva", Ball_canva);
  v.field("Fly_canva", Fly_canva);
  v.field("flybtn", flybtn);
  v.field("ballBtn", ballBtn);
  v.field("cfpp", cfpp);
  v.field("RobotPlayer", RobotPlayer);
  v.field("ball", ball);
  v.field("joystick", joystick);
  v.field("MainCamera", MainCamera);
  v.field("BallCamera", BallCamera);
  v.field("BallCameraPoition", BallCameraPoition);
  v.field("RobotToBallAnim", RobotToBallAnim);
  v.field("convertParticle", convertParticle);
  v.field("ballConvertParticle", ballConvertParticle);
}

void BallTransformation::show(const Ref<GameObject>& part, const char* field, bool shown) {
  showPart(*this, part, field, shown);
}

void BallTransformation::showAll(std::initializer_list<Named> parts, bool shown) {
  for (const Named& p : parts) show(*p.part, p.field, shown);
}

namespace {
void placeAt(const Ref<GameObject>& object, const Ref<GameObject>& place) {
  GameObject* o = object.get();
  const GameObject* p = place.get();
  if (o && p) o->transform().setPosition(p->transform().position());
}
}  // namespace

void BallTransformation::ConvetToBall() {
  startRoutine(PlayerBallConvertAnim());
  if (AreaBlast* blast = AreaBlast::on(gameObject())) {
    blast->DestroyRagDolls();
    blast->ActiveChracters();
  } else {
    world().console().log(gameObject().name() + ": BallTransformation has no area blast beside it; no clean-up");
  }
}

Routine BallTransformation::PlayerBallConvertAnim() {
  GameObject* robot = RobotPlayer.get();
  if (auto* animator = robot ? robot->getComponentInChildren<Animator>() : nullptr)
    animator->play(RobotToBallAnim);
  else
    world().console().log(gameObject().name() + ": BallTransformation finds no robot animator; no transformation state");
  co_await WaitSeconds{kEffectAfterSeconds};
  show(convertParticle, "convertParticle", true);
  co_await WaitSeconds{kBallAfterEffectSeconds};
  showAll({{&flybtn, "flybtn"}, {&ballBtn, "ballBtn"}, {&cfpp, "cfpp"}, {&RobotPlayer, "RobotPlayer"},
           {&joystick, "joystick"}},
          false);
  placeAt(ball, RobotPlayer);
  // A ball shown again must not carry the speed it had when it was put away.
  if (auto* body = ball ? ball->getComponent<Rigidbody>() : nullptr) {
    body->setVelocity(Vec3(0));
    body->setAngularVelocity(Vec3(0));
  }
  placeAt(BallCamera, BallCameraPoition);
  show(ball, "ball", true);
  show(Ball_canva, "Ball_canva", true);
  show(BallCamera, "BallCamera", true);
  show(convertParticle, "convertParticle", false);
}

void BallTransformation::ConvetToRobot() { startRoutine(BallPlayerConvertAnim()); }

Routine BallTransformation::BallPlayerConvertAnim() {
  // A hidden ball still has the position of an earlier conversion, so it is used only while in
  // play; otherwise the robot stays where it was.
  if (ball && ball->activeInHierarchy()) placeAt(RobotPlayer, ball);
  show(ballConvertParticle, "ballConvertParticle", true);
  co_await WaitSeconds{kRobotBackSeconds};
  show(ballConvertParticle, "ballConvertParticle", false);
  showAll({{&Fly_canva, "Fly_canva"}, {&flybtn, "flybtn"}, {&ballBtn, "ballBtn"}, {&cfpp, "cfpp"}}, true);
  // Read after the wait, so the robot comes back where `MainCamera` stands at that moment. Only
  // without that reference does the place taken from the ball above remain. The move comes before
  // the robot is shown.
  placeAt(RobotPlayer, MainCamera);
  show(RobotPlayer, "RobotPlayer", true);
  show(joystick, "joystick", true);
  showAll({{&BallCamera, "BallCamera"}, {&ball, "ball"}, {&Ball_canva, "Ball_canva"}}, false);
}

}  // namespace story
