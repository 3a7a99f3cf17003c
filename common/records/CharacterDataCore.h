#pragma once
// The character database of both games: one record a selectable character, index = the
// character id a stat block and a save carry. Plain data on a scene object of its own; a
// reader range-checks a stored id before it indexes the list.
#include <string>
#include <vector>

#include "common/records/TextDialogue.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Texture.h"

namespace engine {
class GameObject;
}

namespace common {

struct PlayerData {
  std::string playerName;
  engine::Ref<engine::GameObject> playerPrefab;          // template of the player made for it
  engine::Ref<engine::GameObject> characterSelectModel;  // shown while it is selected
  TextDialogue description;
  engine::Texture guiDescription;  // portrait

  void Fields(engine::FieldVisitor& v);
};

class CharacterDataCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CharacterDataCore";
  void Fields(engine::FieldVisitor& v) override { v.field("player", player); }

  // The record of id; null, with a console line, when there is none.
  const PlayerData* character(int id) const;
  int count() const { return static_cast<int>(player.size()); }

  std::vector<PlayerData> player = std::vector<PlayerData>(3);

 protected:
  CharacterDataCore() = default;
};

}  // namespace common
