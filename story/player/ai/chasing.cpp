#include "story/player/ai/chasing.h"

#include "common/animation/ModelAnimation.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "story/player/ai/AIsetC.h"
#include "story/player/hud/dogsactive.h"

using namespace engine;

namespace story {

// One value shared by all walkers: whichever leaves its loop last overwrites it.
int chasing::lastpoint = 0;

void chasing::Describe(TypeBuilder<chasing>& t) {
  t.op("stopMoving", &chasing::stopMoving)
      .op("targetswitch_to_player", &chasing::targetswitch_to_player)
      .op("waypoint_to_chase_norma", &chasing::waypoint_to_chase_norma)
      .op("again_to_waypoint_normal", &chasing::again_to_waypoint_normal);
}

void chasing::Fields(FieldVisitor& v) {
  v.field("nv", nv);
  v.field("da", da);
  v.field("mainmodal", mainmodal);
  v.field("use_mechanim", use_mechanim);
  v.field("waypoint", waypoint);
  v.field("waypointNum", waypointNum);
  v.field("lastwaypoint", lastwaypoint);
  v.field("currentTarget", currentTarget);
  v.field("modee", modee, 4);
  v.field("script", script, 3);
}

// The flag belongs to one walker and one message; without it Update would log the same line every
// frame.
void chasing::reportOnce(bool& said, const std::string& line) {
  if (said) return;
  said = true;
  world().console().log(line);
}

GameObject* chasing::player() const {
  const dogsactive* holder = da.get();
  return holder ? holder->germanshepherds.get() : nullptr;
}

// Null means no such child; the callers then keep their current target.
GameObject* chasing::waypointAt(int i) {
  GameObject* loop = waypoint.get();
  Transform* child = loop ? loop->transform().child(i) : nullptr;
  if (!child) {
    world().console().log(gameObject().name() + ": no waypoint " + std::to_string(i) + "; the target stays");
    return nullptr;
  }
  return &child->gameObject();
}

void chasing::startMovingOnWayPoint() {
  GameObject* loop = waypoint.get();
  if (!loop) {
    world().console().log("Please assign a waypoint");
    return;
  }
  // Replaces any value loaded from the fields: a loop of 5 children gives 4, the index after which
  // OnTriggerEnter wraps.
  lastwaypoint = loop->transform().childCount() - 1;
  if (GameObject* first = waypointAt(waypointNum)) currentTarget = Ref<GameObject>(*first);
}

void chasing::startchasingplayer() {
  GameObject* p = player();
  currentTarget = p ? Ref<GameObject>(*p) : Ref<GameObject>();
}

void chasing::Start() {
  // Runs in either mode, so lastwaypoint is known even to a walker that starts by chasing and
  // turns to its loop later.
  startMovingOnWayPoint();
  da = Ref<dogsactive>(world().findObjectOfType<dogsactive>());
  nv = Ref<NavMeshAgent>(getComponent<NavMeshAgent>());
  if (modee == mode::waypoint) startMovingOnWayPoint();
  else if (modee == mode::chase) startchasingplayer();
}

void chasing::setAgentOn(bool on) {
  if (NavMeshAgent* agent = nv.get()) agent->setEnabled(on);
}

void chasing::walk(bool walking) {
  GameObject* model = mainmodal.get();
  if (!model) return;
  common::ModelAnimation(use_mechanim, model->getComponent<Animator>(), model)
      .setOrFade("walk", walking, walking ? kWalkClip : kIdleClip, Animation::kDefaultFade);
}

void chasing::Update() {
  // Looked up again each frame, so an agent added or removed during play is noticed.
  nv = Ref<NavMeshAgent>(getComponent<NavMeshAgent>());
  // Waypoint walking also waits for a player to exist, not just the chase.
  if (!player()) return;
  if (script == other_script::RPG) {
    if (const auto* ai = getComponent<AIsetC>()) {
      if (ai->followState == common::AIState::Moving) {
        lastpoint = waypointNum;
        waypointNum = 0;
        setAgentOn(false);
        // The empty target is the mark that the Idle branch below looks for when it gives the
        // walker a target again.
        currentTarget = {};
      } else if (ai->followState == common::AIState::Idle && !currentTarget) {
        if (modee == mode::chase) {
          startchasingplayer();
        } else if (modee == mode::waypoint) {
          if (GameObject* w = waypointAt(waypointNum)) currentTarget = Ref<GameObject>(*w);
          setAgentOn(true);
        }
      }
    } else {
      reportOnce(saidNoAi_, gameObject().name() + ": a walker handed over to its fighter AI needs an AIsetC");
    }
  } else if (script == other_script::normal) {
    if (modee == mode::chase) {
      startchasingplayer();
    } else if (modee == mode::waypoint) {
      if (GameObject* w = waypointAt(waypointNum)) currentTarget = Ref<GameObject>(*w);
      setAgentOn(true);
    }
  }
  NavMeshAgent* agent = nv.get();
  if (!agent) {
    reportOnce(saidNoAgent_, gameObject().name() + ": a walker needs a NavMeshAgent; it stands");
    return;
  }
  // Sent every frame because a chased player keeps moving.
  if ((modee == mode::chase || modee == mode::waypoint) && currentTarget)
    agent->setDestination(currentTarget->transform().position());
  // While a path is pending, the remaining distance does not yet describe the new route. With a
  // stopping distance of 1, 3 units left means walking and 0.5 means idle.
  if (!agent->pathPending() && agent->isActiveAndEnabled())
    walk(agent->remainingDistance() >= agent->stoppingDistance);
}

void chasing::OnTriggerEnter(Collider& other) {
  if (other.gameObject().tag() != kWayPointTag) return;
  // Set to -1 so that the increment lands on 0: with a last index of 3 the walker goes 2, 3, 0, 1.
  if (waypointNum >= lastwaypoint) waypointNum = -1;
  ++waypointNum;
  if (GameObject* w = waypointAt(waypointNum)) currentTarget = Ref<GameObject>(*w);
}

void chasing::stopMoving() {
  world().console().log("reset");
  currentTarget = {};
  waypointNum = 0;
}

// Changes only the mode; Update fetches the player as the target. With `script` at RPG that waits
// until the AI is idle and the target is empty.
void chasing::targetswitch_to_player() { modee = mode::chase; }

void chasing::waypoint_to_chase_norma() {
  // Saved before the reset, so again_to_waypoint_normal can go on from this place.
  lastpoint = waypointNum;
  waypointNum = 0;
  modee = mode::chase;
  startchasingplayer();
  setAgentOn(false);
}

void chasing::again_to_waypoint_normal() {
  modee = mode::waypoint;
  // The shared place may come from a walker with a longer loop: wrap it against this one.
  const GameObject* loop = waypoint.get();
  const int last = loop ? loop->transform().childCount() - 1 : -1;
  // With a last index of 4, a saved 2 continues at 3, while 4 or 7 starts again at 0. Without a
  // loop, last is -1 and the result is 0; waypointAt then finds nothing and the target stays.
  waypointNum = lastpoint < 0 || lastpoint >= last ? 0 : lastpoint + 1;
  if (GameObject* w = waypointAt(waypointNum)) currentTarget = Ref<GameObject>(*w);
}

}  // namespace story
