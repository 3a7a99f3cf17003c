#pragma once
// What a player sees of the world in one frame, and nothing more: the loaded scene, the
// canvas buttons a tap would reach, the shown texts, the player, the objective arrows and
// the shown fighters with their health. The autoplayer decides from this alone.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class World;
}

namespace game {

using engine::Vec2;
using engine::Vec3;

struct SeenButton {
  std::string name;
  Vec2 centre;  // pixels from the bottom left, where a tap reaches it
};

struct SeenFighter {
  std::string name;
  Vec3 position;
  float health = 1;  // 0..1, as its bar shows it
};

struct SeenBody {
  Vec3 position;
  Vec3 forward;  // along the ground
};

struct Sight {
  std::string scene;                // the active scene
  std::vector<std::string> loaded;  // every loaded scene (one loads another behind a screen)
  std::vector<SeenButton> buttons;
  std::vector<std::string> texts;  // shown canvas texts, in hierarchy order
  std::optional<SeenBody> player;  // the shown object tagged "Player"
  // The player's health and mana bars, 0..1 (full while the player has no stat block).
  float playerHealth = 1, playerMana = 1;
  // Where the shown objective arrows point, along the ground (unit length).
  std::optional<Vec3> arrow;     // on foot
  std::optional<Vec3> carArrow;  // at the wheel
  std::optional<SeenBody> car;   // the car the car arrow rides on, while it is shown
  std::optional<Vec3> ball;      // a shown ball (tagged "ball") that rolls
  // How steeply the on-foot arrow looks up at its target: the sine of its pitch.
  float arrowRise = 0;
  std::optional<Vec3> robotBall;     // the robot's shown ball (tagged "Ball")
  std::vector<Vec3> trafficCars;     // shown cars of the traffic ("TrafficCar")
  std::vector<Vec3> passersBy;       // shown civilians ("civil")
  bool joystickShown = false;    // an on-screen move stick is shown
  std::vector<SeenFighter> enemies;

  const SeenButton* button(std::string_view name) const;
  bool showsText(std::string_view text) const;
  bool isLoaded(std::string_view name) const;
};

// The joystick the player moves with.
inline constexpr std::string_view kMoveJoystick = "Move_Turn_Joystick";

Sight look(engine::World& world);

}  // namespace game
