// The fighters of the role-playing road, from their shared definitions: a wolf that wakes when
// the player comes near, chases, bites the player standing still and gives up when the
// player runs away; and the summoned wolf, whose bites reach the enemy it fights.
#include <gtest/gtest.h>

#include <string>

#include "app/Registration.h"
#include "common/ai/AIStates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/scenes/SceneManager.h"
#include "rpg/fighters/ai/AIfriend.h"
#include "rpg/fighters/ai/AIset.h"
#include "rpg/fighters/stats/Status.h"

using namespace engine;

namespace {

// The ground, a player standing at the origin facing +z, a damage pop-up, and what the test
// adds to the objects.
std::string sceneWith(const std::string& objects) {
  return R"({ "objects": [
    { "instance": "shared/Ground.json" },
    { "name": "Player", "tag": "Player",
      "components": [ { "type": "Status", "fields": { "maxHealth": 500, "health": 500 } },
                      { "type": "CharacterController", "fields": { "center": [0, 1, 0] } } ] },
    )" + objects + R"( ],
  "templates": [ { "instance": "shared/DamagePopup.json", "id": "popup" } ] })";
}

class RoadFightersTest : public ::testing::Test {
 protected:
  void load(const std::string& objects) {
    game::setUpWorld(world, game::GameMode::Rpg);
    auto& scenes = world.system<SceneManager>();
    scenes.setFolder(GAME_SCENES_DIR);
    scenes.addSceneText("Road", sceneWith(objects));
    ASSERT_NE(scenes.loadSceneNow("Road", false), 0);
    world.step();
    ASSERT_EQ(world.console().countContaining(".json"), 0) << world.console().lines().front();
    player = world.find("Player");
    ASSERT_NE(player, nullptr);
  }
  int playerHealth() const { return player->getComponent<rpg::Status>()->health; }

  World world;
  GameObject* player = nullptr;
};

TEST_F(RoadFightersTest, AWolfWakesChasesBitesAndGivesUpWhenThePlayerRuns) {
  load(R"({ "instance": "shared/Wolf.json", "position": [0, 0, 8], "rotation": [0, 180, 0] })");
  GameObject* wolf = world.find("Wolf");
  ASSERT_NE(wolf, nullptr);
  auto* ai = wolf->getComponent<rpg::AIset>();

  // 8 units away, beyond its range of 5: it sleeps.
  world.runSeconds(1);
  EXPECT_EQ(ai->followState, common::AIState::Idle);
  EXPECT_NEAR(wolf->transform().position().z, 8, 0.01f);

  // The player steps in: it wakes and runs in.
  player->transform().setPosition({0, 0, 4});
  world.runSeconds(0.5f);
  EXPECT_NE(ai->followState, common::AIState::Idle);
  EXPECT_LT(wolf->transform().position().z, 7.9f);

  // The player stands still: it bites.
  world.runSeconds(4);
  EXPECT_LT(playerHealth(), 500);
  EXPECT_FALSE(world.console().contains("no carrier template"));

  // The player runs south, faster than the wolf, until it gives up: it heals and sleeps.
  wolf->getComponent<rpg::Status>()->health = 5;
  auto* legs = player->getComponent<CharacterController>();
  bool gaveUp = false;
  for (int frame = 0; frame < 600 && !gaveUp; ++frame) {
    legs->move(Vec3{0, 0, -8} * (1.0f / 60));
    world.step();
    gaveUp = ai->followState == common::AIState::Idle;
  }
  ASSERT_TRUE(gaveUp);
  EXPECT_GT(wolf->transform().position().z - player->transform().position().z, 13);
  const auto* wolfStats = wolf->getComponent<rpg::Status>();
  EXPECT_EQ(wolfStats->health, wolfStats->maxHealth) << "healed on giving up";
  EXPECT_FALSE(ai->angry);
}

TEST_F(RoadFightersTest, TheSummonedWolfBitesTheEnemyItFights) {
  load(R"({ "instance": "shared/RpgDatabases.json", "id": "databases" },
          { "name": "Dummy", "tag": "Enemy", "position": [0, 0, 5],
            "components": [ { "type": "Status", "fields": { "maxHealth": 500, "health": 500 } },
                            { "type": "CharacterController", "fields": { "center": [0, 1, 0] } } ] })");
  GameObject* pet = nullptr;
  for (GameObject* o : world.allObjects())
    if (o->name() == "Wolf" && o->getComponent<rpg::AIfriend>()) pet = o;
  ASSERT_NE(pet, nullptr) << "the summon's pet template";
  GameObject* wolf = world.instantiate(*pet, {0, 0, 1}, math::identity());
  ASSERT_NE(wolf, nullptr);
  wolf->getComponent<rpg::AIfriend>()->master = Ref<GameObject>(*player);

  GameObject* dummy = world.find("Dummy");
  world.runSeconds(6);
  EXPECT_LT(dummy->getComponent<rpg::Status>()->health, 500);
  EXPECT_FALSE(world.console().contains("no carrier template"));
  EXPECT_EQ(playerHealth(), 500) << "the pet's bites never hit its master";
}

}  // namespace
