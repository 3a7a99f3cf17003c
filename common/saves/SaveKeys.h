#pragma once
// Preference keys of the player groups, which both games write with the same names. A key is the group's prefix, the base name, then
// the array index (array entries) and then the save slot (slot keys), in decimal with
// nothing between: base "Item", index 3, slot 1 gives "Item31". The "Temp" group holds the
// player as it stood at death, for the game-over retry.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/PrefStore.h"

namespace common {

class StatBlock;

// Base names shared by the player groups.
namespace keys {
// Control keys of the role-playing title flow: the running slot, and a load in progress.
inline constexpr std::string_view kSaveSlot = "SaveSlot";
inline constexpr std::string_view kLoadgame = "Loadgame";
// "Loadgame" while a saved game is being loaded, and the value of a used-slot marker.
inline constexpr int kLoadRequest = 10;
inline constexpr int kUsedMarker = 10;
// The player's last position, never suffixed: shared by every slot, the last writer wins.
inline constexpr std::string_view kPlayerX = "PlayerX";
inline constexpr std::string_view kPlayerY = "PlayerY";
inline constexpr std::string_view kPlayerZ = "PlayerZ";
// The used-slot marker: with a slot appended for a save slot, bare for the checkpoint and the
// story player's death.
inline constexpr std::string_view kPreviousSave = "PreviousSave";
inline constexpr std::string_view kName = "Name";
inline constexpr std::string_view kPlayerId = "PlayerID";  // slot group
inline constexpr std::string_view kTempId = "ID";          // "Temp" group: "TempID"
inline constexpr std::string_view kLevel = "PlayerLevel";
inline constexpr std::string_view kAtk = "PlayerATK";
inline constexpr std::string_view kDef = "PlayerDEF";
inline constexpr std::string_view kMatk = "PlayerMATK";
inline constexpr std::string_view kMdef = "PlayerMDEF";
inline constexpr std::string_view kExp = "PlayerEXP";
inline constexpr std::string_view kMaxExp = "PlayerMaxEXP";
inline constexpr std::string_view kMaxHp = "PlayerMaxHP";
inline constexpr std::string_view kHp = "PlayerHP";
inline constexpr std::string_view kMaxMp = "PlayerMaxMP";
inline constexpr std::string_view kStatusPoint = "PlayerSTP";
inline constexpr std::string_view kCash = "Cash";
inline constexpr std::string_view kItem = "Item";
inline constexpr std::string_view kItemQty = "ItemQty";
inline constexpr std::string_view kEquipment = "Equipm";
inline constexpr std::string_view kWeapon = "WeaEquip";
inline constexpr std::string_view kArmor = "ArmoEquip";
inline constexpr std::string_view kQuestSize = "QuestSize";
inline constexpr std::string_view kQuestProgress = "Questp";
inline constexpr std::string_view kQuestSlotSize = "QuestSlotSize";
inline constexpr std::string_view kQuestSlot = "Questslot";
inline constexpr std::string_view kSkill = "Skill";
inline constexpr std::string_view kSkillList = "SkillList";
}  // namespace keys

// The naming rule of one key group.
class KeyGroup {
 public:
  KeyGroup(std::string prefix, std::optional<int> slot) : prefix_(std::move(prefix)), slot_(slot) {}
  // The "Temp" group: prefixed, no slot.
  static KeyGroup temp() { return KeyGroup("Temp", std::nullopt); }
  // The group of save slot 0 to 2: no prefix, the slot appended.
  static KeyGroup slot(int slot) { return KeyGroup("", slot); }
  // The role-playing stage snapshot: prefixed, so that its two-digit indices ("StageItem10")
  // never spell a slot key ("Item10" is bag index 1 of slot 0).
  static KeyGroup stage() { return KeyGroup("Stage", std::nullopt); }

  std::string key(std::string_view base) const;
  std::string key(std::string_view base, int index) const;

 private:
  std::string prefix_;
  std::optional<int> slot_;
};

// The keys of a group in the order they are written, then written out at once.
class KeyWriter {
 public:
  using Entry = std::pair<std::string, engine::PrefStore::Value>;

  explicit KeyWriter(KeyGroup group) : group_(std::move(group)) {}
  void setInt(std::string_view base, int value);
  void setInt(std::string_view base, int index, int value);
  void setString(std::string_view base, std::string value);
  // A key outside the group's naming (a marker written beside the group), as given.
  void setIntKey(std::string_view key, int value);
  void setFloatKey(std::string_view key, float value);

  const std::vector<Entry>& entries() const { return entries_; }
  void writeTo(engine::PrefStore& prefs) const;

 private:
  KeyGroup group_;
  std::vector<Entry> entries_;
};

}  // namespace common
