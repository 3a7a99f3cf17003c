// The story fighter scene played by its input script: the player walks on the move
// joystick, sprints, rolls, jumps, lands a five-hit combo on a gang member (popups and the
// enemy bar) and fires the robot's blast.
#include <gtest/gtest.h>

#include <string>

#include "app/Registration.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/ScriptedInput.h"
#include "platform/packages/CharacterMotor.h"
#include "platform/packages/Joystick.h"
#include "platform/packages/Joysticks.h"
#include "platform/scenes/SceneManager.h"
#include "story/player/combat/AttackTriggerC.h"
#include "story/player/hud/ShowEnemyHealthC.h"
#include "story/player/movement/JoystickEvent.h"
#include "story/player/movement/PlayerInputControllerC.h"
#include "story/player/stats/StatusC.h"

using namespace engine;

namespace {

class StoryFighterSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::setUpWorld(world, game::GameMode::Story);
    auto& scenes = world.system<SceneManager>();
    scenes.setFolder(GAME_SCENES_DIR);
    ASSERT_NE(scenes.loadSceneNow("StoryFighterTest", false), 0);
    auto script = ScriptedInput::fromFile(std::string(GAME_SCENES_DIR) + "/StoryFighterTest.input", world.console());
    script->setJoystickHandler([this](std::string_view name, Vec2 axes) { Joysticks::of(world).setAxes(name, axes.x, axes.y); });
    world.input().addSource(std::move(script));
    player = world.find("Player");
    gangster = world.find("Gangster");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(gangster, nullptr);
    move = player->getComponent<story::PlayerInputControllerC>();
    attack = player->getComponent<story::AttackTriggerC>();
    status = player->getComponent<story::StatusC>();
    machine = world.find("Model")->getComponent<Animator>();
    stick = world.find("MoveJoystick")->getComponent<Joystick>();
  }
  void runTo(std::int64_t frame) {
    while (world.time().frameCount() < frame) world.step();
  }
  int popups() { return world.console().countContaining("DamagePopup"); }
  float z() const { return player->transform().position().z; }

  World world;
  GameObject* player = nullptr;
  GameObject* gangster = nullptr;
  story::PlayerInputControllerC* move = nullptr;
  story::AttackTriggerC* attack = nullptr;
  story::StatusC* status = nullptr;
  Animator* machine = nullptr;
  Joystick* stick = nullptr;
};

TEST_F(StoryFighterSceneTest, TheScriptPlaysEveryMove) {
  auto* enemy = gangster->getComponent<story::StatusC>();
  auto* bar = player->getComponent<story::ShowEnemyHealthC>();
  const float start = z();

  runTo(100);  // a small push on the move joystick: a slow run
  EXPECT_TRUE(machine->getBool("run"));
  EXPECT_FALSE(machine->getBool("fastRun"));
  EXPECT_EQ(stick->speed, Vec2(50, 5));
  runTo(140);  // pushed further
  EXPECT_EQ(stick->speed, Vec2(70, 10));
  runTo(160);  // let go
  EXPECT_FALSE(machine->getBool("run"));
  EXPECT_GT(z() - start, 5);

  runTo(220);  // sprinting with Left Shift
  EXPECT_TRUE(move->sprint);
  EXPECT_FLOAT_EQ(player->getComponent<CharacterMotor>()->movement.maxForwardSpeed, 12);
  runTo(250);
  EXPECT_FALSE(move->sprint);
  const float stamina = move->stamina;

  runTo(300);  // rolling
  EXPECT_TRUE(move->dodging);
  EXPECT_TRUE(status->dodge);
  EXPECT_FLOAT_EQ(move->stamina, stamina - 25);

  runTo(345);  // jumping: in the air, the run held off
  EXPECT_TRUE(move->alwJump);
  EXPECT_TRUE(move->joystickevent->isJumping);
  EXPECT_GT(player->transform().position().y, 0.5f);
  runTo(449);
  EXPECT_LT(player->transform().position().y, 0.2f);
  EXPECT_EQ(enemy->health, enemy->maxHealth);

  // The combo: five hits land on the gang member, each with its popup, and the bar shows it.
  int hits = 0, withPopup = 0, last = enemy->health;
  while (world.time().frameCount() < 590) {
    world.step();
    if (enemy->health >= last) continue;
    last = enemy->health;
    ++hits;
    for (GameObject* o : world.allObjects())
      if (o->name() == "DamagePopup(Clone)" && !o->destroying()) {
        ++withPopup;
        break;
      }
  }
  EXPECT_EQ(hits, 5);
  EXPECT_EQ(withPopup, 5);
  EXPECT_TRUE(bar->show);
  EXPECT_EQ(bar->target, Ref<GameObject>(*gangster));
  EXPECT_FALSE(move->alwJump);

  // The robot's blast: its sound at the press, its mana, one more hit.
  runTo(602);
  EXPECT_EQ(world.system<AudioLog>().count("laser"), 1);
  runTo(700);
  EXPECT_EQ(status->mana, 80);
  EXPECT_LT(enemy->health, last);
  EXPECT_GT(enemy->health, 0);
  EXPECT_EQ(world.console().countContaining("StoryFighterTest"), 0) << "the scene or the script has mistakes";
}

}  // namespace
