// The cat quests' handler: each tag and its timeline against the level actions it calls
// (the HUD, the arrows, the success), the arrow moving on and the zone removed, "Path" only
// hidden, and nothing on an object not named "Player".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "story/levels/triggers/PlayercollideObjects.h"
#include "story/levels/actions/UsefulFunctions.h"

using namespace engine;
using story::PlayercollideObjects;

namespace {

class CatTriggersTest : public ::testing::Test {
 protected:
  CatTriggersTest() {
    actions = world.createObject("Driver").addComponent<story::UsefulFunctions>();
    for (int i = 0; i < 3; ++i) actions->currentTargets.push_back(Ref<GameObject>(world.createObject("Target")));
    actions->canvas_hud = Ref<GameObject>(world.createObject("Hud"));
    GameObject& p = world.createObject("Player");
    anim = p.addComponent<Animator>();
    cat = p.addComponent<PlayercollideObjects>();
    cat->PlayerAnim = Ref<Animator>(anim);
    auto ref = [&](const char* name, bool active) {
      GameObject& o = world.createObject(name);
      o.setActive(active);
      return Ref<GameObject>(o);
    };
    cat->NotifyPanel = ref("Notify", false);
    cat->NotifyText = Ref<Text>(world.createObject("NotifyText").addComponent<Text>());
    cat->Arrow = ref("Arrow", true);
    cat->Cutcam1lvl11 = ref("Cam1", false);
    cat->Cutcam2lvl11 = ref("Cam2", false);
    cat->CatTreeModel = ref("CatTree", true);
    cat->CatGroundModel = ref("CatGround", false);
    cat->PlayPosition = ref("PlayPos", true);
    cat->PlayPosition->transform().setPosition({9, 0, 9});
    cat->Bowl1 = ref("Bowl1", true);
    cat->Bowl2 = ref("Bowl2", false);
    cat->BowlinHand = ref("BowlInHand", false);
    cat->Cutcam1lvl12 = ref("Cam12", false);
    cat->Cat = ref("Cat", true);
    catAnim = cat->Cat->addComponent<Animator>();
    cat->CatAnim = Ref<Animator>(catAnim);
    cat->PickAnimation = "Pick";
    cat->DropAnimation = "Drop";
    world.step();
  }
  Collider& zone(const char* tag) {
    GameObject& z = world.createObject(tag);
    z.setTag(tag);
    GameObject& pose = world.createObject("Pose");
    pose.transform().setParent(&z.transform(), false);
    pose.transform().setPosition({4, 0, 5});
    return *z.addComponent<BoxCollider>();
  }
  Vec3 at() const { return cat->transform().position(); }
  bool hudShown() const { return actions->canvas_hud->activeSelf(); }
  int successes() { return world.console().count("success reported"); }

  World world;
  story::UsefulFunctions* actions = nullptr;
  Animator* anim = nullptr;
  Animator* catAnim = nullptr;
  PlayercollideObjects* cat = nullptr;
};

TEST_F(CatTriggersTest, TheTalkScene) {
  Collider& z = zone("Talk");
  Ref<GameObject> zoneRef(z.gameObject());
  cat->OnTriggerEnter(z);
  EXPECT_FALSE(hudShown());
  EXPECT_EQ(actions->currentTargetIndex, 1);
  EXPECT_TRUE(world.console().contains("arrow target 1: Target"));
  EXPECT_EQ(at(), Vec3(4, 0, 5));
  EXPECT_FALSE(cat->Arrow->activeSelf());
  world.step();
  EXPECT_FALSE(zoneRef) << "the zone went after the first step read its pose";
  const std::vector<std::pair<float, const char*>> lines = {
      {1.1f, "I have lost my cat have you seen it"},
      {3.1f, "yes ,I have seen it in the garden.may be you can find there"},
      {5.1f, "ok thanks"}};
  float t = 0;
  for (auto [when, line] : lines) {
    world.runSeconds(when - t);
    t = when;
    EXPECT_TRUE(cat->NotifyPanel->activeSelf());
    EXPECT_EQ(cat->NotifyText->text, line);
  }
  world.runSeconds(2);  // 7.1
  EXPECT_FALSE(cat->NotifyPanel->activeSelf());
  EXPECT_TRUE(hudShown());
  world.runSeconds(1);  // 8.1
  EXPECT_EQ(cat->NotifyText->text, "Go to the Garden");
  EXPECT_FALSE(cat->Arrow->activeSelf());
  world.runSeconds(2);  // 10.1
  EXPECT_FALSE(cat->NotifyPanel->activeSelf());
  EXPECT_TRUE(cat->Arrow->activeSelf());
}

TEST_F(CatTriggersTest, TheKittenSceneEndsTheQuest) {
  cat->OnTriggerEnter(zone("EndScene"));
  world.runSeconds(2.1f);
  EXPECT_TRUE(cat->Cutcam1lvl11->activeSelf());
  EXPECT_TRUE(anim->getBool("Shake"));
  world.runSeconds(3);  // 5.1
  EXPECT_FALSE(cat->Cutcam1lvl11->activeSelf());
  EXPECT_TRUE(cat->Cutcam2lvl11->activeSelf());
  EXPECT_FALSE(cat->CatTreeModel->activeSelf());
  EXPECT_TRUE(cat->CatGroundModel->activeSelf());
  EXPECT_FALSE(anim->getBool("Shake"));
  EXPECT_TRUE(anim->getBool("Play"));
  EXPECT_EQ(at(), Vec3(9, 0, 9));
  EXPECT_EQ(successes(), 0);
  world.runSeconds(3);  // 8.1
  EXPECT_FALSE(cat->Cutcam2lvl11->activeSelf());
  EXPECT_EQ(successes(), 1);
}

TEST_F(CatTriggersTest, PickingUpAndPuttingDownTheBowl) {
  cat->OnTriggerEnter(zone("Pick"));
  EXPECT_FALSE(hudShown());
  world.runSeconds(2.4f);
  EXPECT_TRUE(cat->Bowl1->activeSelf());
  world.runSeconds(0.2f);
  EXPECT_FALSE(cat->Bowl1->activeSelf());
  EXPECT_TRUE(cat->BowlinHand->activeSelf());
  EXPECT_TRUE(cat->Arrow->activeSelf());
  EXPECT_TRUE(hudShown());

  cat->OnTriggerEnter(zone("Drop"));
  EXPECT_FALSE(hudShown());
  EXPECT_EQ(actions->currentTargetIndex, 2);
  EXPECT_TRUE(world.console().contains("arrow target 2: Target"));
  world.runSeconds(1.1f);
  EXPECT_FALSE(cat->BowlinHand->activeSelf());
  EXPECT_TRUE(cat->Bowl2->activeSelf());
  EXPECT_TRUE(catAnim->getBool("Drink"));
  world.runSeconds(2);  // 3.1
  EXPECT_TRUE(cat->Cutcam1lvl12->activeSelf());
  world.runSeconds(3);  // 6.1
  EXPECT_FALSE(cat->Cutcam1lvl12->activeSelf());
  EXPECT_FALSE(catAnim->getBool("Drink"));
  EXPECT_TRUE(hudShown());
  EXPECT_TRUE(cat->Arrow->activeSelf());
}

TEST_F(CatTriggersTest, PlayingWithTheKittenWinsSevenSecondsLater) {
  const Vec3 before = at();
  cat->OnTriggerEnter(zone("PlayKitten"));
  EXPECT_TRUE(hudShown()) << "hidden and shown again at once";
  EXPECT_EQ(actions->currentTargetIndex, 1);
  EXPECT_EQ(at(), before);
  world.runSeconds(6.9f);
  EXPECT_EQ(successes(), 0);
  world.runSeconds(0.2f);
  EXPECT_EQ(successes(), 1);
}

TEST_F(CatTriggersTest, APathZoneIsOnlyHidden) {
  Collider& path = zone("Path");
  cat->OnTriggerEnter(path);
  world.step();
  EXPECT_FALSE(path.gameObject().activeSelf());
  EXPECT_EQ(actions->currentTargetIndex, 0);
  EXPECT_TRUE(hudShown());
}

TEST_F(CatTriggersTest, NothingHappensOffThePlayer) {
  cat->gameObject().setName("Car");
  for (const char* tag : {"Talk", "EndScene", "Pick", "Drop", "PlayKitten", "Path"}) {
    SCOPED_TRACE(tag);
    Collider& z = zone(tag);
    cat->OnTriggerEnter(z);
    world.step();
    EXPECT_TRUE(z.gameObject().activeSelf());
  }
  EXPECT_EQ(actions->currentTargetIndex, 0);
  EXPECT_TRUE(hudShown());
  EXPECT_EQ(successes(), 0);
}

TEST_F(CatTriggersTest, AZoneEnteredTwiceInAStepRunsOneScene) {
  Collider& z = zone("Pick");
  cat->OnTriggerEnter(z);
  cat->OnTriggerEnter(z);
  EXPECT_EQ(actions->currentTargetIndex, 1);
  EXPECT_EQ(world.console().count("arrow target 1: Target"), 1);
}

TEST(CatTriggersWithoutActions, TheScenesRunAndTheArrowsStayWithALine) {
  World world;
  GameObject& p = world.createObject("Player");
  auto* cat = p.addComponent<PlayercollideObjects>();
  world.step();
  GameObject& z = world.createObject("PlayKitten");
  z.setTag("PlayKitten");
  cat->OnTriggerEnter(*z.addComponent<BoxCollider>());
  world.runSeconds(7.1f);
  EXPECT_EQ(world.console().count("No UsefulFunctions in the scene; the arrows stay"), 1);
  EXPECT_EQ(world.console().count("success reported"), 0);
}

}  // namespace
