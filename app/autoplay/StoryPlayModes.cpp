// The play modes as the autoplayer plays them, through the canvas and the keys alone. With
// traffic on the street beside the start the robot turns into the ball and holds the push
// button that rolls it at the nearest car, then at the nearest passer-by (whose hit sets the
// blast off), and turns back. Below a target that hangs in the air (the arrow looks steeply
// up) it takes off and holds climb until the target is reached, then holds descend until it
// has landed. At the wheel it opens the car's settings once and chooses touch controls.
#include <array>
#include <limits>

#include "app/autoplay/StoryAutoplayer.h"

namespace game {

namespace {

constexpr float kTrafficReach = 15;   // a car this near the robot is worth the ball
constexpr float kRollReach = 30;      // what the ball rolls at
constexpr double kTurnSeconds = 3;    // the ball's buttons show within this
constexpr double kRollSeconds = 12;   // the ball gives up rolling after this
constexpr float kRollSpeed = 6;       // metres a second the ball is steered to roll at
constexpr float kFramesPerSecond = 60;
constexpr float kSteepRise = 0.7f;    // the arrow looks up more steeply than 44 degrees
constexpr float kClimbAtLeast = 2.5f;  // metres above the take-off before a target counts as reached
constexpr double kClimbSeconds = 10;  // flight gives up climbing after this
constexpr double kLandSeconds = 15;

// The ball's hold buttons and the world direction each pushes it.
struct Push {
  const char* button;
  Vec3 direction;
};
constexpr std::array<Push, 4> kPushes{{{"BallForward", {-1, 0, 0}},
                                       {"BallLeft", {0, 0, 1}},
                                       {"BallRight", {0, 0, -1}},
                                       {"BallBack", {1, 0, 0}}}};

const Vec3* nearest(const std::vector<Vec3>& places, Vec3 from, float reach) {
  const Vec3* best = nullptr;
  float bestDistance = reach;
  for (const Vec3& p : places) {
    const float d = engine::math::length(Vec3{p.x - from.x, 0, p.z - from.z});
    if (d < bestDistance) {
      bestDistance = d;
      best = &p;
    }
  }
  return best;
}

}  // namespace

bool StoryAutoplayer::keepHeld(const Sight& sight, std::string_view name) {
  if (holding() && held_ == name) return true;
  if (holding()) {
    letGo();  // a new press needs the pointer up first
    held_.clear();
    return false;
  }
  if (const SeenButton* b = sight.button(name); b && hold(*b)) held_ = name;
  return holding();
}

bool StoryAutoplayer::rollBall(const Sight& sight) {
  switch (ballStep_) {
    case BallStep::Ready: {
      if (!sight.player || !nearest(sight.trafficCars, sight.player->position, kTrafficReach)) return false;
      const SeenButton* toBall = sight.button("BallButton");
      if (!toBall || !tap(*toBall)) return false;
      stick({0, 0});
      log("traffic on the street: the robot turns into the ball");
      ballStep_ = BallStep::Turning;
      modeStart_ = playSeconds();
      return true;
    }
    case BallStep::Turning:
      stick({0, 0});
      if (sight.robotBall && sight.button(kPushes[0].button)) {
        ballStep_ = BallStep::Rolling;
        modeStart_ = playSeconds();
        carsSeen_ = sight.trafficCars.size();
        passersBySeen_ = sight.passersBy.size();
        lastBall_ = *sight.robotBall;
      } else if (playSeconds() - modeStart_ > kTurnSeconds) {
        log("the ball does not come; the robot walks on");
        ballStep_ = BallStep::Done;
      }
      return true;
    case BallStep::Rolling: {
      const Vec3* at = nullptr;
      if (sight.robotBall) {
        at = nearest(sight.trafficCars, *sight.robotBall, kRollReach);
        if (!at) at = nearest(sight.passersBy, *sight.robotBall, kRollReach);
      }
      // What the ball rolled at has gone from the street: smashed, or down in the blast.
      if (sight.trafficCars.size() < carsSeen_) log("the ball smashes a car");
      if (sight.passersBy.size() < passersBySeen_) log("a passer-by goes down in the blast");
      carsSeen_ = sight.trafficCars.size();
      passersBySeen_ = sight.passersBy.size();
      if (!at || playSeconds() - modeStart_ > kRollSeconds) {
        letGo();
        held_.clear();
        ballStep_ = BallStep::Back;
        return true;
      }
      // Push where the ball should go less where it already goes, so that it does not
      // circle what it rolls at.
      Vec3 toward = *at - *sight.robotBall;
      toward.y = 0;
      const Vec3 velocity = (*sight.robotBall - lastBall_) * kFramesPerSecond;
      lastBall_ = *sight.robotBall;
      const Vec3 wanted = engine::math::normalized(toward) * kRollSpeed - Vec3{velocity.x, 0, velocity.z};
      const Push* best = &kPushes[0];
      float bestAlong = -std::numeric_limits<float>::max();
      for (const Push& p : kPushes) {
        const float along = engine::math::dot(wanted, p.direction);
        if (along > bestAlong) {
          bestAlong = along;
          best = &p;
        }
      }
      keepHeld(sight, best->button);
      return true;
    }
    case BallStep::Back:
      if (sight.player) {
        log("the robot stands again");
        ballStep_ = BallStep::Done;
        return false;
      }
      tapFirst(sight, {"BallToRobot"});
      return true;
    case BallStep::Done:
      return false;
  }
  return false;
}

bool StoryAutoplayer::fly(const Sight& sight) {
  switch (flightStep_) {
    case FlightStep::Walking: {
      if (!sight.player || !sight.arrow || sight.arrowRise < kSteepRise) return false;
      const SeenButton* takeOff = sight.button("FlyButton");
      if (!takeOff || !tap(*takeOff)) return false;
      stick({0, 0});
      log("the target hangs above: the robot takes off");
      takeOffHeight_ = sight.player->position.y;
      flightStep_ = FlightStep::Climbing;
      modeStart_ = playSeconds();
      return true;
    }
    case FlightStep::Climbing:
      stick({0, 0});
      // Reached, once well up: the arrow no longer looks steeply up (it turns to the next
      // target, or goes with the quest won).
      if ((sight.player && sight.player->position.y - takeOffHeight_ > kClimbAtLeast && sight.arrowRise < kSteepRise) ||
          playSeconds() - modeStart_ > kClimbSeconds) {
        letGo();
        held_.clear();
        flightStep_ = FlightStep::Descending;
        modeStart_ = playSeconds();
        return true;
      }
      keepHeld(sight, "FlyUp");
      return true;
    case FlightStep::Descending:
      stick({0, 0});
      if (sight.button("FlyButton") || playSeconds() - modeStart_ > kLandSeconds) {
        letGo();
        held_.clear();
        log("the robot has landed");
        flightStep_ = FlightStep::Walking;
        return false;
      }
      keepHeld(sight, "FlyDown");
      return true;
  }
  return false;
}

void StoryAutoplayer::setUpTheCar(const Sight& sight) {
  if (carSetUp_) return;
  if (!sight.button("TouchMode")) {
    tapFirst(sight, {"CarSettings"});
  } else if (tapFirst(sight, {"TouchMode"})) {
    carSetUp_ = true;
    log("the car is set to touch controls");
  }
}

}  // namespace game
