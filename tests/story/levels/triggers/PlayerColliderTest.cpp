// The player's trigger handler: every tag in table order, on the player and on the car (the
// name test), the rows that read the zone's name, the followers hidden for the car by
// quest, the advance (once per zone, past the end, the zone removed) and the car-exit
// timeline. Fields of the actions that this build does not declare are reported by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/packages/CarCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "story/levels/cutscenes/Fadeinout.h"
#include "story/levels/driver/QuestManager.h"
#include "story/levels/triggers/ByName.h"
#include "story/levels/triggers/PlayerCollider.h"
#include "story/player/keys/StoryKeys.h"
#include "tests/story/levels/triggers/ActionRecorder.h"

using namespace engine;
using story::PlayerCollider;
using Calls = std::vector<std::string>;

namespace {

class PlayerColliderTest : public ::testing::Test {
 protected:
  PlayerColliderTest() {
    GameObject& driverObject = world.createObject("Driver");
    actions = driverObject.addComponent<story::UsefulFunctions>();
    driver = driverObject.addComponent<story::QuestManager>();
    driver->setEnabled(false);  // its set-up is not under test; it holds the cat
    driver->Cat = Ref<GameObject>(world.createObject("Cat"));
    for (int i = 0; i < 3; ++i) {
      GameObject& t = world.createObject("Target" + std::to_string(i));
      t.setActive(false);
      actions->currentTargets.push_back(Ref<GameObject>(t));
    }
    player = make("Player");
    car = make("Car");
    world.step();
    recorder.take();
  }

  PlayerCollider* make(const char* name) {
    GameObject& o = world.createObject(name);
    return o.addComponent<PlayerCollider>();
  }
  Collider& zone(const std::string& tag, const std::string& name = "Zone") {
    GameObject& z = world.createObject(name);
    z.setTag(tag);
    auto* box = z.addComponent<BoxCollider>();
    box->setTrigger(true);
    return *box;
  }
  void quest(int q) { story::keys::kQuest.set(world.prefs(), q); }
  bool shown(const char* name) const { return world.find(name) != nullptr; }

  World world;
  story::testing::ActionRecorder recorder;
  story::UsefulFunctions* actions = nullptr;
  story::QuestManager* driver = nullptr;
  PlayerCollider* player = nullptr;
  PlayerCollider* car = nullptr;
};

struct RowCase {
  const char* tag;
  bool onlyPlayer;
  bool advances;
  Calls calls;  // before the advance's SetArrowTarget
};

// In the handler's order; quest 5 (no quest-specific branch) and a zone named "Zone".
const std::vector<RowCase> kRowCases = {
    {"sitInCar", false, true, {"EnableVehicle"}},
    {"sitOutCar", false, true, {"StopCar", "DisableCarControls"}},
    {"mallOutside", true, true, {}},
    {"mallInside", true, true, {}},
    {"mallCounter", true, true, {"StartConversations(shopConversations)"}},
    {"Buy", true, false, {"EnableBuyButton"}},
    {"RightDoor", true, false, {"OpenDoor_Coroutine(Zone)"}},
    {"kitchenDoor", true, false, {"OpenKitchenDoor_Coroutine(Zone)"}},
    {"houseOutside", true, true, {"secondLvlCutscene_Coroutine"}},
    {"milkParticles", true, true, {"PickMilkAnimation"}},
    {"milkToTiger", true, true, {"PlayBendAndDownAnim"}},
    {"followTiger", true, true, {}},
    {"pickPoint", true, true, {}},
    {"success", true, true, {"SuccessLevel"}},
    {"reception", true, true, {}},
    {"ball", true, false, {}},
    {"meat", true, true, {"ChangeTigerSize"}},
    {"illTessely", true, false, {"IllTessely_Coroutine"}},
    {"path", false, true, {}},
    {"roomParticles", false, false, {"StartConversations(roomConvo)", "SuccessLevel"}},
    {"innerKitchen", false, true, {"StartConversations(innerKitchen_convo)"}},
    {"pickBag", false, true, {}},
    {"talkWithPeople", false, true, {}},
    {"nearBurner", false, true, {"SetFireOn_Coroutine"}},
    {"bowl_idle", false, true, {"PickBowl"}},
    {"bowl_burner", false, true, {"DropBowl_Coroutine"}},
    {"bowl_table", false, true, {"Bowl_On_Table"}},  // then the advance, then the success
    {"meetTessely", false, false, {"StartConversations(tesselyAndSonConvo)"}},
    {"pickFromDown", false, true, {"PickFromGroundLvl6"}},
    {"gardningParticle", false, true, {"StartGardning"}},
    {"DetectExcercise", false, false, {"DisableCanvas_Hud"}},
    {"buyShopping", false, true, {"EnableShoppingCanvas"}},
};

TEST_F(PlayerColliderTest, TheRowsAreTestedInTableOrder) {
  ASSERT_EQ(std::size(PlayerCollider::kRows), kRowCases.size());
  for (std::size_t i = 0; i < kRowCases.size(); ++i) {
    SCOPED_TRACE(kRowCases[i].tag);
    EXPECT_STREQ(PlayerCollider::kRows[i].tag, kRowCases[i].tag);
    EXPECT_EQ(PlayerCollider::kRows[i].onlyPlayer, kRowCases[i].onlyPlayer);
  }
}

TEST_F(PlayerColliderTest, EachTagOnThePlayerAndOnTheCar) {
  quest(5);
  for (const RowCase& row : kRowCases) {
    for (PlayerCollider* handler : {player, car}) {
      SCOPED_TRACE(std::string(row.tag) + " on " + handler->gameObject().name());
      actions->currentTargetIndex = 0;
      Collider& z = zone(row.tag);
      Ref<GameObject> zoneRef(z.gameObject());
      handler->OnTriggerEnter(z);
      const bool acts = handler == player || !row.onlyPlayer;
      Calls want = acts ? row.calls : Calls{};
      if (acts && row.advances) {
        if (std::string(row.tag) == "bowl_table") want = {"Bowl_On_Table", "SetArrowTarget(1)", "SuccessLevel"};
        else want.push_back("SetArrowTarget(1)");
      }
      EXPECT_EQ(recorder.take(), want);
      EXPECT_EQ(actions->currentTargetIndex, acts && row.advances ? 1 : 0);
      world.step();
      const bool removed = acts && (row.advances || std::string(row.tag) == "illTessely" ||
                                    std::string(row.tag) == "DetectExcercise");
      EXPECT_EQ(!zoneRef, removed);
      if (zoneRef) world.destroy(zoneRef);
      handler->stopAllRoutines();
      recorder.take();
    }
  }
}

TEST_F(PlayerColliderTest, AnAdvanceShowsTheNextTargetOnceAndStopsPastTheEnd) {
  Collider& first = zone("path");
  player->OnTriggerEnter(first);
  car->OnTriggerEnter(first);  // the same zone a second time in the step gives nothing more
  player->OnTriggerEnter(first);
  EXPECT_EQ(actions->currentTargetIndex, 1);
  EXPECT_TRUE(actions->currentTargets[1]->activeSelf());
  EXPECT_FALSE(actions->currentTargets[2]->activeSelf());
  world.step();
  for (int i = 0; i < 3; ++i) player->OnTriggerEnter(zone("path"));
  EXPECT_EQ(actions->currentTargetIndex, 4);
  EXPECT_EQ(recorder.take(), (Calls{"SetArrowTarget(1)", "SetArrowTarget(2)", "SetArrowTarget(3)", "SetArrowTarget(4)"}));
  EXPECT_TRUE(actions->currentTargets[2]->activeSelf());
  world.step();
}

TEST_F(PlayerColliderTest, ZonesReadByName) {
  struct Case {
    const char* tag;
    const char* name;
    Calls calls;
  };
  const std::vector<Case> cases = {
      {"pickBag", "bagIdle_p", {"PickLagguage_Coroutine(bagIdle_p)"}},
      {"pickBag", "bagIdle2_p", {"PickLagguage_Coroutine(bagIdle2_p)"}},
      {"pickBag", "bag1NewPos_p", {"DropLagguage_Coroutine(bag1NewPos_p)"}},
      {"pickBag", "bag2NewPos_p", {"DropLagguage_Coroutine(bag2NewPos_p)"}},
      {"pickBag", "bag3_p", {}},
      {"talkWithPeople", "oldGuy_p", {"StartConversations(talkWithOldMan)"}},
      {"talkWithPeople", "oldGirl_p", {"StartConversations(talkWithGirl)"}},
      {"talkWithPeople", "oldBoy_p", {}},
      {"Buy", "1_p", {"EnableBuyButton"}},
      {"Buy", "9_p", {"EnableBuyButton"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " " + c.name);
    player->OnTriggerEnter(zone(c.tag, c.name));
    Calls got = recorder.take();
    if (!got.empty() && got.back().starts_with("SetArrowTarget")) got.pop_back();
    EXPECT_EQ(got, c.calls);
    world.step();
  }
}

TEST_F(PlayerColliderTest, TheSeatIsTakenOnlyFromAChildNamedPos) {
  for (const char* childName : {"Pos", "Chair"}) {
    SCOPED_TRACE(childName);
    player->transform().setPosition({0, 0, 0});
    Collider& z = zone("talkWithPeople", "oldGuy_p");
    GameObject& seat = world.createObject(childName);
    seat.transform().setParent(&z.transform(), false);
    seat.transform().setPosition({3, 0, 4});
    seat.transform().setEulerAngles({0, 90, 0});
    const int oks = world.console().countContaining("ok");
    player->OnTriggerEnter(z);
    const bool seated = std::string(childName) == "Pos";
    EXPECT_EQ(player->transform().position() == Vec3(3, 0, 4), seated);
    EXPECT_EQ(world.console().countContaining("ok") - oks, seated ? 1 : 0);
    EXPECT_EQ(recorder.take().front(), "StartConversations(talkWithOldMan)");
    EXPECT_TRUE(actions->isConvoComplete);
    actions->isConvoComplete = false;
    world.step();
  }
}

TEST_F(PlayerColliderTest, ReceptionByQuest) {
  const std::vector<std::pair<int, Calls>> cases = {
      {0, {"StartReception_Convo", "SetArrowTarget(1)"}},
      {3, {"StartConversations(receptionConvoWithSon)", "SetArrowTarget(1)"}},
      {4, {"SetArrowTarget(1)"}}};
  for (const auto& [q, calls] : cases) {
    SCOPED_TRACE(q);
    quest(q);
    actions->currentTargetIndex = 0;
    const int lines = world.console().countContaining("lvlv1");
    player->OnTriggerEnter(zone("reception"));
    EXPECT_EQ(recorder.take(), calls);
    EXPECT_EQ(world.console().countContaining("lvlv1") - lines, q == 0 ? 1 : 0);
    world.step();
  }
}

TEST_F(PlayerColliderTest, SittingInTheCarHidesTheQuestsFollowers) {
  GameObject& tessaly = world.createObject("FollowTessaly");
  GameObject& group = world.createObject("FollowGroup");
  GameObject& doctor = world.createObject("Doctor");
  actions->followTesselyLvl1 = tessaly;
  actions->followObjectParentLvl1 = group;
  actions->doctorFollowing = doctor;
  for (int q : {0, 1, 3, 7, 8, 9, 11}) {
    SCOPED_TRACE(q);
    quest(q);
    for (GameObject* o : {&tessaly, &group, &doctor, driver->Cat.get()}) o->setActive(true);
    car->OnTriggerEnter(zone("sitInCar"));
    EXPECT_EQ(recorder.take(), (Calls{"EnableVehicle", "SetArrowTarget(" + std::to_string(actions->currentTargetIndex) + ")"}));
    EXPECT_EQ(driver->Cat->activeSelf(), !(q == 0 || q == 8 || q == 9));
    EXPECT_EQ(tessaly.activeSelf(), q != 0);
    EXPECT_EQ(group.activeSelf(), q != 0);
    EXPECT_EQ(doctor.activeSelf(), q != 7);
    world.step();
  }
}

TEST_F(PlayerColliderTest, TheCarExitTimeline) {
  quest(8);
  GameObject& cameraObject = world.createObject("CarCamera");
  auto* camera = cameraObject.addComponent<CarCamera>();
  GameObject& fadeObject = world.createObject("Fade");
  auto* fade = fadeObject.addComponent<story::Fadeinout>();
  GameObject& white = world.createObject("White");
  fade->WhiteScreen = Ref<Image>(white.addComponent<Image>());
  car->Fadeobject = Ref<GameObject>(fadeObject);
  world.step();
  white.setActive(false);
  driver->Cat->setActive(false);

  car->OnTriggerEnter(zone("sitOutCar"));
  EXPECT_EQ(recorder.take(), (Calls{"StopCar", "DisableCarControls", "SetArrowTarget(1)"}));
  EXPECT_EQ(camera->view, CarCameraView::Top);
  world.runSeconds(2.9f);
  EXPECT_FALSE(white.activeSelf());
  world.runSeconds(0.2f);  // 3.1 s: the white fade has begun
  EXPECT_TRUE(white.activeSelf());
  EXPECT_EQ(camera->view, CarCameraView::Top);
  EXPECT_TRUE(recorder.take().empty());
  world.runSeconds(0.5f);  // 3.6 s
  EXPECT_EQ(camera->view, CarCameraView::ThirdPerson);
  EXPECT_EQ(recorder.take(), Calls{"MoveCar"});
  EXPECT_FALSE(driver->Cat->activeSelf());
  world.runSeconds(1.0f);  // 4.6 s: on foot under the white screen
  EXPECT_EQ(recorder.take(), Calls{"EnablePlayer"});
  EXPECT_TRUE(driver->Cat->activeSelf()) << "quest 8 brings the cat back";
  EXPECT_TRUE(white.activeSelf());
}

TEST_F(PlayerColliderTest, TheCarExitWithoutCameraOrFadeStillEndsOnFoot) {
  car->OnTriggerEnter(zone("sitOutCar"));
  world.runSeconds(4.6f);
  EXPECT_EQ(recorder.take(), (Calls{"StopCar", "DisableCarControls", "SetArrowTarget(1)", "MoveCar", "EnablePlayer"}));
  EXPECT_EQ(world.console().countContaining("No car camera"), 1);
  EXPECT_EQ(world.console().countContaining("No fade"), 1);
}

TEST_F(PlayerColliderTest, LeavingABuyZoneHidesTheBuyButtonOnlyForThePlayer) {
  Collider& shop = zone("Buy", "2_p");
  Collider& door = zone("RightDoor");
  player->OnTriggerExit(shop);
  car->OnTriggerExit(shop);
  player->OnTriggerExit(door);
  EXPECT_EQ(recorder.take(), Calls{"DisableBuyButton"});
}

TEST_F(PlayerColliderTest, MeatWinsOnceAtTheFourth) {
  for (int i = 1; i <= 6; ++i) {
    player->OnTriggerEnter(zone("meat"));
    world.step();
  }
  EXPECT_EQ(actions->meatCounter, 6);
  int wins = 0;
  for (const std::string& c : recorder.take()) wins += c == "SuccessLevel";
  EXPECT_EQ(wins, 1);
}

}  // namespace
