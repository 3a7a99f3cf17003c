#pragma once
// A small level manager apart from the quest chain: it shows the first level's enemies
// when no level is saved, and once the scene's death counter stands at 2 it writes
// "Quest" = 1 (every frame while the count stays) and, once, moves the player to a fixed
// point and shows the instruction and congratulation panels. Its buttons belong to the
// scene that carries it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace story {

class GameManager : public engine::Component {
 public:
  static constexpr const char* kTypeName = "GameManager";
  static constexpr int kDeathsToMove = 2;
  static constexpr float kMoveX = 429, kMoveZ = 571;
  static void Describe(engine::TypeBuilder<GameManager>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void OnPause();
  void OnStart();
  void OkButtonClick();
  void OnExit() {}
  void ChangeLevel(int newLevel);
  void UpdatePlayerPostion();

  engine::Ref<engine::GameObject> instructPanel;
  std::vector<engine::Ref<engine::GameObject>> playerPosotion;
  engine::Ref<engine::GameObject> firstLevelEnemy;
  engine::Ref<engine::GameObject> scondLevelEnemy;
  engine::Ref<engine::GameObject> congoPanel;
  engine::Ref<engine::Text> WinText;
  bool changePosition = true;
  int countDeath = 0;
  engine::Ref<engine::GameObject> player;
  int level = 0;
};

}  // namespace story
