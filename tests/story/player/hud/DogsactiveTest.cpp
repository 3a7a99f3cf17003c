// The HUD holder: the hide 0.5 s after disableComponents that nothing cancels, held while
// the game is paused, and the player's run stopped through its state-machine animation.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "story/player/hud/dogsactive.h"
#include "tests/story/player/StoryKit.h"

using namespace engine;
using namespace story;

namespace {

// Wires four HUD pieces and a player into the dogsactive holder and watches which pieces are
// active as simulated time passes. disableComponents only starts a delay; the hide and the stop of
// the run animation come at its end. The enable methods act at once and leave a running delay
// alone. Tests step the world once before calling them, because start-up also sets the time scale.
class DogsactiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hud = world.createObject("QuestManager").addComponent<dogsactive>();
    joysticks = &piece("Joysticks", hud->joysticks);
    canvaHud = &piece("Canvas_HUD", hud->canva_hud);
    dialog = &piece("Canvas_Dialogbox", hud->canva_Dialogbox);
    fly = &piece("FlyCanvas", hud->flyCanva);
    player = &world.createObject("Player");
    hud->germanshepherds = Ref<GameObject>(*player);
  }
  // Takes the holder's field by reference, so one call both fills that field and gives the fixture
  // its pointer.
  GameObject& piece(const char* name, Ref<GameObject>& field) {
    GameObject& o = world.createObject(name);
    field = Ref<GameObject>(o);
    return o;
  }
  // Not the opposite of allShown: with only some pieces active, both are false.
  bool allHidden() const {
    return !joysticks->activeSelf() && !canvaHud->activeSelf() && !dialog->activeSelf() && !fly->activeSelf();
  }
  bool allShown() const {
    return joysticks->activeSelf() && canvaHud->activeSelf() && dialog->activeSelf() && fly->activeSelf();
  }
  World world;
  dogsactive* hud = nullptr;
  GameObject *joysticks = nullptr, *canvaHud = nullptr, *dialog = nullptr, *fly = nullptr, *player = nullptr;
};

TEST_F(DogsactiveTest, StartRunsTheGameAndTheGettersGiveItsPieces) {
  // Set to 0 first, so the 1 read after the step can only come from start-up.
  world.time().setTimeScale(0);
  world.step();
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_EQ(hud->getActivePlayer(), player);
  EXPECT_EQ(hud->getActiveJoystick(), joysticks);
  EXPECT_EQ(hud->getActiveCamera(), nullptr);
}

TEST_F(DogsactiveTest, TheHideComesHalfASecondLaterAndCannotBeCancelled) {
  world.step();
  hud->disableComponents();
  world.runSeconds(0.2f);
  EXPECT_TRUE(allShown());
  hud->EnableDialogBoxAndButton();
  hud->enableComponents();
  // 0.45 s after the request, still short of the 0.5; the next 0.1 takes it to 0.55.
  world.runSeconds(0.25f);
  EXPECT_TRUE(allShown());
  world.runSeconds(0.1f);
  EXPECT_TRUE(allHidden());  // undone by the hide all the same

  hud->enableComponents();  // the joysticks only
  EXPECT_TRUE(joysticks->activeSelf());
  EXPECT_FALSE(canvaHud->activeSelf() || dialog->activeSelf() || fly->activeSelf());
  hud->EnableDialogBoxAndButton();
  EXPECT_TRUE(allShown());
}

TEST_F(DogsactiveTest, APausedGameHoldsTheHide) {
  world.step();
  hud->disableComponents();
  world.time().setTimeScale(0);
  // Four times the delay passes with the time scale at 0 and none of it counts, so the full half
  // second is still due after resuming.
  world.runSeconds(2);
  EXPECT_TRUE(allShown());
  world.time().setTimeScale(1);
  world.runSeconds(0.55f);
  EXPECT_TRUE(allHidden());
}

TEST_F(DogsactiveTest, TheHideStopsThePlayersRunThroughItsStateMachineAnimation) {
  // The animator is on an object unrelated to the player, so the holder can reach it only through
  // the state machine's reference.
  Animator& animator = storytest::addAnimator(world.createObject("Model"), {"run"});
  animator.setBool("run", true);
  auto* machine = player->addComponent<storytest::StateMachineProbe>();
  machine->animator = Ref<Animator>(animator);
  world.step();
  hud->disableComponents();
  world.runSeconds(0.55f);
  EXPECT_FALSE(animator.getBool("run"));
}

TEST_F(DogsactiveTest, APlayerWithoutStateMachineAnimationKeepsItsParameters) {
  // This animator is on the player itself but no state machine names it, so the hide must leave
  // "run" set.
  Animator& own = storytest::addAnimator(*player, {});
  own.setBool("run", true);
  hud->cams.reset();
  world.step();
  hud->disableComponents();
  world.runSeconds(0.55f);
  EXPECT_TRUE(allHidden());
  EXPECT_TRUE(own.getBool("run"));

  hud->germanshepherds.reset();  // no player at all
  // Shows everything again first; otherwise the final allHidden would pass on the earlier hide.
  hud->EnableDialogBoxAndButton();
  hud->enableComponents();
  hud->disableComponents();
  world.runSeconds(0.55f);
  EXPECT_TRUE(allHidden());
}

}  // namespace
