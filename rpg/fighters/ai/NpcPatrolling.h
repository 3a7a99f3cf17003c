#pragma once
// Wandering for a character without AIset: it stands `idleDuration` seconds, then walks to
// a random one of its waypoints (two or more set) until within 0.2 units of it, or with
// fewer waypoints walks `moveDuration` seconds on a random heading; then stands again.
// `freeze` (scene data) stops it. Waypoints are detached from their parents when it starts,
// so they stay in place while the character's family moves.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}  // namespace engine

namespace rpg {

class NpcPatrolling : public engine::Component {
 public:
  static constexpr const char* kTypeName = "NpcPatrolling";
  enum Walk { kStanding = 0, kWandering = 1, kToWaypoint = 2 };
  static constexpr int kWalks = 3;  // read from scenes: 0 to 2

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void RandomTurning();
  void RandomWaypoint();
  engine::Vec3 GetDestination() const;

  std::vector<engine::Ref<engine::GameObject>> waypoints = std::vector<engine::Ref<engine::GameObject>>(3);
  float speed = 4;
  Walk state = kStanding;
  std::string movingAnimation, idleAnimation;
  engine::Ref<engine::GameObject> mainModel;
  float idleDuration = 2;
  float moveDuration = 3;
  float wait = 0;
  bool useMecanim = false;
  engine::Ref<engine::Animator> animator;
  bool freeze = false;
  engine::Ref<engine::GameObject> headToPoint;
  float distance = 0;

 private:
  void stand();
};

}  // namespace rpg
