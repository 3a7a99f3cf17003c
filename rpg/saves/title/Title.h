#pragma once
// The role-playing title screen, a page machine of immediate-mode GUI: the main page
// ("Start Game", "Load Game", "How to Play"), the how-to-play picture, a slot page for a
// new game (a used slot asks before it is overwritten), a slot page to load, and the
// character page (name field of at most 25 characters, "<" and ">" through the characters,
// "Done"). Starting or loading writes "SaveSlot" and "Loadgame", creates the player from the
// chosen character's template here (it travels into the field scene) and loads `goToScene`.
// A slot is used once its "PreviousSave" marker is 1 or more; a new game writes no slot key.
//
// Safe forms: a character id (selected, or "PlayerID" of a loaded slot) outside the
// database creates no player (a console line; the field's spawner makes one).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Texture.h"

namespace rpg {

class CharacterData;

class Title : public engine::Component {
 public:
  static constexpr const char* kTypeName = "Title";
  static constexpr int kSlots = 3;
  static constexpr int kNameLength = 25;
  enum Page { kMain = 0, kHowToPlay = 1, kNewSlot = 2, kLoadSlot = 3, kOverwrite = 4, kCreate = 5 };
  static constexpr int kPages = 6;  // read from scenes: 0 to 5
  static void Describe(engine::TypeBuilder<Title>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnGUI() override;

  void NewGame();
  void LoadData();
  void SwitchModel();
  bool slotUsed(int slot) const;
  std::string slotCaption(int slot) const;

  engine::Texture tip;
  std::string goToScene = "Field1";
  std::string spawnPointName = "PlayerSpawnPoint";
  engine::Ref<engine::GameObject> characterDatabase;
  engine::Ref<engine::GameObject> modelPosition;
  engine::Vec2 characterUiSize{400, 460};
  Page page = kMain;
  int saveSlot = 0;
  std::string charName = "Richea";
  int charSelect = 0;
  int maxChar = 1;
  engine::Ref<engine::GameObject> showingModel;

 private:
  const CharacterData* charData() const;
  // A copy of character c's template here, with the spawn point handed on; null when none.
  engine::GameObject* CreatePlayer(int c);
  void SlotPage(const char* caption, bool forNewGame);
  void CreatePage(int w);
};

}  // namespace rpg
