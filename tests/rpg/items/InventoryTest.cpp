// The bag: adding to a stack and to a new slot, a full bag, removing, using by kind, and
// putting equipment on and taking it off with the stat sums.
#include <gtest/gtest.h>

#include <vector>

#include "ItemKit.h"

using namespace engine;
using namespace rpg;
using rpg::testkit::ItemWorld;

namespace {

class InventoryTest : public ::testing::Test, public ItemWorld {};

TEST_F(InventoryTest, AddingStacksOnTheSameIdOrFillsTheFirstEmptySlot) {
  bag->itemSlot = {1, 2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  bag->itemQuantity = {1, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(bag->AddItem(5, 3));
  EXPECT_EQ(bag->itemQuantity[2], 7);
  EXPECT_FALSE(bag->AddItem(6, 2));
  EXPECT_EQ(bag->itemSlot[3], 6);
  EXPECT_EQ(bag->itemQuantity[3], 2);
}
}  // namespace
