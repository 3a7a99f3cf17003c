#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "story/player/saves/StoryKeys.h"
#include "story/levels/driver/QuestManager.h"
#include "story/levels/quests/Tutorials.h"

using namespace engine;
using namespace story;

namespace {

class TutorialsTest : public ::testing::Test {
 protected:
  void make(int steps) {
    GameObject& driver = world.createObject("QuestManager");
    tutorials = driver.addComponent<Tutorials>();
    // The driver without its quest table: each set-up it is asked for says so.
    qm = driver.addComponent<QuestManager>();
    qm->setEnabled(false);
    GameObject& panel = world.createObject("TutorialPanel");
    panel.setActive(false);
    tutorials->tutorialPanel = panel.addComponent<Image>();
    for (int i = 0; i < steps; ++i) {
      GameObject& step = world.createObject("Step" + std::to_string(i));
      step.transform().setParent(&panel.transform());
      step.setActive(false);
    }
    joystick = &world.createObject("Joysticks");
    joystick->setActive(false);
    tutorials->joystick = joystick;
  }
  bool panelShown() const { return tutorials->tutorialPanel->gameObject().activeSelf(); }
  std::vector<bool> stepsShown() const {
    std::vector<bool> out;
    for (Transform* t : tutorials->tutorialPanel->transform().children()) out.push_back(t->gameObject().activeSelf());
    return out;
  }

  // The quests the driver was asked to set up, one per set-up.
  std::vector<int> setUps() {
    const int n = world.console().count("No quest table on \"QuestManager\"");
    for (int i = static_cast<int>(quests.size()); i < n; ++i) quests.push_back(qm->getQuestID());
    return quests;
  }

  World world;
  Tutorials* tutorials = nullptr;
  QuestManager* qm = nullptr;
  std::vector<int> quests;
  GameObject* joystick = nullptr;
};

TEST_F(TutorialsTest, EachCallShowsTheNextStepAndTheCallAfterTheLastStartsTheQuest) {
  make(3);
  keys::kTutorial.set(world.prefs(), 1);
  keys::kQuest.set(world.prefs(), 4);
  const std::vector<std::vector<bool>> shownAfterCall = {{true, false, false}, {false, true, false}, {false, false, true}};
  for (std::size_t call = 0; call < shownAfterCall.size(); ++call) {
    SCOPED_TRACE(call);
    tutorials->tutorialOk();
    EXPECT_EQ(keys::kTutorial.get(world.prefs()), 0) << "cleared on every call";
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(joystick->activeSelf());
    EXPECT_EQ(stepsShown(), shownAfterCall[call]);
    EXPECT_TRUE(setUps().empty());
  }
  tutorials->tutorialOk();
  EXPECT_EQ(setUps(), std::vector<int>{4});
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(joystick->activeSelf());
  EXPECT_EQ(tutorials->progress, 3) << "stays past the last step";

  tutorials->tutorialOk();  // the panel's button again: the quest is set up again
  EXPECT_EQ(setUps(), (std::vector<int>{4, 4}));
}

TEST_F(TutorialsTest, APanelWithoutStepsOrWithoutAPanelStartsTheQuestAtOnce) {
  make(0);
  tutorials->tutorialOk();
  EXPECT_EQ(setUps(), std::vector<int>{0}) << "\"Quest\" reads as 0 when never written";
  EXPECT_FALSE(panelShown());

  tutorials->tutorialPanel = nullptr;
  tutorials->joystick = nullptr;
  tutorials->tutorialOk();
  EXPECT_EQ(setUps(), (std::vector<int>{0, 0}));
}

TEST_F(TutorialsTest, LeavingHalfWayLeavesTheTutorialOff) {
  make(3);
  keys::kTutorial.set(world.prefs(), 1);
  tutorials->tutorialOk();
  EXPECT_EQ(keys::kTutorial.get(world.prefs()), 0);
  EXPECT_TRUE(setUps().empty());
}

TEST(TutorialsWithoutDriver, TheLastStepSaysSoAndHidesThePanel) {
  World world;
  auto* tutorials = world.createObject("Tutorial").addComponent<Tutorials>();
  tutorials->tutorialOk();
  EXPECT_EQ(world.console().count("No level driver in the scene; the tutorial ends without a quest"), 1);
}

TEST_F(TutorialsTest, ANegativeStepFromTheSceneIsSkippedUntilTheStepsBegin) {
  make(2);
  // The first call takes progress from -1 to 0 without showing a child; the second then shows
  // Step0.
  tutorials->progress = -1;
  tutorials->tutorialOk();
  EXPECT_TRUE(world.console().contains("Tutorial step -1 does not exist (skipped)"));
  EXPECT_EQ(stepsShown(), (std::vector<bool>{false, false}));
  tutorials->tutorialOk();
  EXPECT_EQ(stepsShown(), (std::vector<bool>{true, false}));
}

}  // namespace
