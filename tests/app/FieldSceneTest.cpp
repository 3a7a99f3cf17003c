// The first field plays its walk-through script: the potion on the path, buying and selling
// in the shop, brewing at the crafting station, drinking a potion and wearing a sword from
// the bag's window, which gives the player's attacks the sword's carrier and clips, and the
// goblin's loot; in the console and in what the GUI drew.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/ScriptedInput.h"
#include "platform/packages/AppServices.h"
#include "platform/packages/Joysticks.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Gui.h"
#include "rpg/fighters/animation/PlayerAnimation.h"
#include "rpg/fighters/combat/AttackTrigger.h"
#include "rpg/fighters/stats/Status.h"
#include "rpg/items/inventory/Inventory.h"

using namespace engine;

namespace {

TEST(FieldSceneTest, TheWalkThroughBuysSellsCraftsEquipsDrinksAndLoots) {
  World world;
  game::setUpWorld(world, game::GameMode::Rpg);
  auto script = ScriptedInput::fromFile(std::string(GAME_SCENES_DIR) + "/Field.input.txt", world.console());
  script->setJoystickHandler([&world](std::string_view name, Vec2 axes) { Joysticks::of(world).setAxes(name, axes.x, axes.y); });
  script->setQuitHandler([&world] { AppServices::of(world).quit(); });
  world.input().addSource(std::move(script));
  auto& scenes = world.system<SceneManager>();
  scenes.setFolder(GAME_SCENES_DIR);
  ASSERT_NE(scenes.loadSceneNow("Field", false), 0);

  GameObject* player = world.find("Player");
  ASSERT_NE(player, nullptr);
  const auto* attack = player->getComponent<rpg::AttackTrigger>();
  const auto* clips = player->getComponent<rpg::PlayerAnimation>();
  ASSERT_NE(attack, nullptr);
  ASSERT_NE(clips, nullptr);
  ASSERT_TRUE(attack->attackPrefab);
  EXPECT_EQ(attack->attackPrefab->name(), "FistHit");
  EXPECT_EQ(clips->idle, "Idle");

  // Everything the GUI drew with a caption, over the whole run.
  std::set<std::string> drawn;
  for (int frame = 0; frame < 900 && !AppServices::of(world).quitRequested(); ++frame) {
    world.step();
    for (const GuiDrawItem& item : world.system<Gui>().drawList())
      if (!item.text.empty()) drawn.insert(item.text);
  }

  const Console& console = world.console();
  EXPECT_EQ(console.countContaining("Field.json"), 0) << "the scene file has mistakes";
  EXPECT_EQ(console.countContaining("Field.input.txt"), 0) << "the script has mistakes";
  for (const char* line : {"[items] bag: Herb x2 Potion x1",                // the potion on the path
                           "[items] cash 100 -> 80", "[items] bag: Herb x2 Potion x2",  // a potion bought
                           "[items] cash 80 -> 20", "[items] equipment bag: Old Dagger Iron Sword",
                           "[items] cash 20 -> 27", "[items] equipment bag: Iron Sword",  // the dagger sold
                           "[items] bag: Potion x1 Hi-Potion x1",                         // brewed
                           "[items] bag: Hi-Potion x1",                                   // a potion drunk
                           "[items] health 90/120, attack 5, defence 0, magic attack 0, magic defence 0",
                           "[items] Iron Sword put on: carrier SwordSlash, combo SwordSlash1 SwordSlash2 SwordSlash3, "
                           "idle SwordIdle, run SwordRun",
                           "[items] worn: weapon Iron Sword, armour none",
                           "[items] health 90/120, attack 17, defence 0, magic attack 0, magic defence 0",
                           "[items] cash 27 -> 52", "[items] bag: Hi-Potion x1 Herb x3",  // the goblin's loot
                           "[fight] popup \"Money 25\" at (0.1, 0.0, 20.5)"}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(console.contains(line));
  }
  for (const char* text : {"Buy", "Sell", "Shop", "Price 20", "Price 60", "Equipment", "Price 7", "Crafting Menu",
                           "Hi-Potion", "Craft", "You Got Hi-Potion", "Items", "$ 27", "Weapon", "Armor"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(drawn.count(text), 1u);
  }

  const auto* bag = player->getComponent<rpg::Inventory>();
  EXPECT_EQ(bag->weaponEquip, 1);
  ASSERT_TRUE(bag->weapon[0]);
  EXPECT_EQ(bag->weapon[0]->name(), "SwordMesh(Clone)");
  EXPECT_EQ(player->getComponent<rpg::Status>()->weaponAtk, 12);
  // The sword's carrier and clips took the fist's place.
  ASSERT_TRUE(attack->attackPrefab);
  EXPECT_EQ(attack->attackPrefab->name(), "SwordSlash");
  EXPECT_EQ(attack->attackCombo, (std::vector<std::string>{"SwordSlash1", "SwordSlash2", "SwordSlash3"}));
  EXPECT_FLOAT_EQ(attack->attackSpeed, 0.2f);
  EXPECT_FLOAT_EQ(attack->atkDelay1, 0.1f);
  EXPECT_EQ(clips->idle, "SwordIdle");
  EXPECT_EQ(clips->run, "SwordRun");
  EXPECT_EQ(world.time().timeScale(), 1) << "every window closed again";
}

}  // namespace
