#pragma once
// What a player sees of the world in one frame, and nothing more: the loaded scene, the
// canvas buttons a tap would reach, the shown texts, what the immediate-mode GUI drew (its
// buttons, captions and pictures), the player, the objective arrows and the shown fighters
// with their health. lookAround adds the shown things of the scene (what a player sees
// standing there), and tapPoint where on screen a tap would reach one of them. The
// autoplayer decides from this alone.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class CanvasEvents;
class Component;
class GameObject;
class World;
}  // namespace engine

namespace game {

using engine::Vec2;
using engine::Vec3;

struct SeenButton {
  std::string name;
  Vec2 centre;  // pixels from the bottom left, where a tap reaches it
  std::string tooltip;  // a GUI button's (an item slot's is its name, then its description)
};

struct SeenThing {
  std::string name, tag;
  Vec3 position;
};

struct SeenFighter {
  std::string name;
  Vec3 position;
  float health = 1;  // 0..1, as its bar shows it
  int hitPoints = 0;  // the number behind the bar
};

struct SeenBody {
  Vec3 position;
  Vec3 forward;  // along the ground
};

// A shown, clickable button and whether a tap at its centre reaches it (not covered by
// another element): found out only when the button is asked for, since it is costly.
struct ShownButton {
  SeenButton seen;
  const engine::Component* control = nullptr;
  mutable int reachable = -1;  // -1: not found out yet
};

struct Sight {
  std::string scene;                // the active scene
  std::vector<std::string> loaded;  // every loaded scene (one loads another behind a screen)
  std::vector<ShownButton> buttons;
  const engine::CanvasEvents* events = nullptr;
  std::vector<std::string> texts;  // shown canvas texts, in hierarchy order
  std::optional<SeenBody> player;  // the shown object tagged "Player"
  // The player's health and mana bars, 0..1 (full while the player has no stat block).
  float playerHealth = 1, playerMana = 1;
  int playerHitPoints = 0;  // the number the health bar writes
  std::string viewCamera;   // the object whose camera shows the picture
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
  std::vector<SeenFighter> enemies;  // with the bears, whose health is their own
  std::vector<SeenFighter> allies;  // the shown fighters on the player's side ("Ally"), like the cat
  std::vector<Vec3> breakables;     // shown things that fall apart under a punch: their pieces' middle
  std::vector<SeenButton> guiButtons;   // immediate-mode GUI buttons, in drawing order
  std::vector<SeenButton> guiFields;    // its text fields, named by their text
  std::vector<std::string> guiTexts;    // the GUI's box, label and window captions
  std::vector<std::string> guiPictures;  // the names of the pictures the GUI drew
  std::vector<SeenThing> things;        // filled by lookAround

  // The first shown button of that name that a tap reaches; null when none.
  const SeenButton* button(std::string_view name) const;
  const SeenButton* guiButton(std::string_view name) const;
  bool showsGuiText(std::string_view text) const;
  bool showsPicture(std::string_view name) const;
  // The nearest shown thing of this name to `from`; null when none.
  const SeenThing* nearest(std::string_view name, Vec3 from) const;
  bool showsText(std::string_view text) const;
  bool isLoaded(std::string_view name) const;
};

// The joystick the player moves with.
inline constexpr std::string_view kMoveJoystick = "Move_Turn_Joystick";

Sight look(engine::World& world);
// Adds the shown objects with a collider (what is drawn) to `sight.things`.
void lookAround(engine::World& world, Sight& sight);
// Where on screen a tap reaches the shown `object` as a tap picks a thing of the world: the
// ray from the view camera through the point meets the object's own collider first, and no
// canvas button takes the press there. None when there is no such point (hidden, off screen,
// behind the camera or covered).
std::optional<Vec2> tapPoint(engine::World& world, const engine::GameObject& object);

}  // namespace game
