#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "story/player/keys/StoryKeys.h"
#include "story/levels/quests/Tutorials.h"

using namespace engine;
using namespace story;

namespace {

// Stands in for the level driver on the same object: records the quests it is asked to set up.
class DriverProbe : public Component {
 public:
  static constexpr const char* kTypeName = "DriverProbe";
  static void Describe(TypeBuilder<DriverProbe>& t) { t.op(Tutorials::kSetQuestId, &DriverProbe::setQuestID); }
  void setQuestID(int quest) { quests.push_back(quest); }
  std::vector<int> quests;
};

class TutorialsTest : public ::testing::Test {
 protected:
  void make(int steps) {
    GameObject& driver = world.createObject("QuestManager");
    tutorials = driver.addComponent<Tutorials>();
    probe = driver.addComponent<DriverProbe>();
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

  World world;
  Tutorials* tutorials = nullptr;
  DriverProbe* probe = nullptr;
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
    EXPECT_TRUE(probe->quests.empty());
  }
  tutorials->tutorialOk();
  EXPECT_EQ(probe->quests, std::vector<int>{4});
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(joystick->activeSelf());
  EXPECT_EQ(tutorials->progress, 3) << "stays past the last step";

  tutorials->tutorialOk();  // the panel's button again: the quest is set up again
  EXPECT_EQ(probe->quests, (std::vector<int>{4, 4}));
}

TEST_F(TutorialsTest, APanelWithoutStepsOrWithoutAPanelStartsTheQuestAtOnce) {
  make(0);
  tutorials->tutorialOk();
  EXPECT_EQ(probe->quests, std::vector<int>{0}) << "\"Quest\" reads as 0 when never written";
  EXPECT_FALSE(panelShown());

  tutorials->tutorialPanel = nullptr;
  tutorials->joystick = nullptr;
  tutorials->tutorialOk();
  EXPECT_EQ(probe->quests, (std::vector<int>{0, 0}));
}

TEST_F(TutorialsTest, LeavingHalfWayLeavesTheTutorialOff) {
  make(3);
  keys::kTutorial.set(world.prefs(), 1);
  tutorials->tutorialOk();
  EXPECT_EQ(keys::kTutorial.get(world.prefs()), 0);
  EXPECT_TRUE(probe->quests.empty());
}

TEST_F(TutorialsTest, ANegativeStepFromTheSceneIsSkippedUntilTheStepsBegin) {
  make(2);
  tutorials->progress = -1;
  tutorials->tutorialOk();
  EXPECT_TRUE(world.console().contains("Tutorial step -1 does not exist (skipped)"));
  EXPECT_EQ(stepsShown(), (std::vector<bool>{false, false}));
  tutorials->tutorialOk();
  EXPECT_EQ(stepsShown(), (std::vector<bool>{true, false}));
}

}  // namespace
