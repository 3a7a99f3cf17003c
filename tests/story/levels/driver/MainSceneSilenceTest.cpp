// The level world's player under silence: each skill button that casts casts nothing and
// costs no mana while the silence lasts; once it is over the same press casts and pays.
#include <gtest/gtest.h>

#include <string>

#include "common/fighters/CombatTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "story/player/combat/AttackTriggerC.h"
#include "story/player/stats/StatusC.h"
#include "tests/story/levels/LevelWorldKit.h"

using namespace engine;

namespace {

struct Skill {
  const char* button;
  const char* carrier;  // the skill's carrier as it flies
  int manaCost;
};

class MainSceneSilence : public ::testing::TestWithParam<Skill> {};

TEST_P(MainSceneSilence, ASilencedPlayerCastsNoSkillAndPaysNoMana) {
  const Skill skill = GetParam();
  World world;
  levelworldtest::setUpLevelWorld(world);
  ASSERT_NE(levelworldtest::startQuest(world, 3), nullptr);
  GameObject* player = world.findWithTag("Player");
  ASSERT_NE(player, nullptr);
  auto* status = player->getComponent<story::StatusC>();
  ASSERT_NE(status, nullptr);
  ASSERT_NE(player->getComponent<story::AttackTriggerC>(), nullptr);
  const int mana = status->mana;
  ASSERT_GT(mana, skill.manaCost);

  // A press, then the skill's time: whether its carrier flew.
  const auto press = [&] {
    world.input().setButton(skill.button, true);
    world.step();
    world.input().setButton(skill.button, false);
    bool flew = false;
    for (int frame = 0; frame < 60; ++frame) {
      world.step();
      flew = flew || world.find(skill.carrier) != nullptr;
    }
    return flew;
  };
  status->ApplyAbnormalStat(static_cast<int>(common::AbStat::Silence), 1.5f);
  ASSERT_TRUE(status->silence);
  EXPECT_FALSE(press());
  EXPECT_EQ(status->mana, mana);
  world.runSeconds(1);
  ASSERT_FALSE(status->silence);
  EXPECT_TRUE(press());
  world.runSeconds(1);
  EXPECT_EQ(status->mana, mana - skill.manaCost);
}

INSTANTIATE_TEST_SUITE_P(Skills, MainSceneSilence,
                         ::testing::Values(Skill{"RobotFire", "RobotBlast(Clone)", 20},
                                           Skill{"strongPunch", "StrongPunch(Clone)", 30}),
                         [](const ::testing::TestParamInfo<Skill>& each) { return std::string(each.param.button); });

}  // namespace
