#pragma once
// The in-game save menu of the field scenes (Escape, the role-playing window rule): "Save
// Game" writes the running slot, "Load Game" puts the slot back (at the last stored
// position, with the stored current health), "Quit Game" goes back to the title. When a
// field scene starts while a saved game is being loaded ("Loadgame" = 10), or always with
// `autoLoad`, it restores the slot at full health and clears the request (unless
// `autoLoad`). It starts after the player spawner and before the stage start, so the stage
// snapshot is taken of the loaded player.
//
// Safe forms: the slot read from "SaveSlot" must be 0 to 2, or nothing is saved or loaded
// (a console line); a slot never saved is not loaded; `player` follows the player object a
// game-over retry re-creates.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rpg {

class SaveLoad : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SaveLoad";
  static constexpr int kStartOrder = -10;
  static constexpr int kSlots = 3;
  static void Describe(engine::TypeBuilder<SaveLoad>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

  void OnOffMenu();
  void SaveData();
  void LoadData();
  void LoadGame();

  bool autoLoad = false;
  engine::Ref<engine::GameObject> player;
  bool menu = false;
  engine::Vec3 lastPosition{0, 0, 0};
  int saveSlot = 0;

 private:
  engine::GameObject* currentPlayer();
  bool slotInRange() const;
};

}  // namespace rpg
