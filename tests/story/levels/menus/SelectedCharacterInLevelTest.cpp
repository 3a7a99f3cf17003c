// The character chosen at the selection is the one in the level world: the rig shows that
// character's model for the quest (its controller shape, its animation and attack model), and
// the body it leaves when it falls is that character's; the scripted scenes animate it.
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/levels/driver/QuestManager.h"
#include "story/player/anim/PlayerMecanimAnimationC.h"
#include "story/player/combat/AttackTriggerC.h"
#include "story/player/rig/ChangePlayer.h"
#include "story/player/rig/Ikscript.h"
#include "story/player/rig/SelectedCharacter.h"
#include "story/player/stats/StatusC.h"
#include "tests/story/levels/LevelWorldKit.h"

using namespace engine;

namespace {

class SelectedCharacterInLevel : public ::testing::TestWithParam<int> {};

TEST_P(SelectedCharacterInLevel, IsTheCharacterThatPlaysAndFalls) {
  const int chosen = GetParam();
  World world;
  levelworldtest::setUpLevelWorld(world);
  world.system<story::SelectedCharacter>().count = chosen;
  for (int quest : {0, 4, 9}) {
    SCOPED_TRACE(quest);
    ASSERT_TRUE(levelworldtest::loadLevelWorld(world, quest));
    world.runSeconds(1);
    story::QuestManager* driver = story::QuestManager::Instance(world);
    ASSERT_NE(driver, nullptr);
    GameObject* rig = driver->players.at(static_cast<std::size_t>(chosen)).get();
    ASSERT_NE(rig, nullptr);
    auto* change = rig->getComponent<story::ChangePlayer>();
    ASSERT_EQ(change->GetActivePlayerIndex(), chosen);
    for (int model = 0; model < static_cast<int>(change->players.size()); ++model)
      EXPECT_EQ(change->players[static_cast<std::size_t>(model)].mainPlayer->activeSelf(), model == chosen) << model;
    GameObject& shown = *change->players[static_cast<std::size_t>(chosen)].mainPlayer;
    EXPECT_EQ(rig->getComponent<story::AttackTriggerC>()->mainModel.get(), &shown);
    EXPECT_EQ(rig->getComponent<story::PlayerMecanimAnimationC>()->animator.get(), shown.getComponent<Animator>());
    EXPECT_FLOAT_EQ(rig->getComponent<CharacterController>()->height(),
                    change->players[static_cast<std::size_t>(chosen)].height_charController);
  }

  // The player falls: its body shows the chosen character only.
  auto* status = world.findWithTag("Player")->getComponent<story::StatusC>();
  status->OnDamage(status->health + 100, 0);
  world.step();
  GameObject* body = world.find("PlayerBody(Clone)");
  ASSERT_NE(body, nullptr);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(body->transform().child(i)->gameObject().activeSelf(), i == chosen) << i;
}

INSTANTIATE_TEST_SUITE_P(Characters, SelectedCharacterInLevel, ::testing::Range(0, 3));

// With the third character chosen, quest 11's bowl scene plays its pick-up on that model, a
// conversation stops that model's run, and quest 5's bag is carried with that model's hand;
// the first model, hidden, is left as it was.
TEST(SelectedCharacterInLevelScenes, TheScriptedScenesAnimateTheShownModel) {
  constexpr int kChosen = 2;
  World world;
  levelworldtest::setUpLevelWorld(world);
  world.system<story::SelectedCharacter>().count = kChosen;
  ASSERT_NE(levelworldtest::startQuest(world, 11), nullptr);
  GameObject* rig = world.findWithTag("Player");
  ASSERT_NE(rig, nullptr);
  auto* change = rig->getComponent<story::ChangePlayer>();
  ASSERT_EQ(change->GetActivePlayerIndex(), kChosen);
  Animator* shown = change->players[kChosen].mainPlayer->getComponent<Animator>();
  Animator* hidden = change->players[0].mainPlayer->getComponent<Animator>();
  ASSERT_TRUE(shown && hidden);

  // Into the bowl's zone: the pick-up scene plays its state on the shown model.
  GameObject* bowlZone = world.find("FoodBowl");
  ASSERT_NE(bowlZone, nullptr);
  rig->transform().setPosition(bowlZone->transform().position());
  world.runSeconds(0.3f);
  EXPECT_TRUE(shown->isInState("Pick")) << shown->currentStateName();
  EXPECT_FALSE(hidden->isInState("Pick"));
  world.runSeconds(3);

  // A conversation stops the run of the model that runs.
  shown->setBool("run", true);
  hidden->setBool("run", true);
  story::UsefulFunctions* actions = story::UsefulFunctions::Instance(world);
  ASSERT_NE(actions, nullptr);
  actions->StartConversations(actions->talkWithGirl);
  world.runSeconds(0.2f);
  EXPECT_FALSE(shown->getBool("run"));
  EXPECT_TRUE(hidden->getBool("run"));

  ASSERT_NE(levelworldtest::startQuest(world, 5), nullptr);
  rig = world.findWithTag("Player");
  change = rig->getComponent<story::ChangePlayer>();
  auto* shownHand = change->players[kChosen].mainPlayer->getComponent<story::Ikscript>();
  auto* hiddenHand = change->players[0].mainPlayer->getComponent<story::Ikscript>();
  ASSERT_TRUE(shownHand && hiddenHand);
  GameObject* bag = world.find("bagIdle_p");
  ASSERT_NE(bag, nullptr);
  rig->transform().setPosition(bag->transform().position());
  world.runSeconds(0.3f);
  EXPECT_TRUE(shownHand->ikActive);
  EXPECT_FALSE(hiddenHand->ikActive);
}

}  // namespace
