// The level world's outskirts: each small world piece placed there acts in the played scene.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/view/Camera.h"
#include "story/levels/driver/QuestManager.h"
#include "story/player/camera/MinimapCameraC.h"
#include "story/player/items/CraftingDataC.h"
#include "story/player/items/ItemDataC.h"
#include "story/player/stats/StatusC.h"
#include "story/player/world/CharacterDataC.h"
#include "story/player/world/SkillDataC.h"
#include "tests/story/levels/LevelWorldKit.h"

using namespace engine;

namespace {

void run(World& world, float seconds) {
  for (int f = 0; f < static_cast<int>(seconds * 60); ++f) world.step();
}

struct Case {
  const char* name;
  std::function<void(World&)> check;
};

const Case kCases[] = {
    {"the minimap is hidden at start; \"m\" shows it above the player over the play view, and hides it",
     [](World& world) {
       GameObject* cam = nullptr;
       for (GameObject* o : world.allObjects())
         if (o->name() == "MinimapCamera") cam = o;
       GameObject* player = world.findWithTag("Player");
       ASSERT_TRUE(cam && player);
       EXPECT_FALSE(cam->activeSelf());
       levelworldtest::pressKey(world, "m");
       ASSERT_TRUE(cam->activeSelf());
       run(world, 0.5f);
       ASSERT_EQ(cam->getComponent<story::MinimapCameraC>()->target.get(), player);
       EXPECT_NEAR(cam->transform().position().x, player->transform().position().x, 0.01f);
       EXPECT_NEAR(cam->transform().position().z, player->transform().position().z, 0.01f);
       // Drawn after the player's camera, into its corner only.
       const auto* minimap = cam->getComponent<Camera>();
       const Camera* play = Camera::main(world);
       ASSERT_TRUE(minimap && play);
       EXPECT_GT(minimap->depth, play->depth);
       EXPECT_LT(minimap->pixelRect().width * minimap->pixelRect().height, 0.1f * play->pixelRect().width * play->pixelRect().height);
       levelworldtest::pressKey(world, "m");
       EXPECT_FALSE(cam->activeSelf());
     }},
    {"the cursor is locked",
     [](World& world) { EXPECT_EQ(world.input().cursorLock(), CursorLock::Locked); }},
    {"the turning sign turns at 45 degrees a second",
     [](World& world) {
       GameObject* sign = world.find("TurningSign");
       ASSERT_NE(sign, nullptr);
       const float before = sign->transform().eulerAngles().y;
       run(world, 1);
       EXPECT_NEAR(std::fmod(sign->transform().eulerAngles().y - before + 360.0f, 360.0f), 45.0f, 2.0f);
     }},
    {"the bobbing sign rises",
     [](World& world) {
       GameObject* sign = world.find("BobbingSign");
       ASSERT_NE(sign, nullptr);
       const float before = sign->transform().position().y;
       run(world, 1);
       EXPECT_GT(sign->transform().position().y, before + 0.5f);
     }},
    {"the burning barrel hurts the player who walks into it",
     [](World& world) {
       GameObject* barrel = world.find("BurningBarrel");
       GameObject* player = world.findWithTag("Player");
       ASSERT_TRUE(barrel && player);
       auto* status = player->getComponent<story::StatusC>();
       ASSERT_NE(status, nullptr);
       const int before = status->health;
       player->transform().setPosition(barrel->transform().position() - Vec3(0, 1, 0));
       run(world, 0.2f);
       EXPECT_LT(status->health, before);
     }},
    {"the record databases hold their entries",
     [](World& world) {
       GameObject* db = world.find("Databases");
       ASSERT_NE(db, nullptr);
       EXPECT_EQ(db->getComponent<story::ItemDataC>()->usableItem.size(), 3u);
       EXPECT_EQ(db->getComponent<story::CraftingDataC>()->craftingData.size(), 3u);
       EXPECT_EQ(db->getComponent<story::SkillDataC>()->skill.size(), 3u);
       EXPECT_EQ(db->getComponent<story::CharacterDataC>()->player.size(), 3u);
     }},
};

TEST(MainSceneOutskirts, EachPieceActsInThePlayedScene) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    World world;
    levelworldtest::setUpLevelWorld(world);
    ASSERT_TRUE(levelworldtest::loadLevelWorld(world, 2));
    story::QuestManager::Instance(world)->StartOk();
    c.check(world);
    EXPECT_EQ(world.console().countContaining("MainScene"), 0);
  }
}

}  // namespace
