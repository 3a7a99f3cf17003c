// The quest log: accepting into five packed slots, counting up to the finish count,
// clearing with rewards, cancelling from the window, and ids outside the log.
#include <gtest/gtest.h>

#include <vector>

#include "SaveKit.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/GuiProbe.h"
#include "rpg/fighters/hud/RpgWindow.h"

using namespace engine;
using namespace rpg;
using rpg::testkit::SaveWorld;

namespace {

// SaveWorld is built before this fixture's constructor body runs, so quests and log already point
// at live components when the quest list is replaced there.
class QuestLogTest : public ::testing::Test, public SaveWorld {
 protected:
  // Replaces the kit's four quests, leaving ids 0 to 11 valid and 12 as the first id outside. The
  // finish count of 2 that the kit gave quest 2 goes with them.
  QuestLogTest() { quests->questData.assign(12, Quest{}); }
};

TEST_F(QuestLogTest, StartGrowsTheProgressToTheDatabaseWithZeros) {
  // The array is shorter than the database and holds a count of 4. After the first step it has 12
  // entries, all 0, so the old 4 is not carried over.
  log->questProgress = {0, 4};
  world.step();
  EXPECT_EQ(log->questProgress, std::vector<int>(12, 0));
  // makePlayer repoints log to the new player's quest log, so the assignment below fills that
  // array and leaves the first player's alone.
  GameObject& other = makePlayer("Other");  // a longer array than the database stays
  log->questProgress.assign(30, 1);
  world.step();
  EXPECT_EQ(other.getComponent<QuestStat>()->questProgress.size(), 30u);
}

TEST_F(QuestLogTest, AcceptingFillsTheFirstFreeSlot) {
  log->questSlot = {4, 7, 9, 0, 0};
  // The result says whether the log was full, not whether the quest was taken: it is false here,
  // false again for the duplicate below, and true for five taken slots.
  EXPECT_FALSE(log->AddQuest(5));
  EXPECT_EQ(log->questSlot, (std::vector<int>{4, 7, 9, 5, 0}));
  log->questSlot = {4, 7, 5, 0, 0};
  EXPECT_FALSE(log->AddQuest(5));
  EXPECT_TRUE(world.console().contains(QuestStat::kAlreadyAccepted));
  EXPECT_EQ(log->questSlot, (std::vector<int>{4, 7, 5, 0, 0}));
  log->questSlot = {1, 2, 3, 4, 6};
  EXPECT_TRUE(log->AddQuest(5));
  EXPECT_TRUE(world.console().contains("Full"));
  EXPECT_EQ(log->questSlot, (std::vector<int>{1, 2, 3, 4, 6}));
}

TEST_F(QuestLogTest, ProgressCountsOnlyAHeldQuestUpToItsFinish) {
  world.step();
  log->questSlot = {0, 3, 0, 0, 0};
  log->questProgress[3] = 4;
  // Quest 3 sits at index 1, the number the console line names. The count goes from 4 to its
  // finish of 5 and the call returns true; the next call finds it finished, returns false and
  // leaves it at 5.
  EXPECT_TRUE(log->Progress(3));
  EXPECT_EQ(log->questProgress[3], 5);
  EXPECT_TRUE(world.console().contains("Quest Slot =1"));
  EXPECT_FALSE(log->Progress(3));
  EXPECT_EQ(log->questProgress[3], 5);
  EXPECT_FALSE(log->Progress(4));  // not held
  EXPECT_EQ(log->CheckQuestProgress(3), 5);
  EXPECT_EQ(log->CheckQuestProgress(4), 0);
  // Id 0 marks a free slot, so it does not count as held even though four of the slots contain it.
  EXPECT_FALSE(log->CheckQuestSlot(0));
}

TEST_F(QuestLogTest, ClearingFreesTheSlotAndKeepsTheOthersPacked) {
  world.step();
  log->questSlot = {4, 7, 9, 0, 0};
  log->questProgress[4] = 5;
  // The slot is freed by moving the later ids down, {4, 7, 9} to {7, 9}, so free slots stay at the
  // end. The count goes from 5 to 15 instead of back to 0, and cleared(4) is true from then on.
  log->Clear(4);
  EXPECT_EQ(log->questSlot, (std::vector<int>{7, 9, 0, 0, 0}));
  EXPECT_EQ(log->questProgress[4], 15);
  EXPECT_TRUE(log->cleared(4));
  EXPECT_FALSE(log->cleared(7));
}

TEST_F(QuestLogTest, RewardsAreGivenAndWhatDoesNotFitIsLost) {
  Quest& q = quests->questData[2];
  q.rewardCash = 50;
  q.rewardExp = 30;
  // The kit's item table has six entries, so id 1 can be given and 99 cannot. The refused id must
  // not take up a bag slot.
  q.rewardItemID = {1, 99};
  q.rewardEquipmentID = {1};
  bag->cash = 10;
  bag->equipment.assign(8, 2);  // full
  quests->QuestClear(2, *player);
  EXPECT_EQ(bag->cash, 60);
  EXPECT_EQ(status->exp, 30);
  EXPECT_EQ(bag->itemSlot[0], 1);
  EXPECT_EQ(bag->itemSlot[1], 0);  // 99 is no item
  EXPECT_EQ(bag->equipment, std::vector<int>(8, 2));
  EXPECT_TRUE(world.console().contains("Full"));
}

TEST_F(QuestLogTest, IdsOutsideTheLogReadAsNone) {
  world.step();
  log->questSlot = {40, -2, 0, 0, 0};
  EXPECT_EQ(log->CheckQuestProgress(40), 0);
  EXPECT_FALSE(log->Progress(40));
  // Freeing a slot works by the id stored in it, so -2 can be removed although it has no progress
  // entry. The 40 beside it stays.
  log->Clear(-2);
  EXPECT_EQ(log->questSlot, (std::vector<int>{40, 0, 0, 0, 0}));
  EXPECT_GE(world.console().countContaining("is outside the quest log"), 2);
  quests->QuestClear(12, *player);
  EXPECT_TRUE(world.console().contains("QuestData: quest id 12 is not in the database; read as none"));
}

TEST_F(QuestLogTest, TheWindowShowsHeldQuestsAndCancelsOne) {
  quests->questData[3].questName = "Wolves";
  quests->questData[3].description = "Hunt wolves";
  world.step();
  log->questSlot = {3, 5, 0, 0, 0};
  log->questProgress[3] = 5;  // ready to hand in
  // The key press runs two frames, so the window is open and its labels are in the draw list
  // before they are searched.
  press("q");
  ASSERT_TRUE(log->menu);
  EXPECT_EQ(world.time().timeScale(), 0);
  auto& gui = world.system<Gui>();
  ASSERT_NE(findGuiControl(gui, "Wolves", GuiDrawKind::Label), nullptr);
  ASSERT_NE(findGuiControl(gui, "Hunt wolves (5 / 5)", GuiDrawKind::Label), nullptr);
  // The button is addressed by its rectangle in the first row, which belongs to quest 3. Quest 5
  // then moves up to index 0, and the count of 5 for quest 3 drops to 0.
  ASSERT_TRUE(clickGuiAt(world, {450, 195, 64, 32}));
  EXPECT_EQ(log->questSlot, (std::vector<int>{5, 0, 0, 0, 0}));
  EXPECT_EQ(log->questProgress[3], 0);
  // Cancelled, it can be taken again and counts from 0.
  EXPECT_FALSE(log->AddQuest(3));
  EXPECT_TRUE(log->Progress(3));
  EXPECT_EQ(log->questProgress[3], 1);
  ASSERT_TRUE(clickGui(world, "X"));
  EXPECT_FALSE(log->menu);
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_EQ(world.input().cursorLock(), CursorLock::Locked);
  // With another window already open, the same key that opened the quest window earlier must leave
  // it closed.
  ASSERT_TRUE(openRpgWindow(world));
  press("q");
  EXPECT_FALSE(log->menu);
}

}  // namespace
