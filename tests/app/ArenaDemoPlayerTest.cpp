// The arena demo played by its input script: after the orc falls the player walks,
// sprints, rolls, runs a three-hit combo on the training dummy, casts a fireball for mana
// and summons a wolf that bites the dummy too, while the camera follows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Registration.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/ScriptedInput.h"
#include "platform/packages/CharacterMotor.h"
#include "platform/scenes/SceneManager.h"
#include "rpg/fighters/ai/AIfriend.h"
#include "rpg/fighters/camera/ARPGcamera.h"
#include "rpg/fighters/combat/AttackTrigger.h"
#include "rpg/fighters/movement/PlayerInputController.h"
#include "rpg/fighters/skills/SkillWindow.h"
#include "rpg/fighters/stats/Status.h"

using namespace engine;

namespace {

class ArenaDemoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::setUpWorld(world, game::GameMode::Rpg);
    auto& scenes = world.system<SceneManager>();
    scenes.setFolder(GAME_SCENES_DIR);
    ASSERT_NE(scenes.loadSceneNow("ArenaDemo", false), 0);
    world.input().addSource(
        ScriptedInput::fromFile(std::string(GAME_SCENES_DIR) + "/ArenaDemo.input", world.console()));
    player = world.find("Player");
    ASSERT_NE(player, nullptr);
    move = player->getComponent<rpg::PlayerInputController>();
    attack = player->getComponent<rpg::AttackTrigger>();
    status = player->getComponent<rpg::Status>();
  }
  void runTo(std::int64_t frame) {
    while (world.time().frameCount() < frame) world.step();
  }
  int dummyHits() { return world.console().countContaining("\" at (0.0, 0.0, 36.0)"); }
  float z() const { return player->transform().position().z; }

  World world;
  // The world owns the player and its components; these pointers only borrow them and hold while
  // the player lives.
  GameObject* player = nullptr;
  rpg::PlayerInputController* move = nullptr;
  rpg::AttackTrigger* attack = nullptr;
  rpg::Status* status = nullptr;
};

TEST_F(ArenaDemoPlayerTest, TheScriptPlaysEveryMove) {
  runTo(150);
  EXPECT_TRUE(world.console().contains("[fight] Player reached level 2"));
  EXPECT_EQ(dummyHits(), 0);
  const auto* skills = player->getComponent<rpg::SkillWindow>();
  EXPECT_EQ(skills->skillListSlot[0], 1);
  EXPECT_TRUE(skills->showSkillLearned);
  EXPECT_EQ(skills->showSkillName, "Fireball");
  const float start = z();

  runTo(215);  // walked
  EXPECT_GT(z() - start, 5);
  EXPECT_FLOAT_EQ(move->stamina, 100);

  runTo(300);  // sprinting
  EXPECT_TRUE(move->sprint);
  EXPECT_FLOAT_EQ(player->getComponent<CharacterMotor>()->movement.maxForwardSpeed, 12);
  EXPECT_LT(move->stamina, 100);

  runTo(340);
  EXPECT_FALSE(move->sprint);
  EXPECT_TRUE(move->recover);
  const float stamina = move->stamina;

  runTo(380);  // rolling
  EXPECT_TRUE(move->dodging);
  EXPECT_TRUE(status->dodge);
  EXPECT_FLOAT_EQ(move->stamina, stamina - 25);

  runTo(530);  // the combo
  EXPECT_FALSE(move->dodging);
  EXPECT_EQ(dummyHits(), 3);
  const int mana = status->mana;

  runTo(600);  // the fireball
  EXPECT_EQ(dummyHits(), 4);
  EXPECT_EQ(status->mana, mana - 30);

  runTo(720);  // the wolf
  EXPECT_EQ(status->mana, mana - 50);
  GameObject* wolf = attack->pet.get();
  ASSERT_NE(wolf, nullptr);
  EXPECT_EQ(wolf->name(), "Wolf(Clone)");
  EXPECT_EQ(wolf->getComponent<rpg::AIfriend>()->master, Ref<GameObject>(*player));
  EXPECT_TRUE(world.console().contains("[fight] Wolf(Clone) (Ally) enters at level 1, health 80/80"));

  // The orbit camera has followed: 7 units behind the point 2.6 above the player (the scene's
  // framing), looking down 8 degrees, and the attacks flew level along its aim.
  GameObject* cameraObject = world.find("MainCamera");
  ASSERT_NE(cameraObject, nullptr);
  const auto* orbit = cameraObject->getComponent<rpg::ARPGcamera>();
  ASSERT_NE(orbit, nullptr);
  EXPECT_EQ(orbit->target, Ref<GameObject>(*player));
  const Vec3 camera = cameraObject->transform().position();
  const float pitch = 8 * math::kDeg2Rad;
  EXPECT_NEAR(camera.z, z() - 7 * std::cos(pitch), 1e-3f);
  EXPECT_NEAR(camera.y, player->transform().position().y + 2.6f + 7 * std::sin(pitch), 1e-3f);
  EXPECT_TRUE(math::sameRotation(attack->attackPoint->transform().rotation(), math::identity(), 0.1f));
  EXPECT_EQ(world.console().countContaining("ArenaDemo"), 0) << "the scene and script have no mistakes";

  // The wolf fights beside the player: its bites reach the dummy.
  const int byPlayer = dummyHits();
  runTo(1200);
  EXPECT_GT(dummyHits(), byPlayer);
  EXPECT_FALSE(world.console().contains("no carrier template"));
}

}  // namespace
