#pragma once
// Takes the stage snapshot of the player every time a field scene starts, or, while a saved
// game is being loaded ("Loadgame" = 10), restores the player from it; then shows the tip
// picture in the top right corner for as long as the scene runs. It starts after the save
// menu: on a load the menu has already put the slot back and cleared the request, so the
// snapshot is taken of the loaded player. A snapshot never taken is not restored.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Texture.h"

namespace rpg {

class StageStart : public engine::Component {
 public:
  static constexpr const char* kTypeName = "StageStart";
  static constexpr int kStartOrder = -5;
  static void Describe(engine::TypeBuilder<StageStart>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnGUI() override;
  void SaveData();
  void LoadGame();

  engine::Ref<engine::GameObject> player;
  engine::Texture tip;
  bool show = false;
};

}  // namespace rpg
