#pragma once
// A clip-animated character's walk: it stands (3 s the first time, then a random time
// within `idleDuration`), then walks to a waypoint (two or more set), in random order or,
// with `randomWaypoints` off, in list order from `step`, until within 0.2 units of it; with
// fewer waypoints it walks a random heading for a random time within `moveDuration`.
// `freeze` (scene data) stops it. Waypoints are detached from their parents when it starts.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rpg {

class PatrollingNPCWaypoint : public engine::Component {
 public:
  static constexpr const char* kTypeName = "PatrollingNPCWaypoint";
  enum Walk { kStanding = 0, kWandering = 1, kToWaypoint = 2 };
  static constexpr int kWalks = 3;  // read from scenes: 0 to 2

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void RandomTurning();
  void RandomWaypoint();
  void WaypointStep();
  engine::Vec3 GetDestination() const;

  std::vector<engine::Ref<engine::GameObject>> waypoints = std::vector<engine::Ref<engine::GameObject>>(3);
  float speed = 4;
  Walk state = kStanding;
  std::string movingAnimation, idleAnimation;
  engine::Ref<engine::GameObject> mainModel;
  engine::Vec2 idleDuration{1.5f, 2.5f};
  engine::Vec2 moveDuration{1, 2};
  float waitDuration = 3;
  float wait = 0;
  bool freeze = false;
  engine::Ref<engine::GameObject> headToPoint;
  float distance = 0;
  bool randomWaypoints = true;
  int step = 0;

 private:
  void stand();
};

}  // namespace rpg
