#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "story/levels/quests/Quests.h"

using namespace engine;
using namespace story;

namespace {

// Quest 0 has two targets with different amounts and quest 1 has none, so arrays left over from an
// earlier set-up would show.
class QuestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table = world.createObject("QuestManager").addComponent<Quests>();
    table->allQuests.resize(2);
    table->allQuests[0].statement = "Take Tessaly to the mall";
    table->allQuests[0].targets = {{"Target Info", "Gangster", 3}, {"Target Info", "Hulk", 1}};
    table->allQuests[1].statement = "Cook dinner";
    table->allQuests[1].targets.clear();
  }
  World world;
  Quests* table = nullptr;
};

TEST_F(QuestsTest, EverySetUpMakesFreshArraysAtTheTablesFullAmounts) {
  ASSERT_TRUE(table->setQuest(0));
  EXPECT_EQ(table->getStatement(), "Take Tessaly to the mall");
  EXPECT_EQ(*table->getQuestTarget(), (std::vector<std::string>{"Gangster", "Hulk"}));
  EXPECT_EQ(*table->getQuestTargetAmount(), (std::vector<int>{3, 1}));

  // The level driver keeps these very arrays and counts down in them.
  const Quests::TargetAmounts counted = table->Amount;
  // Both first arrays are kept so that the second set-up can be compared with them by identity as
  // well as by content.
  const Quests::TargetNames names = table->targets;
  (*counted)[0] = 0;
  EXPECT_EQ((*table->Amount)[0], 0) << "the driver and the table share the current arrays";

  ASSERT_TRUE(table->setQuest(0));  // the same quest again, after a time-out
  EXPECT_NE(table->Amount, counted);
  EXPECT_NE(table->targets, names);
  EXPECT_EQ(*table->Amount, (std::vector<int>{3, 1}));
  EXPECT_EQ((*counted)[0], 0) << "the earlier set-up's arrays are left as they were";
  EXPECT_EQ(table->allQuests[0].targets[0].amount, 3) << "the table itself is never counted down";
}

// Quest 0 is set up first so that there are two targets to replace; otherwise the empty arrays
// would prove nothing.
TEST_F(QuestsTest, AQuestWithoutTargetsGivesEmptyArrays) {
  ASSERT_TRUE(table->setQuest(0));
  ASSERT_TRUE(table->setQuest(1));
  EXPECT_EQ(table->quest, "Cook dinner");
  EXPECT_TRUE(table->targets->empty());
  EXPECT_TRUE(table->Amount->empty());
}

// Numbers from the table's size upward mean that the quests have run out, while negative ones are
// reported by number. Either way the arrays stay the very same objects, so a driver holding them
// is not cut off.
TEST_F(QuestsTest, AQuestNumberOutsideTheTableIsNoQuestAndKeepsThePreviousCopy) {
  struct Case {
    int n;
    const char* line;
  };
  const Case cases[] = {
      {2, Quests::kNoFurtherQuests},  // one past the end: every quest passed
      {12, Quests::kNoFurtherQuests},
      {INT_MAX, Quests::kNoFurtherQuests},
      {-1, "Quest -1 is not in the quest table; no quest"},
      {INT_MIN, "Quest -2147483648 is not in the quest table; no quest"},
  };
  ASSERT_TRUE(table->setQuest(0));
  const Quests::TargetAmounts amounts = table->Amount;
  const Quests::TargetNames names = table->targets;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // Clearing the console lets each case demand exactly its own line.
    world.console().clear();
    EXPECT_FALSE(table->setQuest(c.n));
    EXPECT_EQ(world.console().lines(), std::vector<std::string>{c.line});
    EXPECT_EQ(table->Amount, amounts);
    EXPECT_EQ(table->targets, names);
    EXPECT_EQ(table->quest, "Take Tessaly to the mall");
  }
}

// A table that nobody has filled in still has its entries, and its target list can be read before
// any setQuest().
TEST(QuestsTable, ComesWithFiveEntriesOfFiveTargets) {
  Quests table;
  ASSERT_EQ(table.allQuests.size(), 5u);
  EXPECT_EQ(table.allQuests[4].name, "Quest");
  ASSERT_EQ(table.allQuests[4].targets.size(), 5u);
  EXPECT_EQ(table.allQuests[4].targets[0].name, "Target Info");
  EXPECT_TRUE(table.targets->empty());
}

}  // namespace
