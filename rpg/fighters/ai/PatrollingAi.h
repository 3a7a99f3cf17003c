#pragma once
// Wandering for an idle enemy with AIset: it stands `idleDuration` seconds, turns to a
// random heading, walks `moveDuration` seconds at `speed`, and stands again. Only while the
// AI is Idle: when it wakes (a target near, or hurt) the wandering stops where it is, and it
// resumes when the AI gives up the chase.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}  // namespace engine

namespace rpg {

class AIset;

class PatrollingAi : public engine::Component {
 public:
  static constexpr const char* kTypeName = "PatrollingAi";
  enum Walk { kStanding = 0, kWalking = 1 };
  static constexpr int kWalks = 2;  // read from scenes: 0 to 1

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void RandomTurning();

  float speed = 4;
  engine::Ref<AIset> ai;
  Walk state = kStanding;
  std::string movingAnimation, idleAnimation;
  engine::Ref<engine::GameObject> mainModel;
  float idleDuration = 2;
  float moveDuration = 3;
  float wait = 0;
  bool useMecanim = false;
  engine::Ref<engine::Animator> animator;
};

}  // namespace rpg
