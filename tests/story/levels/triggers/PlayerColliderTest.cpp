// The player's trigger handler: every tag in table order, on the player and on the car (the
// name test), read from what the level actions it calls write and show; the rows that read
// the zone's name, the followers hidden for the car by quest, the advance (once per zone,
// past the end, the zone removed), the car-exit timeline, and which component owns the
// routines a row starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "platform/packages/CarCamera.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "story/levels/cutscenes/Fadeinout.h"
#include "story/levels/driver/QuestManager.h"
#include "story/levels/triggers/PlayerCollider.h"
#include "story/player/saves/StoryKeys.h"
#include "story/levels/actions/UsefulFunctions.h"

using namespace engine;
using story::PlayerCollider;
using Lines = std::vector<std::string>;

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
    // Each dialogue's one line is its own name, so a conversation started shows which.
    for (auto [dialogue, name] :
         {std::pair{&story::UsefulFunctions::shopConversations, "shopConversations"},
          {&story::UsefulFunctions::receptionConvo, "receptionConvo"},
          {&story::UsefulFunctions::receptionConvoWithSon, "receptionConvoWithSon"},
          {&story::UsefulFunctions::roomConvo, "roomConvo"},
          {&story::UsefulFunctions::innerKitchen_convo, "innerKitchen_convo"},
          {&story::UsefulFunctions::talkWithOldMan, "talkWithOldMan"},
          {&story::UsefulFunctions::talkWithGirl, "talkWithGirl"},
          {&story::UsefulFunctions::tesselyAndSonConvo, "tesselyAndSonConvo"}})
      (actions->*dialogue).convoText = {name};
    GameObject& buy = world.createObject("BuyButton");
    actions->buyButton = Ref<Button>(buy.addComponent<Button>());
    buy.setActive(false);
    actions->canvas_hud = Ref<GameObject>(world.createObject("Hud"));
    actions->player = Ref<GameObject>(world.createObject("Rig"));
    player = make("Player");
    car = make("Car");
    world.step();
    said();
  }

  // The console lines written since the last call.
  Lines said() {
    const auto& all = world.console().lines();
    Lines fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
    seen_ = all.size();
    return fresh;
  }
  // The lines that tell which actions ran, in order.
  Lines actionLines() {
    Lines out;
    for (const std::string& line : said())
      if (line.starts_with("action ") || line.starts_with("arrow target") || line.starts_with("conversation: ") ||
          line == "success reported" || line == "pick bowl" || line.starts_with("No vehicle camera") ||
          line.ends_with("the second contact is ignored"))
        out.push_back(line);
    return out;
  }

  PlayerCollider* make(const char* name) {
    GameObject& o = world.createObject(name);
    return o.addComponent<PlayerCollider>();
  }
  // The default name matters, since some actions are recorded with it, as in
  // OpenDoor_Coroutine(Zone). The returned collider must not be used once a step has removed its
  // object.
  Collider& zone(const std::string& tag, const std::string& name = "Zone") {
    GameObject& z = world.createObject(name);
    z.setTag(tag);
    auto* box = z.addComponent<BoxCollider>();
    box->setTrigger(true);
    return *box;
  }
  // Tests change the quest between triggers on the same handler, so it has to be read at the
  // trigger and not kept from creation.
  void quest(int q) { story::keys::kQuest.set(world.prefs(), q); }
  bool shown(const char* name) const { return world.find(name) != nullptr; }

  World world;
  std::size_t seen_ = 0;
  story::UsefulFunctions* actions = nullptr;
  story::QuestManager* driver = nullptr;
  PlayerCollider* player = nullptr;
  PlayerCollider* car = nullptr;
};

struct RowCase {
  const char* tag;
  bool onlyPlayer;
  bool advances;
  Lines lines;                  // what the actions it calls write, before the advance
  const char* shows = nullptr;  // an object the row shows
  const char* hides = nullptr;  // an object the row hides
  Lines again = {};             // on a second contact, when the action gives once
};

Lines givenOnce(const char* action) { return {std::string(action) + " was already done; the second contact is ignored"}; }

// In the handler's order; quest 5 (no quest-specific branch) and a zone named "Zone".
const std::vector<RowCase> kRowCases = {
    {"sitInCar", false, true, {"No vehicle camera in the scene; the player stays on foot"}},
    {"sitOutCar", false, true, {}},
    {"mallOutside", true, true, {}},
    {"mallInside", true, true, {}},
    {"mallCounter", true, true, {"conversation: shopConversations"}, nullptr, "Hud"},
    {"Buy", true, false, {}, "BuyButton"},
    {"RightDoor", true, false, {"action OpenDoor_Coroutine Zone"}},
    {"kitchenDoor", true, false, {"action OpenDoor_Coroutine Zone"}},
    {"houseOutside", true, true, {"action secondLvlCutscene_Coroutine"}},
    {"milkParticles", true, true, {"action PickMilkAnimation"}},
    {"milkToTiger", true, true, {"action PlayBendAndDownAnim"}},
    {"followTiger", true, true, {}},
    {"pickPoint", true, true, {}},
    {"success", true, true, {"success reported"}},
    {"reception", true, true, {}},
    {"ball", true, false, {}},
    {"meat", true, true, {"action ChangeTigerSize"}},
    {"illTessely", true, false, {"action IllTessely_Coroutine"}},
    {"path", false, true, {}},
    {"roomParticles", false, false, {"conversation: roomConvo", "success reported"}},
    {"innerKitchen", false, true, {"conversation: innerKitchen_convo"}},
    {"pickBag", false, true, {}},
    {"talkWithPeople", false, true, {}},
    {"nearBurner", false, true, {"action SetFireOn_Coroutine"}, nullptr, nullptr, givenOnce("SetFireOn_Coroutine")},
    {"bowl_idle", false, true, {"pick bowl"}, nullptr, nullptr, givenOnce("PickBowl")},
    {"bowl_burner", false, true, {"action DropBowl_Coroutine"}, nullptr, nullptr, givenOnce("DropBowl_Coroutine")},
    // Then the advance, then the success.
    {"bowl_table", false, true, {"action Bowl_On_Table"}, nullptr, nullptr, givenOnce("Bowl_On_Table")},
    {"meetTessely", false, false, {"conversation: tesselyAndSonConvo"}},
    {"pickFromDown", false, true, {"action PickFromGroundLvl6"}, nullptr, nullptr, givenOnce("PickFromGroundLvl6")},
    // The player's gardening is still running when the car comes.
    {"gardningParticle", false, true, {"action StartGardning: spot 1"}, nullptr, nullptr,
     {"StartGardning is still running; the second contact is ignored"}},
    {"DetectExcercise", false, false, {}, nullptr, "Hud"},
    {"buyShopping", false, true, {"action EnableShoppingCanvas"}},
};

TEST_F(PlayerColliderTest, TheRowsAreTestedInTableOrder) {
  // Fatal on purpose, because the loop indexes both tables with the same i.
  ASSERT_EQ(std::size(PlayerCollider::kRows), kRowCases.size());
  for (std::size_t i = 0; i < kRowCases.size(); ++i) {
    SCOPED_TRACE(kRowCases[i].tag);
    // Compares the characters, as two equal string literals need not share an address.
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
      actions->buyButton->gameObject().setActive(false);
      actions->canvas_hud->setActive(true);
      actions->player->setActive(true);
      Collider& z = zone(row.tag);
      Ref<GameObject> zoneRef(z.gameObject());
      handler->OnTriggerEnter(z);
      const bool acts = handler == player || !row.onlyPlayer;
      const bool second = handler == car && !row.onlyPlayer && !row.again.empty();
      Lines want = !acts ? Lines{} : second ? row.again : row.lines;
      if (acts && row.advances) want.push_back("arrow target 1: Target1");
      if (acts && std::string(row.tag) == "bowl_table") want.push_back("success reported");
      EXPECT_EQ(actionLines(), want);
      EXPECT_EQ(actions->currentTargetIndex, acts && row.advances ? 1 : 0);
      if (row.shows) {
        EXPECT_EQ(shown(row.shows), acts);
      }
      if (row.hides) {
        EXPECT_EQ(shown(row.hides), !acts);
      }
      world.step();
      const bool removed = acts && (row.advances || std::string(row.tag) == "illTessely" ||
                                    std::string(row.tag) == "DetectExcercise");
      EXPECT_EQ(!zoneRef, removed);
      if (zoneRef) world.destroy(zoneRef);
      handler->stopAllRoutines();
      actions->stopAllRoutines();
      said();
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
  EXPECT_EQ(actionLines(), (Lines{"arrow target 1: Target1", "arrow target 2: Target2"})) << "past the end: nothing";
  EXPECT_TRUE(actions->currentTargets[2]->activeSelf());
  world.step();
}

TEST_F(PlayerColliderTest, ZonesReadByName) {
  struct Case {
    const char* tag;
    const char* name;
    Lines lines;
    int petno;  // after the entry; it starts at 7
  };
  // The rig has no hand IK here, so the bag actions stop at their first step, saying so.
  const std::vector<Case> cases = {
      {"pickBag", "bagIdle_p", {"No hand IK on the player rig; the bag bagIdle_p is not picked up"}, 7},
      {"pickBag", "bagIdle2_p", {"No hand IK on the player rig; the bag bagIdle2_p is not picked up"}, 7},
      {"pickBag", "bag1NewPos_p", {"No hand IK on the player rig; the bag bag1NewPos_p is not put down"}, 7},
      {"pickBag", "bag2NewPos_p", {"No hand IK on the player rig; the bag bag2NewPos_p is not put down"}, 7},
      {"pickBag", "bag3_p", {}, 7},
      {"talkWithPeople", "oldGuy_p", {"conversation: talkWithOldMan"}, 7},
      {"talkWithPeople", "oldGirl_p", {"conversation: talkWithGirl"}, 7},
      {"talkWithPeople", "oldBoy_p", {}, 7},
      {"Buy", "1_p", {}, 0},
      {"Buy", "3_p", {}, 2},
      {"Buy", "9_p", {}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " " + c.name);
    actions->petno = 7;
    actions->buyButton->gameObject().setActive(false);
    player->OnTriggerEnter(zone(c.tag, c.name));
    Lines got;
    for (const std::string& line : said())
      if (line.starts_with("No hand IK") || line.starts_with("conversation: ")) got.push_back(line);
    EXPECT_EQ(got, c.lines);
    EXPECT_EQ(actions->petno, c.petno);
    EXPECT_EQ(actions->buyButton->gameObject().activeSelf(), std::string(c.tag) == "Buy");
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
    EXPECT_TRUE(world.console().contains("conversation: talkWithOldMan"));
    EXPECT_TRUE(actions->isConvoComplete);
    actions->isConvoComplete = false;
    world.step();
  }
}

TEST_F(PlayerColliderTest, ReceptionByQuest) {
  const std::vector<std::pair<int, Lines>> cases = {
      {0, {"conversation: receptionConvo", "arrow target 1: Target1"}},
      {3, {"conversation: receptionConvoWithSon", "arrow target 1: Target1"}},
      {4, {"arrow target 1: Target1"}}};
  for (const auto& [q, lines] : cases) {
    SCOPED_TRACE(q);
    quest(q);
    actions->currentTargetIndex = 0;
    const int before = world.console().countContaining("lvlv1");
    player->OnTriggerEnter(zone("reception"));
    EXPECT_EQ(actionLines(), lines);
    EXPECT_EQ(world.console().countContaining("lvlv1") - before, q == 0 ? 1 : 0);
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
    const Lines lines = actionLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "No vehicle camera in the scene; the player stays on foot") << "the car entry was asked";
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
  GameObject& mainCar = world.createObject("MainCar");
  Rigidbody* body = mainCar.addComponent<Rigidbody>();
  body->setUseGravity(false);
  actions->mainVehicle = Ref<GameObject>(mainCar);
  GameObject& joystick = world.createObject("Joystick");
  joystick.setActive(false);
  actions->joystic = Ref<GameObject>(joystick);
  GameObject& exit = world.createObject("CarExit");
  exit.transform().setPosition({50, 0, 60});
  actions->playerpos = Ref<GameObject>(exit);
  GameObject& rig = world.createObject("Rig");
  rig.setActive(false);
  actions->player = Ref<GameObject>(rig);
  world.step();
  white.setActive(false);
  driver->Cat->setActive(false);

  car->OnTriggerEnter(zone("sitOutCar"));
  EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeAll) << "the car stopped";
  EXPECT_TRUE(joystick.activeSelf()) << "the car controls off";
  EXPECT_EQ(actions->currentTargetIndex, 1);
  EXPECT_EQ(camera->view, CarCameraView::Top);
  world.runSeconds(2.9f);
  EXPECT_FALSE(white.activeSelf());
  world.runSeconds(0.2f);  // 3.1 s: the white fade has begun
  EXPECT_TRUE(white.activeSelf());
  EXPECT_EQ(camera->view, CarCameraView::Top);
  EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeAll);
  world.runSeconds(0.5f);  // 3.6 s
  EXPECT_EQ(camera->view, CarCameraView::ThirdPerson);
  EXPECT_EQ(body->constraints(), RigidbodyConstraints::None) << "the car released";
  EXPECT_FALSE(driver->Cat->activeSelf());
  EXPECT_FALSE(rig.activeSelf());
  world.runSeconds(1.0f);  // 4.6 s: on foot under the white screen
  EXPECT_TRUE(rig.activeSelf());
  EXPECT_EQ(rig.transform().position(), Vec3(50, 0, 60));
  EXPECT_EQ(world.console().count("on foot"), 1);
  EXPECT_TRUE(driver->Cat->activeSelf()) << "quest 8 brings the cat back";
  EXPECT_TRUE(white.activeSelf());
}

TEST_F(PlayerColliderTest, TheCarExitWithoutCameraOrFadeStillEndsOnFoot) {
  car->OnTriggerEnter(zone("sitOutCar"));
  world.runSeconds(4.6f);
  EXPECT_EQ(world.console().count("on foot"), 1);
  EXPECT_EQ(world.console().countContaining("No car camera"), 1);
  EXPECT_EQ(world.console().countContaining("No fade"), 1);
}

TEST_F(PlayerColliderTest, LeavingABuyZoneHidesTheBuyButtonOnlyForThePlayer) {
  Collider& shop = zone("Buy", "2_p");
  Collider& door = zone("RightDoor");
  player->OnTriggerExit(shop);
  car->OnTriggerExit(shop);
  actions->buyButton->gameObject().setActive(true);
  car->OnTriggerExit(shop);
  player->OnTriggerExit(door);
  EXPECT_TRUE(actions->buyButton->gameObject().activeSelf());
  player->OnTriggerExit(shop);
  EXPECT_FALSE(actions->buyButton->gameObject().activeSelf());
}

TEST_F(PlayerColliderTest, MeatWinsOnceAtTheFourth) {
  for (int i = 1; i <= 6; ++i) {
    player->OnTriggerEnter(zone("meat"));
    world.step();
  }
  EXPECT_EQ(actions->meatCounter, 6);
  EXPECT_EQ(world.console().count("success reported"), 1);
}

// A door a row opens closes 2 s later, from a routine on the handler: hiding the handler's
// object stops it. A conversation a row starts runs on the actions and goes on.
TEST_F(PlayerColliderTest, TheRoutinesARowStartsStopWithTheHandler) {
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "handler hidden" : "handler shown");
    player->gameObject().setActive(true);
    Collider& door = zone("RightDoor");
    Animator* doorAnim = door.gameObject().addComponent<Animator>();
    player->OnTriggerEnter(door);
    EXPECT_FALSE(door.enabled()) << "open";
    EXPECT_TRUE(doorAnim->getBool("RightDoor"));
    actions->roomConvo.convoText = {"first", "second"};
    player->OnTriggerEnter(zone("roomParticles"));
    if (hidden) player->gameObject().setActive(false);
    world.runSeconds(3.1f);
    EXPECT_EQ(door.enabled(), !hidden) << "closed again unless its routine stopped";
    EXPECT_EQ(doorAnim->getBool("RightDoor"), hidden);
    EXPECT_TRUE(world.console().contains("conversation: second"));
    actions->stopAllRoutines();
    world.console().clear();
    seen_ = 0;
  }
}

}  // namespace
