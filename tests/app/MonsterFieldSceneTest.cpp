// The monster field: the bat lands by the player, bites and screeches; a felled slime's
// body respawns a slime at a spawn point; the guard keeps to its waypoints in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"
#include "rpg/fighters/ai/FlyingEnemy.h"
#include "rpg/fighters/ai/PatrollingNPCWaypoint.h"
#include "rpg/fighters/stats/Status.h"

using namespace engine;

namespace {

// Counts by the whole name, so "Slime" leaves out "SlimeBody", and a spawned copy must be asked
// for with its "(Clone)" ending. Each object adds 0 or 1; inactive ones and ones already being
// destroyed add 0.
int live(World& world, const std::string& name) {
  int n = 0;
  for (GameObject* o : world.allObjects()) n += o->name() == name && o->activeInHierarchy() && !o->destroying();
  return n;
}

TEST(MonsterFieldSceneTest, BatLandsAndFightsSlimeRespawnsGuardWalksItsRound) {
  World world;
  game::setUpWorld(world, game::GameMode::Rpg);
  auto& scenes = world.system<SceneManager>();
  scenes.setFolder(GAME_SCENES_DIR);
  ASSERT_NE(scenes.loadSceneNow("MonsterField", false), 0);
  GameObject* bat = world.find("Bat");
  GameObject* guard = world.find("Guard");
  GameObject* player = world.find("Player");
  ASSERT_TRUE(bat && guard && player);
  auto* flight = bat->getComponent<rpg::FlyingEnemy>();
  auto* walk = guard->getComponent<rpg::PatrollingNPCWaypoint>();
  const Ref<GameObject> felled(world.find("Slime"));
  std::vector<Ref<GameObject>> firstSlimes;  // handles: a freed slime's address may be reused
  for (GameObject* o : world.allObjects())
    if (o->name() == "Slime" && o->activeInHierarchy()) firstSlimes.emplace_back(*o);
  ASSERT_EQ(firstSlimes.size(), 3u);

  bool descended = false, screeched = false;
  double slimeDown = -1, respawned = -1;
  std::vector<std::string> round;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    world.step();
    descended |= flight->flying == rpg::FlyingEnemy::kDescending;
    screeched |= live(world, "Screech(Clone)") > 0;
    if (slimeDown < 0 && !felled) slimeDown = world.time().time();
    if (slimeDown >= 0 && respawned < 0 && live(world, "Slime") == 3) {
      respawned = world.time().time();
      int fresh = 0;
      for (GameObject* s : world.allObjects()) {
        const bool first = std::ranges::count(firstSlimes, Ref<GameObject>(*s)) > 0;
        if (s->name() != "Slime" || !s->activeInHierarchy() || first) continue;
        ++fresh;
        const Vec3 at = s->transform().position();
        EXPECT_TRUE((at.x >= 30 && at.x <= 40) || (at.x >= -40 && at.x <= -30)) << "near a spawn point, at x " << at.x;
        EXPECT_TRUE(at.z >= 20 && at.z <= 30) << "at z " << at.z;
      }
      EXPECT_EQ(fresh, 1);
    }
    if (GameObject* post = walk->headToPoint.get(); post && (round.empty() || round.back() != post->name()))
      round.push_back(post->name());
  }

  EXPECT_EQ(world.console().countContaining("MonsterField.json"), 0) << "the scene file has mistakes";
  EXPECT_TRUE(descended);
  EXPECT_TRUE(flight->onGround) << "landed by the player";
  EXPECT_TRUE(screeched);
  EXPECT_LT(player->getComponent<rpg::Status>()->health, 500);
  ASSERT_GE(slimeDown, 0) << "the slash fells a slime";
  ASSERT_GE(respawned, 0);
  EXPECT_NEAR(respawned - slimeDown, 3, 0.1) << "the respawner's delay";
  EXPECT_EQ(live(world, "SlimeBody"), 0) << "the respawner is gone";
  const std::vector<std::string> expected{"PostA", "PostB", "PostC"};
  ASSERT_GE(round.size(), 3u);
  for (std::size_t i = 0; i < round.size(); ++i) EXPECT_EQ(round[i], expected[i % 3]) << "visit " << i;
}

}  // namespace
