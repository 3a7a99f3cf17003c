/*
 * Checks how SkillWindow fills skillListSlot, where 0 marks an empty slot, both directly through
 * AddSkill and by level through LearnSkillByLevel.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "rpg/fighters/skills/SkillWindow.h"

using namespace engine;
using namespace rpg;

namespace {

class SkillWindowTest : public ::testing::Test {
 protected:
  SkillWindow& skills() { return *world.createObject("Player").addComponent<SkillWindow>(); }
  World world;
};

TEST_F(SkillWindowTest, AddSkillFillsTheFirstEmptySlotOnce) {
  SkillWindow& w = skills();
  w.skillListSlot = {3, 0, 5, 0};
  w.AddSkill(5);  // the empty slot comes before the known 5
  EXPECT_EQ(w.skillListSlot, (std::vector<int>{3, 5, 5, 0}));
  // The search meets the 3 in the first slot before the 0 in the last, so nothing is written.
  w.AddSkill(3);
  EXPECT_EQ(w.skillListSlot, (std::vector<int>{3, 5, 5, 0}));

  w.skillListSlot = {1, 2};
  w.AddSkill(4);  // full of other skills
  EXPECT_EQ(w.skillListSlot, (std::vector<int>{1, 2}));
}

TEST_F(SkillWindowTest, LearnSkillByLevelOffersEveryReachedRow) {
  SkillWindow& w = skills();
  w.learnSkill = {{2, 6}, {4, 7}, {5, 9}};
  // Each row is a level and a skill: levels 2 and 4 are reached, 5 is not.
  w.LearnSkillByLevel(4);
  EXPECT_EQ(w.skillListSlot[0], 6);
  EXPECT_EQ(w.skillListSlot[1], 7);
  EXPECT_EQ(w.skillListSlot[2], 0);
  w.LearnSkillByLevel(4);
  EXPECT_EQ(w.skillListSlot[2], 0);
}

}  // namespace
