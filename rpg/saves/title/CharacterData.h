#pragma once
// The selectable characters of the role-playing game: index = character id, stored in the
// stat block and in "PlayerID" of a slot. Each template should carry its own index in its
// stat block, since a loaded game keeps the template's value.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Texture.h"
#include "rpg/saves/dialogue/TextDialogue.h"

namespace rpg {

struct PlayerData {
  std::string playerName;
  engine::Ref<engine::GameObject> playerPrefab;
  engine::Ref<engine::GameObject> characterSelectModel;
  TextDialogue description;
  engine::Texture guiDescription;

  void Fields(engine::FieldVisitor& v);
};

class CharacterData : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CharacterData";
  void Fields(engine::FieldVisitor& v) override;
  // The record of id; null, with a console line, when there is none.
  const PlayerData* character(int id) const;
  int count() const { return static_cast<int>(player.size()); }

  std::vector<PlayerData> player = std::vector<PlayerData>(3);
};

}  // namespace rpg
