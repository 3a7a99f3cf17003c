// The fight quests' zones of "MainScene" as a player meets them: every zone starts from the
// player's camera; walking into a boss zone shows the boss through the enemy cutscene and
// then gives the player's camera back; the garden's bear in quest 10 falls to the player's
// punches and leaves its body, apart from the gang and its targets; and quest 5's boarded
// door falls apart under a punch, which wins the quest once its gang is down; the cooking
// gang's leader in quest 9 throws its pan at a player near by; and the robot's blast sets the
// first enemy it hits on fire for two seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/view/Camera.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/levels/cutscenes/EnemyCutSceneZone.h"
#include "story/levels/driver/QuestManager.h"
#include "story/player/ai/MonsterSkillC.h"
#include "story/player/stats/StatusC.h"
#include "story/player/zones/CountChild.h"
#include "story/player/zones/DetectDistance.h"
#include "story/player/zones/DetectPlayer.h"
#include "tests/story/levels/LevelWorldKit.h"

using namespace engine;

namespace {

class MainSceneFightContentTest : public ::testing::Test {
 protected:
  MainSceneFightContentTest() { levelworldtest::setUpLevelWorld(world); }
  // The quest loaded and its intro closed, as the player leaves it (the fly-in of the last
  // two quests is gone 5.5 s in).
  void play(int quest) {
    ASSERT_TRUE(levelworldtest::loadLevelWorld(world, quest));
    EXPECT_EQ(world.console().countContaining("MainScene"), 0) << "the scene files have no mistakes";
    world.runSeconds(5.7f);
    story::QuestManager::Instance(world)->StartOk();
    world.runSeconds(0.2f);
  }
  GameObject& player() { return *world.findWithTag("Player"); }
  bool shown(const char* name) {
    GameObject* o = world.find(name);
    return o && o->activeInHierarchy();
  }
  // The zone trigger of the quest's enemy group.
  GameObject* zoneOf(int quest) {
    GameObject* group = story::QuestManager::Instance(world)->zoneEnemies[static_cast<std::size_t>(quest)].get();
    auto* zone = group ? group->getComponentInChildren<story::DetectPlayer>() : nullptr;
    return zone ? &zone->gameObject() : nullptr;
  }
  std::string view() {
    const Camera* camera = Camera::view(world);
    return camera ? camera->gameObject().name() : "none";
  }
  // The player stands `before` m in front of a spot, facing it along -z as the ways run,
  // and holds the attack button for `seconds`.
  void punchAt(Vec3 spot, float before, float seconds) {
    player().transform().setPositionAndRotation(spot + Vec3{0, 0, before}, math::euler({0, 180, 0}));
    world.input().setButton("attack", true);
    world.runSeconds(seconds);
    world.input().setButton("attack", false);
  }

  World world;
};

class EveryZone : public MainSceneFightContentTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryZone, StartsFromThePlayersCameraWithItsOwnHidden) {
  const int quest = GetParam();
  ASSERT_TRUE(levelworldtest::loadLevelWorld(world, quest));
  world.step();
  GameObject* zone = zoneOf(quest);
  ASSERT_NE(zone, nullptr);
  auto* cameras = zone->getComponent<story::DetectDistance>();
  ASSERT_NE(cameras, nullptr);
  const auto* trigger = zone->getComponent<story::DetectPlayer>();
  EXPECT_EQ(cameras->mainObject.get(), &player());
  EXPECT_EQ(cameras->targetObject.get(), trigger->targetObject.get()) << "the zone's leader";
  EXPECT_EQ(cameras->MainCamera.get(), world.find("MainCamera"));
  ASSERT_EQ(cameras->EnemyCamera.get(), trigger->EnemyCamera.get());
  EXPECT_TRUE(cameras->MainCamera->activeSelf());
  EXPECT_FALSE(cameras->EnemyCamera->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Quests, EveryZone, ::testing::Range(0, 12));

// Walking in, the player sees the boss through the enemy cutscene (above the zone's own
// leader shot) and is back behind its own camera 3 s later; a gang without a boss shows its
// leader through the zone's camera only.
struct Entry {
  int quest;
  const char* leader;
  bool bossShot;
};

class ZoneEntry : public MainSceneFightContentTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(ZoneEntry, ShowsTheLeaderThenGivesThePlayersCameraBack) {
  const Entry e = GetParam();
  ASSERT_NO_FATAL_FAILURE(play(e.quest));
  GameObject* zone = zoneOf(e.quest);
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->getComponent<story::EnemyCutSceneZone>() != nullptr, e.bossShot);
  EXPECT_EQ(view(), "MainCamera");
  GameObject* mainCamera = world.find("MainCamera");
  player().transform().setPosition(zone->transform().position());
  world.runSeconds(1);
  GameObject* leader = zone->getComponent<story::DetectPlayer>()->targetObject.get();
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->name(), e.leader);
  EXPECT_FALSE(mainCamera->activeSelf());
  const Camera* viewing = Camera::view(world);
  ASSERT_NE(viewing, nullptr);
  EXPECT_EQ(viewing->gameObject().name(), e.bossShot ? "EnemyCutSceneCam" : "EnemyCamera");
  const Vec3 toLeader = math::normalized(leader->transform().position() - viewing->transform().position());
  EXPECT_GT(math::dot(viewing->transform().forward(), toLeader), 0.95f) << "it looks at the leader";
  world.runSeconds(2.2f);
  EXPECT_EQ(view(), "MainCamera");
  EXPECT_TRUE(mainCamera->activeSelf());
  EXPECT_FALSE(shown("EnemyCutSceneCam"));
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneEntry,
                         ::testing::Values(Entry{0, "Goon", false}, Entry{2, "Spider", true}, Entry{5, "Hulk", true},
                                           Entry{8, "Wolverine", true}, Entry{11, "SpiderMan", true}));

// Each body a fallen fighter leaves gives the player 20 experience, the boss's as a goon's.
TEST_F(MainSceneFightContentTest, EachFallenFightersBodyGivesThePlayerExperience) {
  ASSERT_NO_FATAL_FAILURE(play(2));
  auto* status = player().getComponent<story::StatusC>();
  ASSERT_NE(status, nullptr);
  const int before = status->exp;
  const std::size_t gang = world.findGameObjectsWithTag("Enemy").size();
  ASSERT_EQ(gang, 3u) << "two goons and the Spider";
  levelworldtest::defeatTheGang(world);
  world.runSeconds(1);
  EXPECT_EQ(status->exp - before, 20 * static_cast<int>(gang));
}

TEST_F(MainSceneFightContentTest, TheGardensBearFallsToPunchesAndLeavesItsBodyApartFromTheGang) {
  ASSERT_NO_FATAL_FAILURE(play(10));
  GameObject* bear = world.find("Bear");
  ASSERT_NE(bear, nullptr);
  ASSERT_TRUE(bear->activeInHierarchy()) << "it shows with quest 10's zone";
  GameObject* zone = zoneOf(10);
  auto* watcher = zone->getComponent<story::CountChild>();
  ASSERT_NE(watcher, nullptr);
  for (const auto& group : watcher->mainLevels)
    EXPECT_NE(&bear->transform().parent()->gameObject(), group.get()) << "the watcher counts the gang alone";

  const Vec3 at = bear->transform().position();
  punchAt(at, 1.6f, 1);
  ASSERT_EQ(world.find("Bear"), bear) << "one volley is not enough";
  punchAt(at, 1.6f, 4);
  EXPECT_EQ(world.find("Bear"), nullptr) << "the bear fell";
  GameObject* body = world.find("BearBody(Clone)");
  ASSERT_NE(body, nullptr);
  EXPECT_LT(math::distance(body->transform().position(), at), 0.01f) << "its body lies where it stood";
  const std::vector<int> before = *story::QuestManager::Instance(world)->getTargetsAmount();
  world.runSeconds(4.1f);
  EXPECT_EQ(world.find("BearBody(Clone)"), nullptr) << "the body goes 4 s later";

  // The quest's targets are the gang's alone: the bear changed no count, the gang still
  // counts out and the quest is won.
  EXPECT_EQ(*story::QuestManager::Instance(world)->getTargetsAmount(), before);
  levelworldtest::defeatTheGang(world);
  for (int amount : *story::QuestManager::Instance(world)->getTargetsAmount()) EXPECT_EQ(amount, 0);
}

TEST_F(MainSceneFightContentTest, TheBoardedDoorBreaksUnderAPunchAndWinsOnceTheGangIsDown) {
  ASSERT_NO_FATAL_FAILURE(play(5));
  story::UsefulFunctions* actions = story::UsefulFunctions::Instance(world);
  ASSERT_EQ(actions->currentTargets.size(), 5u);
  GameObject* door = actions->currentTargets[4].get();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->name(), "RoomDoor");
  actions->currentTargetIndex = 4;
  actions->SetArrowTarget(4);
  world.runSeconds(0.5f);
  std::vector<float> heights;
  for (Transform* board : door->transform().children()) {
    EXPECT_EQ(board->gameObject().getComponent<Rigidbody>(), nullptr) << "it stands until it is hit";
    heights.push_back(board->position().y);
  }
  ASSERT_EQ(heights.size(), 4u);
  // Walking into it wins nothing.
  player().transform().setPosition(door->transform().position());
  world.runSeconds(0.5f);
  EXPECT_EQ(world.console().count("success reported"), 0);

  punchAt(door->transform().position(), 0.3f, 0.6f);
  world.runSeconds(1.5f);
  EXPECT_GE(world.console().count("success reported"), 1);
  for (std::size_t i = 0; i < heights.size(); ++i) {
    Transform* board = door->transform().child(i);
    EXPECT_NE(board->gameObject().getComponent<Rigidbody>(), nullptr);
    if (i > 0) {
      EXPECT_LT(board->position().y, heights[i] - 0.2f) << "board " << i << " fell";
    }
  }
  world.runSeconds(6);
  EXPECT_FALSE(shown("SuccessBox")) << "the gang still stands";
  levelworldtest::defeatTheGang(world);
  world.runSeconds(6.5f);
  EXPECT_TRUE(shown("SuccessBox"));
}

TEST_F(MainSceneFightContentTest, TheCookingGangsLeaderThrowsItsPanAtAPlayerNearBy) {
  ASSERT_NO_FATAL_FAILURE(play(9));
  auto* skill = world.findObjectOfType<story::MonsterSkillC>();
  ASSERT_NE(skill, nullptr) << "the leader carries the skill picker";
  GameObject& thrower = skill->gameObject();
  auto* health = player().getComponent<story::StatusC>();
  auto* throwerHealth = thrower.getComponent<story::StatusC>();
  player().transform().setPosition(thrower.transform().position() + Vec3{0, 0, 3});
  int throws = 0;
  bool before = false;
  for (int frame = 0; frame < 12 * 60; ++frame) {
    world.step();
    const bool flying = world.find("PanThrow(Clone)") != nullptr;
    throws += flying && !before;
    before = flying;
    // The test watches the throws, not the fight's end (the cat bites the gang too).
    health->health = health->maxHealth;
    throwerHealth->health = throwerHealth->maxHealth;
  }
  EXPECT_GE(throws, 2) << "a throw every few seconds while the player stands near";
  EXPECT_EQ(world.console().countContaining("MonsterSkillC"), 0);
}

TEST_F(MainSceneFightContentTest, TheRobotsBlastSetsTheFirstEnemyItHitsOnFireForTwoSeconds) {
  ASSERT_NO_FATAL_FAILURE(play(2));
  std::vector<GameObject*> gang = world.findGameObjectsWithTag("Enemy");
  ASSERT_FALSE(gang.empty());
  GameObject& enemy = *gang.front();
  // Sturdy enough to outlive the blast: the flame goes with the one it burns.
  auto* stats = enemy.getComponent<story::StatusC>();
  stats->maxHealth = stats->health = 1000;
  // The player faces the enemy from 3 m and fires once.
  player().transform().setPositionAndRotation(enemy.transform().position() + Vec3{0, 0, 3}, math::euler({0, 180, 0}));
  world.input().setButton("RobotFire", true);
  world.step();
  world.input().setButton("RobotFire", false);
  GameObject* flame = nullptr;
  for (int frame = 0; frame < 90 && !flame; ++frame) {
    world.step();
    flame = world.find("RobotFlame(Clone)");
  }
  ASSERT_NE(flame, nullptr) << "the blast set something on fire";
  Ref<GameObject> burning(*flame);
  ASSERT_NE(flame->transform().parent(), nullptr);
  EXPECT_EQ(flame->transform().parent()->gameObject().tag(), "Enemy") << "the flame hangs under the enemy it hit";
  world.runSeconds(1);
  EXPECT_TRUE(burning) << "still burning after a second";
  world.runSeconds(1.2f);
  EXPECT_FALSE(burning) << "out after two";
}

}  // namespace
