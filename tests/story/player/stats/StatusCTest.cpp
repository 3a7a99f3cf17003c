// The story stat block's own steps: the player's death marked and saved (the level driver's
// part is tested with the driver), the player's death keys, the web and the flight buttons,
// and where stun and web clips go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/core/World.h"
#include "story/player/hud/dogsactive.h"
#include "story/player/items/InventoryC.h"
#include "story/player/saves/QuestStatC.h"
#include "story/player/saves/TempSave.h"
#include "story/player/stats/SkillWindowC.h"
#include "story/player/stats/StatusC.h"
#include "tests/story/player/StoryKit.h"

using namespace common;
using namespace engine;
using namespace story;
using storytest::StateMachineProbe;

namespace {

// The ailments are handed to ApplyAbnormalStat as plain ints, so the enum values are cast once
// here.
constexpr int kStun = static_cast<int>(AbStat::Stun);
constexpr int kWeb = static_cast<int>(AbStat::WebbedUp);

class StatusCTest : public ::testing::Test {
 protected:
  StatusCTest() { TempSave::attach(world); }
  StatusC& fighter(const std::string& name, const std::string& tag) {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    return *o.addComponent<StatusC>();
  }
  StatusC& player() {
    StatusC& s = fighter("Player", "Player");
    s.gameObject().addComponent<InventoryC>();
    s.gameObject().addComponent<QuestStatC>();
    s.gameObject().addComponent<SkillWindowC>();
    return s;
  }
  World world;
};

TEST_F(StatusCTest, OnlyThePlayersDeathIsMarkedAndSaved) {
  struct Case {
    const char* tag;
    bool player;
  };
  const Case cases[] = {{"Player", true}, {"Enemy", false}, {"Ally", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    World w;
    TempSave::attach(w);
    GameObject& o = w.createObject(c.tag);
    o.setTag(c.tag);
    auto* s = o.addComponent<StatusC>();
    s->level = 6;
    s->health = 5;
    s->OnDamage(50, 0);
    s->OnDamage(50, 0);  // dead already: saved once
    EXPECT_EQ(s->isDeath, c.player);
    EXPECT_EQ(w.prefs().getInt("PreviousSave"), c.player ? 10 : 0);
    EXPECT_EQ(w.prefs().getInt("TempPlayerLevel"), c.player ? 6 : 0);
    EXPECT_EQ(w.console().count("Saved"), c.player ? 1 : 0);
    EXPECT_TRUE(o.destroying());
  }
}

TEST_F(StatusCTest, DeathKeysComeInTheirOrderWithTheMarkerFirst) {
  StatusC& s = player();
  auto* bag = s.getComponent<InventoryC>();
  auto* quests = s.getComponent<QuestStatC>();
  auto* skills = s.getComponent<SkillWindowC>();
  // Two slots but one quantity: the lists differ in length on purpose. The slot list sets the
  // number of pairs, so slot 1 still gets a TempItemQty1 key, with 0 for the quantity it lacks.
  bag->itemSlot = {1, 2};
  bag->itemQuantity = {5};
  bag->equipment = {7};
  bag->cash = 40;
  quests->questProgress = {3};
  // An empty list still writes its size, so TempQuestSlotSize is expected below with no slot key
  // after it.
  quests->questSlot = {};
  skills->skill = {1, 2, 3};
  skills->skillListSlot = {9};
  std::vector<std::string> keys;
  // The order is read from the key writer's entries before anything dies; the prefs are checked
  // afterwards for values and count.
  const KeyWriter written = TempSave::keysOf(TempSave::partsOf(s));
  for (const auto& entry : written.entries()) keys.push_back(entry.first);
  // The marker leads, then come the stat block, the bag, the quests and the skills. Bag items go
  // in slot and quantity pairs, and each quest list puts its size before its entries, while the
  // item, equipment and skill lists have no size key.
  const std::vector<std::string> expected = {
      "PreviousSave", "TempName", "TempID", "TempPlayerLevel", "TempPlayerATK", "TempPlayerDEF", "TempPlayerMATK",
      "TempPlayerMDEF", "TempPlayerEXP", "TempPlayerMaxEXP", "TempPlayerMaxHP", "TempPlayerMaxMP", "TempPlayerSTP",
      "TempCash", "TempItem0", "TempItemQty0", "TempItem1", "TempItemQty1", "TempEquipm0", "TempWeaEquip",
      "TempArmoEquip", "TempQuestSize", "TempQuestp0", "TempQuestSlotSize", "TempSkill0", "TempSkill1",
      "TempSkill2", "TempSkillList0"};
  EXPECT_EQ(keys, expected);

  s.Death();
  EXPECT_EQ(world.prefs().getInt("PreviousSave"), 10);
  EXPECT_EQ(world.prefs().getInt("TempCash"), 40);
  EXPECT_EQ(world.prefs().getInt("TempItemQty1"), 0);  // walked with the bag's length
  EXPECT_EQ(world.prefs().getInt("TempSkillList0"), 9);
  // The list has 28 keys; an equal count catches any key that Death() stores beyond those keysOf
  // gives.
  EXPECT_EQ(world.prefs().values().size(), expected.size());
}

TEST_F(StatusCTest, APlayerWithoutItsPartsSavesWhatItHasAndGoesOn) {
  GameObject& body = world.createTemplate("Body");
  StatusC& s = fighter("Player", "Player");
  s.deathBody = Ref<GameObject>(body);
  s.Death();
  EXPECT_EQ(world.prefs().getInt("PreviousSave"), 10);
  EXPECT_TRUE(world.prefs().hasKey("TempPlayerLevel"));
  EXPECT_FALSE(world.prefs().hasKey("TempCash"));
  EXPECT_EQ(world.console().countContaining("is not saved"), 3);
  EXPECT_TRUE(s.isDeath);
  EXPECT_NE(world.find("Body(Clone)"), nullptr);

  const std::size_t keys = world.prefs().values().size();
  StatusC& enemy = fighter("Gangster", "Enemy");
  enemy.Death();
  EXPECT_EQ(world.prefs().values().size(), keys);  // an enemy's death writes nothing
}

// ---- the web and the flight buttons ----

class WebTest : public StatusCTest {
 protected:
  // The holder is in place before any fighter takes its first step, because that is when a StatusC
  // looks for it.
  void SetUp() override {
    GameObject& holder = world.createObject("QuestManager");
    hud = holder.addComponent<dogsactive>();
    flyCanva = &world.createObject("FlyCanvas");
    hud->flyCanva = Ref<GameObject>(*flyCanva);
  }
  dogsactive* hud = nullptr;
  GameObject* flyCanva = nullptr;
};

// ds is filled by Start on the first step, not when the component is added. The other web tests
// therefore step once before they apply a web.
TEST_F(WebTest, StartFindsTheHudHolder) {
  StatusC& s = fighter("Player", "Player");
  EXPECT_FALSE(s.ds);
  world.step();
  EXPECT_EQ(s.ds.get(), hud);
}

// The end of a web must put the buttons back as they were, not simply show them; the second case,
// with buttons hidden beforehand, tells the two apart.
TEST_F(WebTest, OnlyThePlayersWebThatTakesHoldHidesTheFlightButtons) {
  struct Case {
    const char* what;
    const char* tag;
    int webResist;
    bool shownBefore;
    // False means the web leaves the buttons alone, so they are expected to stay as shownBefore
    // says.
    bool hiddenDuring;
  };
  const Case cases[] = {
      {"player", "Player", 0, true, true},
      {"player with the buttons hidden already", "Player", 0, false, true},
      {"enemy", "Enemy", 0, true, false},
      {"player who resists", "Player", 100, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // c.tag is a C string; comparing it with a std::string compares the text and not the pointers.
    StatusC& s = fighter(c.tag == std::string("Player") ? "Player" : "Spider", c.tag);
    world.step();  // finds the holder
    // 0 and 100 give a certain outcome: at 0 the web takes hold, at 100 it is kept out.
    s.statusResist.webResist = c.webResist;
    flyCanva->setActive(c.shownBefore);
    s.ApplyAbnormalStat(kWeb, 1);
    EXPECT_EQ(s.web, c.webResist < 100);
    EXPECT_EQ(flyCanva->activeSelf(), c.hiddenDuring ? false : c.shownBefore);
    // Just longer than the web's 1 s.
    world.runSeconds(1.1f);
    EXPECT_FALSE(s.web);
    EXPECT_EQ(flyCanva->activeSelf(), c.shownBefore);  // as it was before the web
    // The cases share one world, so each fighter is removed before the next one is made.
    world.destroy(s.gameObject());
    world.step();
  }
}

// The first web runs from 0 to 1 s. Had the second, applied at 0.5 s for 5 s, replaced it, the web
// would still hold at 1.1 s. The last wait runs to 6.1 s, past the 5.5 s where the ignored web
// would have ended, so a second restore would show the buttons again and fail the test.
TEST_F(WebTest, AWebInForceIsNotRenewedAndItsEndRestoresOnce) {
  StatusC& s = fighter("Player", "Player");
  world.step();
  s.ApplyAbnormalStat(kWeb, 1);
  world.runSeconds(0.5f);
  s.ApplyAbnormalStat(kWeb, 5);  // ignored: the first web keeps its end
  EXPECT_FALSE(flyCanva->activeSelf());
  world.runSeconds(0.6f);
  EXPECT_FALSE(s.web);
  EXPECT_TRUE(flyCanva->activeSelf());
  flyCanva->setActive(false);  // hidden by something else later
  world.runSeconds(5);
  EXPECT_FALSE(flyCanva->activeSelf());
}

TEST_F(WebTest, WithoutHolderOrButtonsTheWebStillHolds) {
  // Start still finds the holder, but its button reference is empty. The web must skip the buttons
  // and still freeze the fighter, then let go after its 1 s.
  hud->flyCanva.reset();
  StatusC& s = fighter("Player", "Player");
  world.step();
  s.ApplyAbnormalStat(kWeb, 1);
  EXPECT_TRUE(s.freeze);
  world.runSeconds(1.1f);
  EXPECT_FALSE(s.freeze);
}

// ---- stun and web clips on a state-machine fighter ----

TEST_F(StatusCTest, StateClipsGoToTheStateMachineAnimationElseTheOwnAnimator) {
  struct Case {
    const char* what;
    // With both present the state machine takes the clips and the animator is left alone.
    bool machine, animator;
  };
  const Case cases[] = {{"state-machine animation", true, true}, {"own animator", false, true}, {"neither", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatusC& s = fighter("Hulk", "Enemy");
    s.useMecanim = true;
    s.stunAnimation = "Stunned";
    s.webbedUpAnimation = "Webbed";
    Animator* animator = c.animator ? &storytest::addAnimator(s.gameObject(), {"Stunned", "Webbed"}) : nullptr;
    StateMachineProbe* machine = c.machine ? s.gameObject().addComponent<StateMachineProbe>() : nullptr;
    world.step();
    s.ApplyAbnormalStat(kStun, 1);
    s.ApplyAbnormalStat(kWeb, 1);
    // The two ailments hold at the same time; a stun in force does not keep a web out.
    EXPECT_TRUE(s.stun && s.web);
    if (machine) {
      EXPECT_EQ(machine->played, (std::vector<std::string>{"Stunned", "Webbed"}));
    }
    if (animator) {
      // The web is applied last, so an animator playing the clips itself ends on "Webbed"; one
      // beside a state machine must not leave "Idle".
      EXPECT_EQ(animator->currentStateName(), machine ? "Idle" : "Webbed");
    }
    // In the "neither" case no clip can play, and the ailments must still run out on time.
    world.runSeconds(1.1f);
    EXPECT_FALSE(s.freeze);
  }
}

}  // namespace
