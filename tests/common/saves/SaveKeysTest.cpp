/*
 * Pins down the spelling of the pref keys and what KeyWriter does with them. A key is the group's
 * prefix, the base name, the index of an array entry and the slot number, joined without
 * separators, so entry 3 of slot 1 is Item31. The writer collects entries in call order under
 * their full keys, and writeTo then puts them in a pref store.
 */
#include <gtest/gtest.h>

#include "common/saves/SaveKeys.h"
#include "platform/core/PrefStore.h"

using namespace common;

namespace {

TEST(SaveKeysTest, BaseThenIndexThenSlot) {
  struct Case {
    KeyGroup group;
    const char* base;
    int index;  // -1: not an array entry
    const char* key;
  };
  const Case cases[] = {
      {KeyGroup::slot(2), "PlayerLevel", -1, "PlayerLevel2"},
      {KeyGroup::slot(1), "Item", 3, "Item31"},
      {KeyGroup::slot(0), "Questp", 12, "Questp120"},
      {KeyGroup::slot(2), "Item", 0, "Item02"},
      {KeyGroup::slot(2), "ItemQty", 0, "ItemQty02"},
      {KeyGroup::slot(0), "Skill", 1, "Skill10"},
      {KeyGroup::slot(1), "SkillList", 15, "SkillList151"},
      {KeyGroup::temp(), "Questp", 12, "TempQuestp12"},
      {KeyGroup::temp(), "Name", -1, "TempName"},
      {KeyGroup("", std::nullopt), "Cash", -1, "Cash"},
      {KeyGroup("", std::nullopt), "Item", 3, "Item3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.index < 0 ? c.group.key(c.base) : c.group.key(c.base, c.index), c.key);
}

TEST(SaveKeysTest, WriterKeepsTheOrderAndTheTypes) {
  KeyWriter w(KeyGroup::temp());
  w.setString(keys::kName, "Aria");
  w.setInt(keys::kLevel, 3);
  // The index 4 comes before the value 9. The group adds the Temp prefix, so callers pass bare
  // base names.
  w.setInt(keys::kItem, 4, 9);
  ASSERT_EQ(w.entries().size(), 3u);
  EXPECT_EQ(w.entries()[0].first, "TempName");
  EXPECT_EQ(w.entries()[1].first, "TempPlayerLevel");
  EXPECT_EQ(w.entries()[2].first, "TempItem4");

  engine::MemoryPrefs prefs;
  w.writeTo(prefs);
  EXPECT_EQ(prefs.getString("TempName"), "Aria");
  EXPECT_EQ(prefs.getInt("TempPlayerLevel"), 3);
  EXPECT_EQ(prefs.getInt("TempItem4"), 9);
  EXPECT_EQ(prefs.getInt("TempName"), 0);  // a text key is not an int
}

}  // namespace
