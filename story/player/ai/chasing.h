#pragma once
// A walking character on the navigation mesh: it walks its loop of waypoints (the children
// of `waypoint`, in child order; entering a "WayPoint" zone targets the next one, after the
// last the first) or after the active player, and shows its walk or idle animation by the
// path left (walking while it is at least the agent's stopping distance). With the rule
// `RPG` it stands down while its gang-member AI chases the player (agent off, no target,
// its place remembered in the shared `lastpoint`) and takes up its loop again at the first
// waypoint once that AI is idle; with `normal` it retargets every frame.
// Nothing happens in a frame without an active player. `lastpoint` is one value for every
// walker; each walker wraps it against its own waypoint count. A missing waypoint, agent or
// AI skips its step with a console line.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace story {

class dogsactive;

class chasing : public engine::Component {
 public:
  static constexpr const char* kTypeName = "chasing";
  static constexpr const char* kWayPointTag = "WayPoint";
  static constexpr const char* kWalkClip = "Walk with carbine aimed";
  static constexpr const char* kIdleClip = "idle";
  enum class mode { none = 0, chase = 1, waypoint = 2, runfromplayer = 3 };
  enum class other_script { none = 0, RPG = 1, normal = 2 };
  static void Describe(engine::TypeBuilder<chasing>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void stopMoving();
  void targetswitch_to_player();
  void waypoint_to_chase_norma();
  void again_to_waypoint_normal();

  static int lastpoint;  // shared by every walker

  engine::Ref<engine::NavMeshAgent> nv;
  engine::Ref<dogsactive> da;
  engine::Ref<engine::GameObject> mainmodal;
  bool use_mechanim = false;
  engine::Ref<engine::GameObject> waypoint;
  int waypointNum = 0;
  int lastwaypoint = 2;
  engine::Ref<engine::GameObject> currentTarget;
  mode modee = mode::none;
  other_script script = other_script::none;

 private:
  void startMovingOnWayPoint();
  void startchasingplayer();
  // Waypoint i, or null (with a console line) when there is none.
  engine::GameObject* waypointAt(int i);
  engine::GameObject* player() const;
  void setAgentOn(bool on);
  void walk(bool walking);
  void reportOnce(bool& said, const std::string& line);

  bool saidNoAgent_ = false, saidNoAi_ = false;
};

}  // namespace story
