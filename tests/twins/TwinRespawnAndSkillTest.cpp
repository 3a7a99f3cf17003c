// The respawner and the monster skill of both games from one set of cases: when and where
// a respawned monster comes, what a respawner without points or template does, and the
// story copy's one difference, its AI casting with its own attack times.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "rpg/fighters/ai/AIset.h"
#include "rpg/fighters/ai/MonsterSkill.h"
#include "rpg/fighters/ai/RespawnMonster.h"
#include "rpg/fighters/carriers/BulletStatus.h"
#include "rpg/fighters/stats/Status.h"
#include "story/player/ai/AIsetC.h"
#include "story/player/ai/MonsterSkillC.h"
#include "story/player/ai/RespawnMonsterC.h"
#include "story/player/carriers/BulletStatusC.h"
#include "story/player/stats/StatusC.h"

using namespace engine;

namespace {

// The last constant marks the one place where the games part; the cast test picks its expected
// values by it, and all the other expectations are shared.
struct RpgTwin {
  using Respawn = rpg::RespawnMonster;
  using Skill = rpg::MonsterSkill;
  using Enemy = rpg::AIset;
  using Stats = rpg::Status;
  using Carrier = rpg::BulletStatus;
  static constexpr bool kCastsWithSkillTimes = true;
};

struct StoryTwin {
  using Respawn = story::RespawnMonsterC;
  using Skill = story::MonsterSkillC;
  using Enemy = story::AIsetC;
  using Stats = story::StatusC;
  using Carrier = story::BulletStatusC;
  static constexpr bool kCastsWithSkillTimes = false;  // ActivateSkill uses attackCast and attackDelay
};

template <class Twin>
class TwinRespawnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.createObject("Ground").addComponent<GroundCollider>();
    monster = Ref<GameObject>(world.createTemplate("Slime"));
  }
  GameObject& point(Vec3 at, float yaw) {
    GameObject& p = world.createObject("Point");
    p.setTag("SpawnPoint");
    p.transform().setPosition(at);
    p.transform().setEulerAngles({0, yaw, 0});
    return p;
  }
  typename Twin::Respawn& respawner() {
    auto* r = world.createObject("Respawner").template addComponent<typename Twin::Respawn>();
    r->enemy = monster;
    return *r;
  }
  // A respawned monster carries the template's plain name, with no "(Clone)", so the template
  // itself has to be left out by identity. Monsters already marked for destruction do not count
  // either.
  std::vector<GameObject*> slimes() const {
    std::vector<GameObject*> out;
    for (GameObject* o : world.allObjects())
      if (o->name() == "Slime" && o != monster.get() && !o->destroying()) out.push_back(o);
    return out;
  }
  World world;
  Ref<GameObject> monster;
};

using Twins = ::testing::Types<RpgTwin, StoryTwin>;
class TwinNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, RpgTwin> ? "rpg" : "story";
  }
};
TYPED_TEST_SUITE(TwinRespawnTest, Twins, TwinNames);

// The delay is 3 s, bracketed by looks at 2.95 s and 3.05 s. Each monster lands up to 10 units
// from the point along x and z, in the positive direction only, so 20 gives 20 to 30 and -5 gives
// -5 to 5; height and yaw are the point's own.
TYPED_TEST(TwinRespawnTest, MonsterComesAfterDelayWithinRandomPointOfThePoint) {
  this->point({20, 1, -5}, 90);
  for (int i = 0; i < 12; ++i) this->respawner();
  this->world.runSeconds(2.95f);
  EXPECT_TRUE(this->slimes().empty());
  this->world.runSeconds(0.1f);
  const auto made = this->slimes();
  ASSERT_EQ(made.size(), 12u) << "one each, named like the template";
  for (GameObject* s : made) {
    const Vec3 at = s->transform().position();
    EXPECT_GE(at.x, 20);
    EXPECT_LE(at.x, 30);
    EXPECT_GE(at.z, -5);
    EXPECT_LE(at.z, 5);
    EXPECT_FLOAT_EQ(at.y, 1);
    EXPECT_NEAR(s->transform().eulerAngles().y, 90, 0.01f);
  }
  EXPECT_EQ(this->world.find("Respawner")->name(), "Respawner") << "still there for a second";
  this->world.runSeconds(1);
  EXPECT_EQ(this->world.find("Respawner"), nullptr);
  EXPECT_EQ(this->slimes().size(), 12u) << "at most one monster each";
}

TYPED_TEST(TwinRespawnTest, ThePointIsChosenAmongAllTaggedPoints) {
  this->point({0, 0, 0}, 0);
  this->point({100, 0, 0}, 0);
  this->point({200, 0, 0}, 0);
  for (int i = 0; i < 30; ++i) this->respawner();
  this->world.runSeconds(3.1f);
  int near[3] = {0, 0, 0};
  // The points lie 100 apart and the random offset is at most 10, so dividing x by 100 and cutting
  // the fraction gives the point's index: 207 becomes 2.
  for (GameObject* s : this->slimes()) ++near[static_cast<int>(s->transform().position().x / 100)];
  // With 30 even draws among three points, a given point is missed about five times in a million
  // runs.
  for (int n : near) EXPECT_GT(n, 0);
}

TYPED_TEST(TwinRespawnTest, WithoutAPointOrATemplateNothingComesAndTheRespawnerGoes) {
  struct Case {
    const char* name;
    bool point, enemy;
    // Seconds until the respawner is gone; the test looks 0.1 s before and 0.1 s after.
    float gone;
  } cases[] = {{"no spawn point", false, true, 4}, {"no template", true, false, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World& w = this->world;
    if (c.point) this->point({0, 0, 0}, 0);
    auto& r = this->respawner();
    if (!c.enemy) r.enemy = {};
    w.runSeconds(c.gone - 0.1f);
    EXPECT_NE(w.find("Respawner"), nullptr);
    w.runSeconds(0.2f);
    EXPECT_EQ(w.find("Respawner"), nullptr);
    EXPECT_TRUE(this->slimes().empty());
    // The cases share one world, so a point left behind would reach a later case that expects
    // none. The step after the loop lets the destroyed points go.
    for (GameObject* p : w.findGameObjectsWithTag("SpawnPoint")) w.destroy(*p);
    w.step();
  }
  EXPECT_TRUE(this->world.console().contains("Respawner: RespawnMonster has no enemy template; nothing respawned"));
}

// An enemy beside its target, with one skill of cast 1 s and recovery 1 s, and AI attack
// times that differ from them; the AI never wakes on its own.
template <class Twin>
class TwinMonsterSkillTest : public TwinRespawnTest<Twin> {};
TYPED_TEST_SUITE(TwinMonsterSkillTest, Twins, TwinNames);

TYPED_TEST(TwinMonsterSkillTest, CastUsesSkillTimesInRpgAndAttackTimesInStory) {
  World& w = this->world;
  GameObject& bolt = w.createTemplate("Bolt");
  bolt.addComponent<typename TypeParam::Carrier>();
  GameObject& player = w.createObject("Player");
  player.setTag("Player");
  player.transform().setPosition({3, 0, 0});
  player.addComponent<CharacterController>()->setCenter({0, 1, 0});
  player.addComponent<typename TypeParam::Stats>();
  GameObject& e = w.createObject("Caster");
  e.addComponent<CharacterController>()->setCenter({0, 1, 0});
  e.addComponent<typename TypeParam::Stats>();
  auto* ai = e.addComponent<typename TypeParam::Enemy>();
  ai->detectRange = 0;
  ai->followTarget = Ref<GameObject>(player);  // the story search finds nothing in a sphere of radius 0
  ai->attackCast = 0.3f;
  ai->attackDelay = 0.2f;
  auto* skill = e.addComponent<typename TypeParam::Skill>();
  skill->skillSet[0].skillPrefab = Ref<GameObject>(bolt);
  skill->skillSet[0].castTime = 1;
  skill->skillSet[0].delayTime = 1;
  auto bolts = [&] {
    int n = 0;
    for (GameObject* o : w.allObjects()) n += o->name() == "Bolt(Clone)";
    return n;
  };
  const float tryAt = 1.5f + 2 + 1.0f / 60;
  w.runSeconds(tryAt + 0.1f);
  ASSERT_TRUE(skill->onSkill);
  EXPECT_TRUE(ai->castSkill);
  w.runSeconds(0.3f);  // 0.4 s into the cast
  EXPECT_EQ(bolts(), TypeParam::kCastsWithSkillTimes ? 0 : 1);
  w.runSeconds(0.2f);  // 0.6 s
  EXPECT_EQ(ai->castSkill, TypeParam::kCastsWithSkillTimes) << "the story AI recovers after attackDelay";
  w.runSeconds(0.5f);  // 1.1 s into the cast
  EXPECT_EQ(bolts(), 1);
  w.runSeconds(0.8f);  // 1.9 s: the picker waits the skill's own times in both games
  EXPECT_TRUE(skill->onSkill);
  w.runSeconds(0.2f);
  EXPECT_FALSE(skill->onSkill);
}

TYPED_TEST(TwinMonsterSkillTest, WithoutAnEnemyAITheTryIsReportedAndNothingIsCast) {
  GameObject& e = this->world.createObject("Totem");
  e.template addComponent<typename TypeParam::Skill>();
  // Just past the first try at about 3.52 s, which is when the missing AI gets reported.
  this->world.runSeconds(3.6f);
  const std::string ai =
      std::is_same_v<TypeParam, RpgTwin> ? "MonsterSkill without AIset" : "MonsterSkillC without AIsetC";
  EXPECT_TRUE(this->world.console().contains("Totem: " + ai + "; the skill is not cast"));
}

}  // namespace
