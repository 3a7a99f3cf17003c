// Pickups and loot: the two kinds of item pickup, the once-only give, a full bag, money
// amounts, lifetimes, and the loot table's chances and offsets.
#include <gtest/gtest.h>

#include "ItemKit.h"
#include "platform/physics/SphereCollider.h"
#include "rpg/fighters/hud/DamagePopup.h"
#include "rpg/items/pickups/AddCash.h"
#include "rpg/items/pickups/AddItem.h"
#include "rpg/items/pickups/DropItem.h"

using namespace engine;
using namespace rpg;
using rpg::testkit::ItemWorld;

namespace {

// The popup template is shared by the pickups and money of one test, so the popups found in the
// world show which of them were taken.
class PickupsTest : public ::testing::Test, public ItemWorld {
 protected:
  PickupsTest() {
    GameObject& p = world.createTemplate("Popup");
    p.addComponent<DamagePopup>();
    popup = p;
  }
  // Puts the pickup under a parent so a test can tell whether the whole object goes or just the
  // child. The returned reference must not be used once a step has removed a taken pickup.
  rpg::AddItem& itemPickup(int id, common::ItType type, std::string text = "") {
    GameObject& root = world.createObject("Loot");
    GameObject& o = world.createObject("Pickup");
    o.transform().setParent(&root.transform(), false);
    o.addComponent<SphereCollider>();
    auto* a = o.addComponent<rpg::AddItem>();
    a->itemID = id;
    // Two, so that a stack shows the quantity while equipment still arrives as a single piece.
    a->itemQuantity = 2;
    a->itemType = type;
    a->textPopup = std::move(text);
    a->popup = popup;
    return *a;
  }
  // Finds the popups made in the world; the template itself is not among them, or its text would
  // show up in the expected lists.
  std::vector<std::string> popupTexts() {
    std::vector<std::string> out;
    for (DamagePopup* p : world.findObjectsOfType<DamagePopup>()) out.push_back(p->damage);
    return out;
  }
  Ref<GameObject> popup;
};

TEST_F(PickupsTest, AnItemPickupGoesToTheBagOrTheEquipmentBagOnce) {
  rpg::AddItem& potion = itemPickup(4, common::ItType::Usable, "Potion");
  rpg::AddItem& sword = itemPickup(1, common::ItType::Equipment);
  world.step();
  EXPECT_TRUE(potion.getComponent<Collider>()->isTrigger());
  // The step turns the collider into a trigger and finds the top object, which is what a taken
  // pickup removes.
  EXPECT_EQ(potion.master, Ref<GameObject>(world.find("Loot")));

  // A trigger and a collision contact in the same step.
  potion.AddItemToPlayer(bag->gameObject());
  // The object is still there until the next step, so the pickup has to remember that it was
  // taken. Without that the bag would hold 4 instead of 2.
  potion.AddItemToPlayer(bag->gameObject());
  sword.AddItemToPlayer(bag->gameObject());
  EXPECT_EQ(bag->itemSlot[0], 4);
  EXPECT_EQ(bag->itemQuantity[0], 2);
  EXPECT_EQ(bag->itemSlot[1], 0);
  EXPECT_EQ(bag->equipment[0], 1);
  EXPECT_EQ(bag->equipment[1], 0);
  world.step();
  // The parent is gone too, so no empty Loot object stays behind.
  EXPECT_EQ(world.find("Loot"), nullptr);
  EXPECT_EQ(popupTexts(), std::vector<std::string>{"Potion"}) << "an empty text shows no popup";
}

TEST_F(PickupsTest, AFullBagLeavesThePickupToBeTakenLater) {
  // Every slot holds id 2, so id 5 has neither a stack nor an empty slot.
  bag->itemSlot.assign(16, 2);
  bag->itemQuantity.assign(16, 1);
  rpg::AddItem& herb = itemPickup(5, common::ItType::Usable);
  world.step();
  herb.AddItemToPlayer(bag->gameObject());
  world.step();
  ASSERT_NE(world.find("Pickup"), nullptr);
  // The mark is set on success alone; if a refusal set it, the later attempt would be ignored.
  EXPECT_FALSE(herb.taken);
  bag->itemSlot[15] = 0;
  herb.AddItemToPlayer(bag->gameObject());
  EXPECT_EQ(bag->itemSlot[15], 5);
}

TEST_F(PickupsTest, OnlyAPlayerWithARolePlayingBagTakesIt) {
  GameObject& enemy = world.createObject("Orc");
  enemy.setTag("Enemy");
  // The enemy has a bag but the wrong tag, and the story player has the tag but no bag, so each
  // fails exactly one of the two conditions.
  enemy.addComponent<Inventory>();
  GameObject& storyPlayer = world.createObject("StoryPlayer");
  storyPlayer.setTag("Player");
  rpg::AddItem& herb = itemPickup(5, common::ItType::Usable);
  world.step();
  herb.OnTriggerEnter(*enemy.addComponent<SphereCollider>());
  herb.AddItemToPlayer(storyPlayer);
  world.step();
  EXPECT_NE(world.find("Pickup"), nullptr);
  EXPECT_FALSE(herb.taken);
}

TEST_F(PickupsTest, LifetimesEndThePickupUnlessZero) {
  rpg::AddItem& brief = itemPickup(5, common::ItType::Usable);
  brief.duration = 1;
  GameObject& keep = world.createObject("Coins");
  keep.addComponent<AddCash>()->duration = 0;
  // 1.2 seconds are past the one-second lifetime, while a duration of 0 means no limit.
  world.runSeconds(1.2f);
  EXPECT_EQ(world.find("Loot"), nullptr);
  EXPECT_NE(world.find("Coins"), nullptr);
}

TEST_F(PickupsTest, MoneyComesFromTheRangeAndCrossedBoundsGiveTheLowOne) {
  struct Case {
    int lo, hi;
  };
  // Equal bounds give that amount. With crossed bounds, 40 and 10, the result is cashMin, not the
  // smaller number.
  for (const Case& c : std::vector<Case>{{25, 25}, {40, 10}}) {
    SCOPED_TRACE(testing::Message() << c.lo << " to " << c.hi);
    GameObject& o = world.createObject("Coins");
    auto* cash = o.addComponent<AddCash>();
    cash->cashMin = c.lo;
    cash->cashMax = c.hi;
    cash->popup = popup;
    const int before = bag->cash;
    cash->AddCashToPlayer(bag->gameObject());
    cash->AddCashToPlayer(bag->gameObject());
    // Two calls add the amount once, so money follows the same once-only rule as items.
    EXPECT_EQ(bag->cash, before + c.lo);
    world.step();
  }
  EXPECT_EQ(popupTexts(), (std::vector<std::string>{"Money 25", "Money 40"}));
  // The bounds are left at their defaults here, and the upper one is not reached: 10 to 49.
  auto* coins = world.createObject("Coins").addComponent<AddCash>();
  for (int i = 0; i < 200; ++i) {
    const int n = coins->Roll();
    ASSERT_GE(n, 10);
    ASSERT_LT(n, 50);
  }
}

TEST_F(PickupsTest, LootDropsByChanceAroundItsObject) {
  GameObject& coin = world.createTemplate("Coin");
  // A turned template shows that drops keep its rotation and do not start unrotated.
  coin.transform().setRotation(math::euler(0, 90, 0));
  struct Case {
    int chance;
    int lo, hi;  // drops in 1000 rolls
  };
  // The bounds fit a roll from 0 to 99 that drops when it is not above the chance. Out of 1000
  // that gives 0 for -1, about 10 for 0, about 210 for 20, and all 1000 for 99.
  for (const Case& c : std::vector<Case>{{-1, 0, 0}, {0, 2, 25}, {20, 170, 250}, {99, 1000, 1000}}) {
    SCOPED_TRACE(testing::Message() << "chance " << c.chance);
    GameObject& body = world.createObject("Body");
    body.transform().setPosition({10, 1, -5});
    auto* drop = body.addComponent<DropItem>();
    // A thousand entries on one object are rolled in a single step, each on its own, which gives
    // the sample for the bounds above.
    drop->itemDropSetting.assign(1000, ItemDrop{coin, c.chance});
    drop->randomPosition = 2;
    drop->dropUpward = 0.5f;
    world.step();
    std::vector<GameObject*> drops;
    for (GameObject* o : world.allObjects())
      if (o->name() == "Coin(Clone)") drops.push_back(o);
    EXPECT_GE(static_cast<int>(drops.size()), c.lo);
    EXPECT_LE(static_cast<int>(drops.size()), c.hi);
    for (GameObject* d : drops) {
      const Vec3 p = d->transform().position();
      // The offset goes one way, from 0 to 2 on x and z: 10 to 12 and -5 to -3. Height is fixed at
      // 1 + 0.5 = 1.5.
      ASSERT_GE(p.x, 10);
      ASSERT_LE(p.x, 12);
      ASSERT_FLOAT_EQ(p.y, 1.5f);
      ASSERT_GE(p.z, -5);
      ASSERT_LE(p.z, -3);
      ASSERT_EQ(d->transform().parent(), nullptr);
      ASSERT_TRUE(math::sameRotation(d->transform().rotation(), coin.transform().rotation()));
      // The drops have no parent, so destroying the body would leave them to be counted in the
      // next row.
      world.destroy(*d);
    }
    world.destroy(body);
    world.step();
  }
}

}  // namespace
