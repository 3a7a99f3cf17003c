// "MainScene" with the quests' content, once per quest: the file loads without a line about
// it, the quest's guidance chain is laid out, its first target is shown and stands on the
// ground, and every target of the way can be walked to from the one before. The level
// actions find every scene object the quest's start and its first zone use, and the car
// stands still on its four wheels at the quest's spawn point. The quests won by talking are
// played along their way until the deciding dialogue ends.
#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "tests/story/levels/LevelWorldKit.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/VehicleBody.h"
#include "platform/scenes/SceneManager.h"
#include "platform/types/EngineTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "story/levels/LevelTypes.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/levels/driver/QuestManager.h"
#include "story/levels/props/arrow.h"
#include "story/player/PlayerTypes.h"
#include "story/player/saves/StoryKeys.h"

using namespace engine;

namespace {

class MainSceneQuestTest : public ::testing::TestWithParam<int> {};

// The console lines of a level action that missed a scene object or a quest's list entry.
std::string actionMisses(World& world) {
  static const char* const kMisses[] = {
      "is not set in the scene", "has no entry in", "No car or car position", "No vehicle camera",
      "No car exit point", "No ChangePlayer", "No hand IK", "No football", "No UsefulFunctions",
  };
  std::string found;
  for (const std::string& line : world.console().lines())
    for (const char* miss : kMisses)
      if (line.find(miss) != std::string::npos) {
        found += line + "\n";
        break;
      }
  return found;
}

TEST_P(MainSceneQuestTest, TheQuestsWayIsThereAndOnTheGround) {
  World world;
  levelworldtest::setUpLevelWorld(world);
  const int quest = GetParam();
  ASSERT_TRUE(levelworldtest::loadLevelWorld(world, quest));
  EXPECT_EQ(world.console().countContaining("MainScene.json"), 0) << "the scene file has mistakes";
  story::UsefulFunctions* actions = story::UsefulFunctions::Instance(world);
  ASSERT_NE(actions, nullptr);
  ASSERT_FALSE(actions->currentTargets.empty());
  GameObject* first = actions->currentTargets[0].get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeInHierarchy()) << "the first target is shown";
  for (std::size_t i = 1; i < actions->currentTargets.size(); ++i)
    EXPECT_FALSE(actions->currentTargets[i]->activeSelf()) << "later targets wait their turn";

  Physics& physics = world.system<Physics>();
  Vec3 from = world.find("Player")->transform().position();
  for (const auto& target : actions->currentTargets) {
    ASSERT_TRUE(target);
    const Vec3 to = target->transform().position();
    SCOPED_TRACE(target->name());
    RaycastHit ground;
    ASSERT_TRUE(physics.raycast(to + Vec3(0, 5, 0), Vec3(0, -1, 0), 10, Physics::kAllLayers, ground,
                                QueryTriggers::Ignore));
    EXPECT_NEAR(ground.point.y, 0, 0.01f) << "it stands on the ground";
    // Nothing solid between one target and the next at waist height.
    EXPECT_FALSE(physics.linecast(from + Vec3(0, 1, 0), to + Vec3(0, 1, 0), Physics::kAllLayers, QueryTriggers::Ignore));
    EXPECT_LT(math::distance(from, to), 40) << "within the quest's own ground";
    from = to;
  }
}

TEST_P(MainSceneQuestTest, TheQuestsStartFindsItsActionObjects) {
  World world;
  levelworldtest::setUpLevelWorld(world);
  const int quest = GetParam();
  ASSERT_TRUE(levelworldtest::loadLevelWorld(world, quest));
  story::UsefulFunctions* actions = story::UsefulFunctions::Instance(world);
  ASSERT_NE(actions, nullptr);
  ASSERT_EQ(actions->vehiclePosition.size(), 12u);
  ASSERT_TRUE(actions->mainVehicle && actions->vehiclePosition[static_cast<std::size_t>(quest)]);
  const Vec3 spawn = actions->vehiclePosition[static_cast<std::size_t>(quest)]->transform().position();
  // Through the quest's intro the car stands on its wheels at the spawn point: it neither
  // drops onto them nor is thrown off them.
  float stray = 0;
  for (int frame = 0; frame < 312; ++frame) {
    world.step();
    stray = std::max(stray, math::distance(actions->mainVehicle->transform().position(), spawn));
  }
  EXPECT_LT(stray, 0.02f);
  EXPECT_EQ(actions->mainVehicle->getComponent<VehicleBody>()->wheelsOnGround(), 4);
  EXPECT_EQ(actions->currentTargetIndex, 0) << "the parked car sets off no zone";
  EXPECT_EQ(world.console().countContaining("MainScene.json"), 0) << "the scene file has mistakes";
  EXPECT_EQ(actionMisses(world), "") << "the quest's start steps miss nothing";

  ASSERT_FALSE(actions->currentTargets.empty());
  GameObject* first = actions->currentTargets[0].get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeInHierarchy()) << "the first target is shown";
  EXPECT_EQ(world.console().count("arrow target 0: " + first->name()), 1);
  auto* arrow = world.findWithTag("arrow")->getComponent<story::arrow>();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->target.get(), first) << "the objective arrow points at it";

  // The player walks into the first zone: its action finds its objects too.
  world.find("Player")->transform().setPosition(first->transform().position());
  world.runSeconds(0.5f);
  EXPECT_EQ(actionMisses(world), "") << "the first zone's action misses nothing";
}

INSTANTIATE_TEST_SUITE_P(EveryQuest, MainSceneQuestTest, ::testing::Range(0, 12));

// A zone of the way, entered by the player on foot or by the car it drives; the dialogue the
// zone starts (if any) and whether the quest is won when that dialogue ends.
struct Visit {
  const char* zone;
  bool byCar = false;
  const char* dialogue = nullptr;
  bool wins = false;
};
struct TalkQuest {
  const char* name;
  int quest;
  std::vector<Visit> way;
};

class MainSceneTalkTest : public ::testing::TestWithParam<TalkQuest> {};

// What the panel showed: each line as it came, and which portraits were up with it.
struct Page {
  std::string line;
  bool first = false;
  bool second = false;
};

TEST_P(MainSceneTalkTest, TheDecidingDialoguePlaysLineByLineAndWinsAtItsEnd) {
  World world;
  levelworldtest::setUpLevelWorld(world);
  ASSERT_TRUE(levelworldtest::loadLevelWorld(world, GetParam().quest));
  world.runSeconds(5.2f);  // the quest's intro
  levelworldtest::defeatTheGang(world);  // the talk decides the quest once its gang is down
  story::UsefulFunctions* actions = story::UsefulFunctions::Instance(world);
  story::QuestManager* driver = story::QuestManager::Instance(world);
  ASSERT_TRUE(actions && driver);
  ASSERT_TRUE(actions->converationPanel && actions->conversText && actions->person1Image && actions->person2Image);
  GameObject& panel = *actions->converationPanel;
  const Text& text = *actions->conversText;
  const GameObject& portrait1 = actions->person1Image->gameObject();
  const GameObject& portrait2 = actions->person2Image->gameObject();
  GameObject* player = world.find("Player");
  ASSERT_NE(player, nullptr);
  int wins = 0;

  for (const Visit& visit : GetParam().way) {
    SCOPED_TRACE(visit.zone);
    GameObject* zone = world.find(visit.zone);
    ASSERT_NE(zone, nullptr) << "the zone is the current target, shown";
    GameObject* mover = visit.byCar ? actions->mainVehicle.get() : player;
    ASSERT_TRUE(mover && mover->activeInHierarchy());
    const std::size_t linesBefore = world.console().lines().size();
    mover->transform().setPosition(zone->transform().position());
    if (!visit.dialogue) {
      world.runSeconds(visit.byCar ? 5 : 0.3f);  // leaving the car takes 4.5 s
      continue;
    }

    const story::UsefulFunctions::Conversations* talk = actions->conversation(visit.dialogue);
    ASSERT_NE(talk, nullptr);
    ASSERT_GE(talk->convoText.size(), 2u);
    ASSERT_LE(talk->convoText.size(), 4u) << "dialogues stay short";
    EXPECT_FALSE(talk->person1Image.empty());
    EXPECT_FALSE(talk->person2Image.empty());
    EXPECT_NE(talk->person1Image, talk->person2Image) << "each speaker has a portrait";
    std::vector<Page> pages;
    float seconds = 0;
    for (; seconds < 15 && (pages.empty() || panel.activeSelf()); seconds += 1.0f / 60) {
      world.step();
      if (!panel.activeSelf() || (!pages.empty() && pages.back().line == text.text)) continue;
      pages.push_back({text.text, portrait1.activeSelf(), portrait2.activeSelf()});
      EXPECT_EQ(actions->person1Image->sprite, talk->person1Image);
      EXPECT_EQ(actions->person2Image->sprite, talk->person2Image);
      EXPECT_EQ(world.console().countContaining("success reported"), wins) << "not won before the end";
    }
    EXPECT_FALSE(panel.activeSelf()) << "the panel hides after the last line";
    EXPECT_NEAR(seconds, 3.0f * static_cast<float>(talk->convoText.size()), 0.5f) << "3 s a line";
    ASSERT_EQ(pages.size(), talk->convoText.size());
    constexpr std::string_view kLogged = "conversation: ";
    std::vector<std::string> logged;
    for (std::size_t i = linesBefore; i < world.console().lines().size(); ++i)
      if (const std::string& line = world.console().lines()[i]; line.starts_with(kLogged))
        logged.push_back(line.substr(kLogged.size()));
    EXPECT_EQ(logged, talk->convoText) << "every line reaches the console, in order";
    for (std::size_t i = 0; i < pages.size(); ++i) {
      SCOPED_TRACE(pages[i].line);
      EXPECT_EQ(pages[i].line, talk->convoText[i]);
      const bool firstSpeaks = !talk->isTwoPerson || i % 2 == 0;
      EXPECT_TRUE(firstSpeaks ? pages[i].first : pages[i].second) << "the speaker's portrait is up";
      if (talk->isTwoPerson) {
        EXPECT_NE(pages[i].first, pages[i].second) << "and only the speaker's";
      }
    }
    world.step();
    if (visit.wins) ++wins;
    EXPECT_EQ(world.console().countContaining("success reported"), wins);
    EXPECT_EQ(driver->startQuest, wins == 0) << "the driver took the success";
    EXPECT_TRUE(actions->canvas_hud->activeSelf()) << "the HUD is back";
  }
  EXPECT_EQ(wins, 1);
}

INSTANTIATE_TEST_SUITE_P(
    WonByTalking, MainSceneTalkTest,
    ::testing::Values(
        TalkQuest{"TheCounterTalkWinsQuest0",
                  0,
                  {{"MallOutside"}, {"MallInside"}, {"MallCounter", false, "shopConversations", true}}},
        TalkQuest{"TheOldManWinsQuest1",
                  1,
                  {{"CarDoor"}, {"CarPark", true}, {"oldGuy_p", false, "talkWithOldMan", true}}},
        TalkQuest{"TessalyWinsQuest3AfterTheReception",
                  3,
                  {{"Reception", false, "receptionConvoWithSon", false},
                   {"MeetTessely", false, "tesselyAndSonConvo", true}}}),
    [](const ::testing::TestParamInfo<TalkQuest>& param) { return std::string(param.param.name); });

}  // namespace
