// The story game's spawner, teleporter and keep-across-scenes marker: the shared rules with
// the story stat block and camera, and the story differences (the teleporter's spawn point,
// every enemy's AI pointed at a player the spawner makes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/combat/AttackCore.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scenes/SceneManager.h"
#include "story/player/camera/ARPGcameraC.h"
#include "story/player/stats/StatusC.h"
#include "story/player/world/DontDestroyOnloadC.h"
#include "story/player/world/FollowTargetUser.h"
#include "story/player/world/SpawnPlayerC.h"
#include "story/player/world/TeleporterC.h"

using namespace engine;

namespace {

// An enemy AI that records the target it is handed.
class ChaserProbe : public Component, public story::FollowTargetUser {
 public:
  static constexpr const char* kTypeName = "ChaserProbe";
  // Keeps the target and does nothing else; a reference still empty at the end means the spawner
  // never called this AI.
  void setFollowTarget(GameObject& target) override { followTarget = Ref<GameObject>(target); }
  Ref<GameObject> followTarget;
};

// The camera holder of a player's attack controller.
class AttackProbe : public common::AttackCore {
 public:
  static constexpr const char* kTypeName = "AttackProbe";

 protected:
  // The tests need only Maincam from this controller, so the carrier set-up is left empty.
  void setUpCarrier(GameObject&) override {}
};

// A scene with a spawner whose template is a story player.
struct SpawnScene {
  // hero is declared further down but is already built here, since members are made before the
  // constructor's body runs.
  SpawnScene() { hero.addComponent<story::StatusC>(); }
  GameObject& enemy(const std::string& name, bool withAi) {
    GameObject& e = world.createObject(name);
    e.setTag("Enemy");
    if (withAi) e.addComponent<ChaserProbe>();
    return e;
  }
  GameObject& camera(const std::string& name) {
    GameObject& c = world.createObject(name);
    c.setTag("MainCamera");
    return c;
  }
  // The position and the quarter turn are what a made player must take over; neither is a default,
  // so a copy left at the origin would show.
  story::SpawnPlayerC& spawner() {
    GameObject& s = world.createObject("Spawner");
    s.transform().setPosition({4, 0, -2});
    s.transform().setEulerAngles({0, 90, 0});
    auto* sp = s.addComponent<story::SpawnPlayerC>();
    sp->player = Ref<GameObject>(hero);
    return *sp;
  }
  // Null as long as no player has been made from the template, because only a copy bears
  // "(Clone)".
  GameObject* made() { return world.find("Hero(Clone)"); }

  World world;
  // Must stay below world, which creates it.
  GameObject& hero = world.createTemplate("Hero");
};

class SpawnPlayerCTest : public ::testing::Test, protected SpawnScene {};

TEST_F(SpawnPlayerCTest, AMadePlayerIsTheTargetOfEveryEnemyAi) {
  hero.setTag("Player");
  std::vector<ChaserProbe*> ais;
  for (const char* name : {"Gangster", "Gangster_Female", "Gangster2"})
    ais.push_back(enemy(name, true).getComponent<ChaserProbe>());
  // An enemy without an AI has nothing to point at the player; the spawner must pass over it and
  // leave it in place.
  GameObject& plain = enemy("Barrel", false);
  // The reverse case: it has an AI but not the tag, so it must not be given a target.
  GameObject& civil = world.createObject("MaleCiv");
  auto* civilAi = civil.addComponent<ChaserProbe>();  // not an "Enemy"
  auto* orbit = camera("MainCamera").addComponent<story::ARPGcameraC>();
  // Unlocked first, so that the lock found after the step is a result of making the player.
  world.input().setCursorLock(CursorLock::None);
  story::SpawnPlayerC& sp = spawner();
  world.step();

  ASSERT_NE(made(), nullptr);
  EXPECT_EQ(made()->transform().position(), Vec3(4, 0, -2));
  EXPECT_NEAR(made()->transform().eulerAngles().y, 90, 0.01f);
  EXPECT_EQ(orbit->target, Ref<GameObject>(*made()));
  EXPECT_EQ(sp.mainCam, Ref<GameObject>(orbit->gameObject()));
  EXPECT_EQ(world.input().cursorLock(), CursorLock::Locked);
  for (ChaserProbe* ai : ais) EXPECT_EQ(ai->followTarget, Ref<GameObject>(*made()));
  EXPECT_FALSE(civilAi->followTarget);
  EXPECT_FALSE(plain.destroying());
}

// Pointing the enemies at the player must not depend on finding a camera to follow it. A camera
// that merely lacks the orbit component is passed over without a checked message, while having no
// camera at all is reported.
TEST_F(SpawnPlayerCTest, EnemiesAreRetargetedAlsoWithoutAnOrbitCamera) {
  struct Case {
    const char* name;
    bool camera;
    const char* line;  // empty: none
  };
  for (const Case& c : {Case{"a camera without the orbit camera", true, ""},
                        Case{"no camera", false, "No MainCamera: no camera follows Hero(Clone)"}}) {
    SCOPED_TRACE(c.name);
    // A scene of its own for each case; in a shared one the player made in the first case would
    // already be there in the second.
    SpawnScene fresh;
    auto* ai = fresh.enemy("Gangster", true).getComponent<ChaserProbe>();
    if (c.camera) fresh.camera("MainCamera");
    fresh.spawner();
    fresh.world.step();
    ASSERT_NE(fresh.made(), nullptr);
    EXPECT_EQ(ai->followTarget, Ref<GameObject>(*fresh.made()));
    EXPECT_EQ(fresh.world.input().cursorLock(), CursorLock::Locked);
    // An empty string means that no line is checked for this case, not that the console must be
    // empty.
    if (*c.line) {
      EXPECT_EQ(fresh.world.console().countContaining(c.line), 1);
    }
  }
}

// A player already in the scene is moved and not made again. It goes to the point its stat block
// names and not to the spawner's own place, and the enemies keep whatever target they had.
TEST_F(SpawnPlayerCTest, AnArrivedPlayerGoesToItsSpawnPointKeepsItsCameraAndLeavesEnemiesAlone) {
  GameObject& p = world.createObject("Player");
  p.setTag("Player");
  p.transform().setPosition({1, 1, 1});
  p.addComponent<story::StatusC>()->spawnPointName = "PlayerSpawn1";
  // This camera also gets the "MainCamera" tag, so the tag alone can't decide which one goes. The
  // player's is spared because the attack controller's Maincam points to it.
  GameObject& own = camera("PlayerCamera");
  p.addComponent<AttackProbe>()->Maincam = Ref<GameObject>(own);
  // Held as a Ref and not a plain reference: the object is removed during the step, and the Ref
  // then reads as empty.
  const Ref<GameObject> sceneCamera(camera("MainCamera"));
  GameObject& point = world.createObject("PlayerSpawn1");
  point.transform().setPosition({10, 0, 5});
  point.transform().setEulerAngles({0, 180, 0});
  auto* ai = enemy("Gangster", true).getComponent<ChaserProbe>();
  spawner();
  world.step();

  EXPECT_EQ(made(), nullptr);
  EXPECT_EQ(p.transform().position(), Vec3(10, 0, 5));
  EXPECT_NEAR(p.transform().eulerAngles().y, 180, 0.01f);
  EXPECT_FALSE(ai->followTarget);
  EXPECT_FALSE(sceneCamera) << "removed";
  EXPECT_TRUE(Ref<GameObject>(own));
}

// Both steps are skipped separately. Without the named point the player keeps its position, and
// without a camera of its own the scene's camera must stay, or nothing would be left to show the
// game.
TEST_F(SpawnPlayerCTest, MissingPartsOfAnArrivedPlayerSkipTheirStepsWithALine) {
  GameObject& p = world.createObject("Player");
  p.setTag("Player");
  p.transform().setPosition({1, 1, 1});
  auto* stats = p.addComponent<story::StatusC>();
  stats->spawnPointName = "Nowhere";
  const Ref<GameObject> sceneCamera(camera("MainCamera"));
  spawner();
  world.step();
  EXPECT_EQ(p.transform().position(), Vec3(1, 1, 1));
  EXPECT_EQ(world.console().countContaining("No spawn point \"Nowhere\": Player stays where it arrived"), 1);
  EXPECT_TRUE(sceneCamera) << "no camera of its own: the scene's stays";
  EXPECT_EQ(world.console().countContaining("Player has no camera of its own: the scene's cameras stay"), 1);
}

// No player arrived and there is none to copy, so the spawner logs a line and leaves the world
// without one.
TEST(SpawnPlayerCAlone, WithoutATemplateNothingIsMade) {
  World world;
  world.createObject("Spawner").addComponent<story::SpawnPlayerC>();
  world.step();
  EXPECT_EQ(world.findWithTag("Player"), nullptr);
  EXPECT_EQ(world.console().countContaining("Spawner has no player template: no player is made"), 1);
}

class TeleporterCTest : public ::testing::Test {
 protected:
  TeleporterCTest() {
    auto& scenes = world.system<SceneManager>();
    // Empty scenes given as text let a teleport complete a real load without any scene file.
    for (const char* name : {"Level1", "Level2"}) scenes.addSceneText(name, R"({ "objects": [] })");
  }
  // The object is named "Player" whatever its tag, so a refused "Enemy" visitor shows that the tag
  // decides and not the name.
  GameObject& visitor(const std::string& tag, bool withStats) {
    GameObject& p = world.createObject("Player");
    p.setTag(tag);
    if (withStats) p.addComponent<story::StatusC>();
    p.addComponent<BoxCollider>();
    return p;
  }
  World world;
};

TEST_F(TeleporterCTest, ADefaultTeleporterSendsThePlayerToLevel1AtPlayerSpawn1) {
  auto* tele = world.createObject("Gate").addComponent<story::TeleporterC>();
  EXPECT_EQ(tele->teleportToMap, "Level1");
  EXPECT_EQ(tele->spawnPointName, "PlayerSpawn1") << "not the role-playing PlayerSpawnPoint";
  GameObject& p = visitor("Player", true);
  // Without this the load would remove the visitor, and the stat block read below would be gone.
  world.dontDestroyOnLoad(p);
  // Called directly with the visitor's collider, so no physics contact is needed. The scene is
  // checked after the step that follows.
  tele->OnTriggerEnter(*p.getComponent<BoxCollider>());
  world.step();
  EXPECT_EQ(world.system<SceneManager>().activeSceneName(), "Level1");
  EXPECT_EQ(p.getComponent<story::StatusC>()->spawnPointName, "PlayerSpawn1");
}

TEST_F(TeleporterCTest, OnlyThePlayerIsSentAndOneWithoutAStatBlockStillGoes) {
  auto* tele = world.createObject("Gate").addComponent<story::TeleporterC>();
  tele->teleportToMap = "Level2";
  GameObject& other = visitor("Enemy", true);
  tele->OnTriggerEnter(*other.getComponent<BoxCollider>());
  world.step();
  // No scene has been loaded in this world, so the active name is still empty; the refused
  // visitor's spawn point must be untouched too.
  EXPECT_EQ(world.system<SceneManager>().activeSceneName(), "");
  EXPECT_EQ(other.getComponent<story::StatusC>()->spawnPointName, "");

  // The missing stat block costs only the spawn point, which has nowhere to be written; the load
  // itself still goes ahead.
  GameObject& bare = visitor("Player", false);
  tele->OnTriggerEnter(*bare.getComponent<BoxCollider>());
  world.step();
  EXPECT_EQ(world.system<SceneManager>().activeSceneName(), "Level2");
  EXPECT_EQ(world.console().countContaining("Player has no stat block: it arrives at no spawn point"), 1);
}

TEST(DontDestroyOnloadCTest, ItsObjectAndAMadeCopyOutliveASceneLoad) {
  World world;
  world.system<SceneManager>().addSceneText("Level1", R"({ "objects": [] })");
  GameObject& kept = world.createObject("Player");
  kept.addComponent<story::DontDestroyOnloadC>();
  GameObject& child = world.createObject("Model");
  // The child has no marker of its own and is kept because its parent is.
  child.transform().setParent(&kept.transform(), false);
  GameObject& templ = world.createTemplate("Camera");
  // The marker sits on the template, and the copy made from it must be kept in its own right.
  templ.addComponent<story::DontDestroyOnloadC>();
  GameObject* copy = world.instantiate(templ);
  ASSERT_NE(copy, nullptr);
  world.createObject("Tree");
  world.system<SceneManager>().loadSceneNow("Level1", false);
  // Comparing addresses shows that these are the same objects and not new ones under the old
  // names. "Tree", which has no marker, shows that the load did clear the rest.
  EXPECT_EQ(world.find("Player"), &kept);
  EXPECT_EQ(world.find("Model"), &child);
  EXPECT_EQ(world.find("Camera(Clone)"), copy);
  EXPECT_EQ(world.find("Tree"), nullptr);
}

}  // namespace
