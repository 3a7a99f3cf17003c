#pragma once
// What the story fighters tell the level driver: the player's death ends the quest, an
// enemy's death counts towards its targets. The driver component of the levels derives from
// this; the player side reaches it through Instance without knowing the levels.
#include "platform/core/Component.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace story {

class LevelDriver : public engine::Component {
 public:
  static constexpr const char* kTypeName = "LevelDriver";

  virtual void GameOver() = 0;
  // The driver counts kills by the target's name.
  virtual void targetKilled(engine::GameObject& target) = 0;

  // The scene's driver: the one found before while it is still there, else the first one
  // in play found now; null when the scene has none.
  static LevelDriver* Instance(engine::World& world);
};

}  // namespace story
