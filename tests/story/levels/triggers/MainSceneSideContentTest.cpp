// The content of "MainScene" that no quest's way reaches. The two zones beside quest 9's
// ground, the exercise mat and the shopping stall, are played as a phone player would, by
// walking in and pressing the screens' buttons with the pointer; the cutscene routines that
// only scene events start are called by name. Every object the actions use is there.
#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "tests/story/levels/LevelWorldKit.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/types/EngineTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasEvents.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"
#include "story/levels/LevelTypes.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/levels/cutscenes/Fadeinout.h"
#include "story/player/PlayerTypes.h"
#include "story/player/saves/StoryKeys.h"

using namespace engine;

namespace {

// Loads the full scene at quest 9 and drives its side activities through real input, physics and
// time, then reads the outcome from object visibility, animator flags and console lines. The
// fixture sets the quest, loads the scene and waits out the intro before a test body runs. A test
// then enters a zone or sends a routine's name, lets the world run for a measured time and
// compares what is shown. Wins and unset objects are counted from the console, so those checks
// depend on the wording of the logged lines.
constexpr int kQuest = 9;

class MainSceneSideContentTest : public ::testing::Test {
 protected:
  MainSceneSideContentTest() {
    levelworldtest::setUpLevelWorld(world);
    story::keys::kQuest.set(world.prefs(), kQuest);
  }
  void SetUp() override {
    ASSERT_NE(world.system<SceneManager>().loadSceneNow("MainScene", false), 0);
    world.step();
    world.runSeconds(5.2f);  // the quest's intro
    actions = story::UsefulFunctions::Instance(world);
    ASSERT_NE(actions, nullptr);
    player = world.find("Player");
    ASSERT_NE(player, nullptr);
  }
  void walkInto(const char* zone) {
    GameObject* z = world.find(zone);
    ASSERT_NE(z, nullptr);
    player->transform().setPosition(z->transform().position());
    world.runSeconds(0.2f);
  }
  void tap(const char* name) { levelworldtest::tap(world, name); }
  bool shown(const Ref<GameObject>& o) const { return o && o->activeInHierarchy(); }
  // The exercise flag on every person of the group.
  int peopleWith(const char* flag) const {
    int n = 0;
    for (const Ref<GameObject>& person : actions->excercisePerson)
      if (person && person->getComponent<Animator>()->getBool(flag)) ++n;
    return n;
  }
  int successes() { return world.console().countContaining("success reported"); }
  // The lines of the actions and the trigger handler about an object the scene lacks.
  int misses() {
    return world.console().countContaining("is not set in the scene") + world.console().countContaining("No exercise");
  }

  World world;
  story::UsefulFunctions* actions = nullptr;
  GameObject* player = nullptr;
};

TEST_F(MainSceneSideContentTest, TheExerciseScreenRunsItsThreeMovesAndTheThirdWins) {
  walkInto("ExerciseMat");
  EXPECT_FALSE(player->activeSelf());
  EXPECT_FALSE(shown(actions->canvas_hud));
  EXPECT_TRUE(shown(actions->tesselyExcercise));
  EXPECT_TRUE(shown(actions->excerciseCanvas));
  ASSERT_TRUE(shown(actions->excercise_Cam));
  EXPECT_EQ(Camera::view(world), actions->excercise_Cam->getComponent<Camera>()) << "the group is in view";
  // Guards the index 0 below and makes a count of 3 mean the whole group.
  ASSERT_EQ(actions->excercisePerson.size(), 3u);

  const struct {
    const char* button;
    const char* flag;
    const char* state;
    float seconds;
  } moves[] = {{"Exercise1", "one", "StretchUp", 6}, {"Exercise2", "two", "KneeLift", 3},
               {"Exercise3", "three", "ArmCircles", 3}};
  for (const auto& move : moves) {
    SCOPED_TRACE(move.button);
    // Checked before each move, so the first two are shown to finish without reporting a win.
    EXPECT_EQ(successes(), 0);
    tap(move.button);
    EXPECT_FALSE(world.find(move.button)->getComponent<Button>()->interactable) << "each move is pressed once";
    world.runSeconds(0.5f);  // past the fade into the move
    EXPECT_EQ(peopleWith(move.flag), 3);
    EXPECT_TRUE(actions->excercisePerson[0]->getComponent<Animator>()->isInState(move.state));
    // Together with the 0.5 s above this runs 0.1 s past the move: 0.5 + (6 - 0.4) = 6.1 s for the
    // first, 3.1 s for the others.
    world.runSeconds(move.seconds - 0.4f);  // and a little past its end
    EXPECT_EQ(peopleWith(move.flag), 0);
  }
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(player->activeSelf());
  EXPECT_TRUE(shown(actions->canvas_hud));
  EXPECT_FALSE(shown(actions->excerciseCanvas));
  EXPECT_FALSE(shown(actions->tesselyExcercise));
  EXPECT_FALSE(shown(actions->excercise_Cam));
  EXPECT_EQ(misses(), 0);
}

TEST_F(MainSceneSideContentTest, TheWayOutOfTheExerciseGivesThePlayerBackWithoutAWin) {
  walkInto("ExerciseMat");
  tap("Exercise1");
  tap("ExerciseBack");
  EXPECT_TRUE(player->activeSelf());
  EXPECT_TRUE(shown(actions->canvas_hud));
  EXPECT_FALSE(shown(actions->excerciseCanvas));
  EXPECT_FALSE(shown(actions->tesselyExcercise));
  EXPECT_FALSE(shown(actions->excercise_Cam));
  EXPECT_EQ(world.find("ExerciseMat"), nullptr) << "the mat works once";
  // Longer than the 6 s of the first move, so its routine has ended although the screen closed
  // right after the start.
  world.runSeconds(6.5f);
  EXPECT_EQ(peopleWith("one"), 0) << "the started move still runs out";
  EXPECT_EQ(successes(), 0);
  EXPECT_EQ(misses(), 0);
}

TEST_F(MainSceneSideContentTest, TheShoppingListIsTickedOffAndDoneWins) {
  walkInto("ShoppingStall");
  EXPECT_TRUE(shown(actions->shoppingCanvas));
  EXPECT_FALSE(shown(actions->canvas_hud));
  for (const char* item : {"Milk", "Bread", "Apples"}) {
    SCOPED_TRACE(item);
    tap(item);
    EXPECT_FALSE(world.find(item)->getComponent<Button>()->interactable);
  }
  // Ticking all three items does not win by itself; the win comes with the press on the done
  // button.
  EXPECT_EQ(successes(), 0);
  tap("ShoppingDone");
  EXPECT_EQ(successes(), 1);
  EXPECT_FALSE(shown(actions->shoppingCanvas));
  EXPECT_TRUE(shown(actions->canvas_hud));
  EXPECT_EQ(misses(), 0);
}

TEST_F(MainSceneSideContentTest, TheCutsceneRoutinesShowTheirSets) {
  const struct {
    const char* routine;
    // A pointer to member lets one loop read a different field of the actions for each routine.
    Ref<GameObject> story::UsefulFunctions::*set;
    bool shownAfter;
  } cutscenes[] = {{"lvl1_ShopCutscene", &story::UsefulFunctions::shopCutscene, false},
                   {"lvl2_carCutscene", &story::UsefulFunctions::carCutscene_parent, false},
                   {"secondLvlCutscene_Coroutine", &story::UsefulFunctions::walkingWomen, true}};
  for (const auto& cutscene : cutscenes) {
    SCOPED_TRACE(cutscene.routine);
    const Ref<GameObject>& set = actions->*cutscene.set;
    // Without this an unset field would pass the hidden check below, since shown() is false for it
    // too.
    ASSERT_TRUE(set);
    EXPECT_FALSE(shown(set)) << "hidden until its cutscene";
    actions->gameObject().sendMessage(cutscene.routine);
    // No step lies between the message and this check, so the routine must show its set within the
    // call itself.
    EXPECT_TRUE(shown(set));
    world.runSeconds(7.1f);
    EXPECT_EQ(shown(set), cutscene.shownAfter);
  }
  // Protects the index 0 in the next check.
  ASSERT_FALSE(actions->second_LvlConvo.convoText.empty());
  EXPECT_TRUE(world.console().contains("conversation: " + actions->second_LvlConvo.convoText[0]))
      << "the woman's walk ends in her dialogue";
  actions->gameObject().sendMessage("Off_Run_Animator");
  EXPECT_FALSE(actions->walkingWomen->getComponent<Animator>()->getBool("run"));
}

// The cuts of the cat scenes fade the player's white screen in over everything and out again.
TEST_F(MainSceneSideContentTest, ThePlayersFadeHasItsWhiteScreen) {
  auto* fade = player->getComponent<story::Fadeinout>();
  ASSERT_TRUE(fade && fade->WhiteScreen);
  // Holds the object itself, because the screen is inactive before and after the fade and is still
  // read then.
  const GameObject& white = fade->WhiteScreen->gameObject();
  EXPECT_FALSE(white.activeInHierarchy());
  EXPECT_FALSE(fade->WhiteScreen->raycastTarget) << "it never swallows a press";
  player->sendMessage("Enter");
  world.runSeconds(0.95f);
  EXPECT_TRUE(white.activeInHierarchy());
  EXPECT_GT(fade->WhiteScreen->shownAlpha(), 0.8f) << "nearly white";
  // 0.95 + 1.2 = 2.15 s after the message the fade in and out is over and the screen is hidden
  // again.
  world.runSeconds(1.2f);
  EXPECT_FALSE(white.activeInHierarchy());
}

}  // namespace
