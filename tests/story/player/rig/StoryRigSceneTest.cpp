// The story rig test scene loads cleanly and plays: the rig switches models, the orbit
// camera follows the player, a web hides the flight buttons of the HUD holder, and the
// player's death leaves the death body that shows the selected character.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Camera.h"
#include "story/player/PlayerTypes.h"
#include "story/player/camera/ARPGcameraC.h"
#include "story/player/rig/ChangePlayer.h"
#include "story/player/rig/DeathBodyColor.h"
#include "story/player/rig/Ikscript.h"
#include "story/player/rig/SelectedCharacter.h"
#include "story/player/saves/TempSave.h"
#include "story/player/hud/dogsactive.h"
#include "story/player/stats/StatusC.h"

using namespace engine;

namespace {

// Loads the scene anew for each test and runs one step, so that its components have started before
// the test body begins.
class StoryRigSceneTest : public ::testing::Test {
 protected:
  StoryRigSceneTest() {
    TypeRegistry types(world.console());
    types.add<CharacterController>().add<GroundCollider>().add<Animator>().add<Camera>().add<Canvas>();
    story::registerPlayerTypes(types);
    // Attached before the scene loads, so saving is in place by the time a test lets the player
    // die.
    story::TempSave::attach(world);
    auto& scenes = world.system<SceneManager>();
    scenes.setFolder(GAME_SCENES_DIR);
    // Kept as a flag because a fatal gtest assertion cannot be used in a constructor. Each test
    // asserts it first and so stops before touching objects that were never loaded.
    loaded = scenes.loadSceneNow("StoryRigTest", false) != 0;
    world.step();
  }
  // Goes through all objects and accepts only templates, so a copy in play is not mistaken for its
  // source. Gives null when no template has the name.
  GameObject* templateNamed(std::string_view name) const {
    for (GameObject* o : world.allObjects())
      if (o->isTemplate() && o->name() == name) return o;
    return nullptr;
  }

  World world;
  bool loaded = false;
};

TEST_F(StoryRigSceneTest, LoadsWithoutAMistake) {
  ASSERT_TRUE(loaded);
  // Looks for any console line that names the scene file, and below for any that reports something
  // unknown.
  EXPECT_EQ(world.console().countContaining("StoryRigTest.json"), 0) << "the scene file has mistakes";
  EXPECT_EQ(world.console().countContaining("unknown"), 0);
}

TEST_F(StoryRigSceneTest, TheRigSwitchesBetweenItsThreeModels) {
  ASSERT_TRUE(loaded);
  GameObject* player = world.find("Player");
  ASSERT_NE(player, nullptr);
  auto* change = player->getComponent<story::ChangePlayer>();
  ASSERT_NE(change, nullptr);
  ASSERT_EQ(change->players.size(), 3u);
  EXPECT_EQ(change->GetActivePlayerIndex(), 0);

  change->ActivePlayerWithIndex(2);
  auto* controller = player->getComponent<CharacterController>();
  EXPECT_EQ(controller->center(), Vec3(0, 1.1f, 0));
  EXPECT_FLOAT_EQ(controller->radius(), 0.45f);
  EXPECT_FLOAT_EQ(controller->height(), 2.2f);
  EXPECT_FALSE(world.find("Model0"));
  EXPECT_TRUE(world.find("Model2"));
  EXPECT_EQ(change->GetActivePlayerIndex(), 2);

  change->ActivePlayerWithIndex(3);  // a football turn's model this rig does not have
  EXPECT_TRUE(world.console().contains(story::ChangePlayer::noModelLine(3, 3)));
  EXPECT_EQ(change->GetActivePlayerIndex(), 2);
}

TEST_F(StoryRigSceneTest, TheBagHandIsSetUpOnTheFirstModel) {
  ASSERT_TRUE(loaded);
  GameObject* player = world.find("Player");
  ASSERT_NE(player, nullptr);
  // The script sits on a model below the player, so the search has to include the children.
  auto* ik = player->getComponentInChildren<story::Ikscript>();
  ASSERT_NE(ik, nullptr);
  ik->ikActive = true;
  world.step();
  auto* animator = ik->gameObject().getComponent<Animator>();
  // The scene must have linked the script to the animator of its own model, or the weights read
  // below would belong to another one.
  EXPECT_EQ(ik->animator.get(), animator);
  EXPECT_FLOAT_EQ(animator->getIKPositionWeight(AvatarIKGoal::RightHand), 1);
  EXPECT_EQ(animator->getIKPosition(AvatarIKGoal::RightHand), world.find("BagHandle")->transform().position());
}

TEST_F(StoryRigSceneTest, TheCameraOrbitsThePlayer) {
  ASSERT_TRUE(loaded);
  GameObject* camera = world.find("MainCamera");
  ASSERT_NE(camera, nullptr);
  auto* orbit = camera->getComponent<story::ARPGcameraC>();
  ASSERT_NE(orbit, nullptr);
  EXPECT_EQ(orbit->target.get(), world.find("Player"));
  EXPECT_EQ(Camera::main(world), camera->getComponent<Camera>());
  // The camera circles a point 1.2 above the player's position, and its distance of 4 is measured
  // from there and not from the feet.
  const Vec3 look = world.find("Player")->transform().position() + Vec3{0, 1.2f, 0};
  EXPECT_NEAR(math::distance(camera->transform().position(), look), 4, 1e-3);
}

TEST_F(StoryRigSceneTest, TheDeathBodyShowsTheSelectedCharacter) {
  ASSERT_TRUE(loaded);
  GameObject* body = templateNamed("PlayerBody");
  ASSERT_NE(body, nullptr);
  // Both the choice and the slow motion are set before the copy is made, since it acts on them
  // when it starts.
  world.system<story::SelectedCharacter>().count = 1;
  world.time().setTimeScale(0.4f);
  GameObject& copy = *world.instantiate(*body);
  world.step();
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
  // Searched from the copy's transform, which also finds hidden children, unlike the lookup by
  // name in the world.
  EXPECT_FALSE(copy.transform().find("Body0")->gameObject().activeSelf());
  EXPECT_TRUE(copy.transform().find("Body1")->gameObject().activeSelf());
  EXPECT_FALSE(copy.transform().find("Body2")->gameObject().activeSelf());
}

TEST_F(StoryRigSceneTest, AWebOnThePlayerHidesTheFlightButtonsUntilItEnds) {
  ASSERT_TRUE(loaded);
  auto* status = world.find("Player")->getComponent<story::StatusC>();
  ASSERT_NE(status, nullptr);
  // Without this link the status would have no HUD holder through which to hide the buttons.
  ASSERT_NE(status->ds, nullptr) << "the stat block finds the HUD holder when it starts";
  // The web is given a duration of 1 second, so the run of 1.1 seconds below goes just past its
  // end.
  status->ApplyAbnormalStat(static_cast<int>(common::AbStat::WebbedUp), 1);
  EXPECT_TRUE(status->web);
  // The canvas is hidden and not destroyed: the same lookup finds it again once the web is over.
  EXPECT_EQ(world.find("FlyCanvas"), nullptr);
  world.runSeconds(1.1f);
  EXPECT_FALSE(status->web);
  EXPECT_NE(world.find("FlyCanvas"), nullptr);
}

TEST_F(StoryRigSceneTest, ThePlayersDeathIsSavedAndLeavesItsBodyBelow) {
  ASSERT_TRUE(loaded);
  GameObject* player = world.find("Player");
  // Taken before the damage, as the player object is gone after the step and the body's height is
  // measured against it.
  const Vec3 at = player->transform().position();
  world.system<story::SelectedCharacter>().count = 2;
  // Damage far beyond the player's health, so that one hit is enough.
  player->getComponent<story::StatusC>()->OnDamage(100000, 0);
  world.step();
  EXPECT_EQ(world.find("Player"), nullptr);
  // The save is read back from the preferences, which outlive the player object.
  EXPECT_EQ(world.prefs().getInt("PreviousSave"), 10);
  EXPECT_EQ(world.prefs().getString("TempName"), "Tessa");
  EXPECT_TRUE(world.console().contains("Saved"));
  // A copy made in play carries the template's name with "(Clone)" added.
  GameObject* body = world.find("PlayerBody(Clone)");
  ASSERT_NE(body, nullptr);
  // The body is placed 1.3 below the player's last position.
  EXPECT_NEAR(body->transform().position().y, at.y - 1.3f, 1e-4);
  EXPECT_TRUE(body->transform().find("Body2")->gameObject().activeSelf());
}

}  // namespace
