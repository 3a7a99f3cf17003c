#pragma once
// Points what follows the player at a player object that is new or was moved in: the
// minimap camera (through the object tagged "Minimap"), the main camera's orbit camera, and
// every enemy's follow target.
// A missing part is skipped: no minimap, a minimap without its camera, no "MainCamera".
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace rpg {

void pointMinimapAt(engine::World& world, engine::GameObject& player);
void pointCameraAt(engine::World& world, engine::GameObject& player);
void pointEnemiesAt(engine::World& world, engine::GameObject& player);

}  // namespace rpg
