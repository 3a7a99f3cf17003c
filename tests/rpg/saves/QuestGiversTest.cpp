// Quest givers, chains, progress triggers and quest-driven spawners: the pages a press
// shows for each quest state, the full log's error, the zone rules, and the chain's
// hand-over.
#include <gtest/gtest.h>

#include "SaveKit.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/GuiProbe.h"
#include "rpg/fighters/hud/RpgWindow.h"
#include "rpg/saves/quests/QuestClient.h"
#include "rpg/saves/quests/QuestProgressive.h"
#include "rpg/saves/quests/QuestTrigger.h"
#include "rpg/saves/quests/SpawnFromQuest.h"

using namespace engine;
using namespace rpg;
using rpg::testkit::SaveWorld;

namespace {

// Plays quest givers through presses of the talk key and reads the shown page, the quest log and
// the bag. A giver chooses its text from the log: the offer when the quest is not held, the
// ongoing text while progress is short, the finishing text once progress reaches finishProgress,
// and the farewell after that. Tests enter the zone first by calling OnTriggerEnter themselves,
// and many set questSlot and questProgress directly to reach a state without playing up to it.
// Chains, progress triggers and spawners are built on the same log.
class QuestGiversTest : public ::testing::Test, public SaveWorld {
 protected:
  QuestGiversTest() {
    quests->questData[1].finishProgress = 5;
    quests->questData[1].rewardCash = 40;
    giver = &makeGiver("Elder", 1);
    world.step();
  }
  // The world owns the object and its component; the reference stays good as long as that object
  // lives. The offer has three pages and the other texts one, which fixes how many presses each
  // test needs.
  QuestClient& makeGiver(const std::string& name, int quest) {
    GameObject& o = world.createObject(name);
    o.addComponent<SphereCollider>();
    auto* g = o.addComponent<QuestClient>();
    g->questId = quest;
    g->questData = quests->gameObject();
    g->talkText = {"Hello", "Wolves", "Help us"};
    g->ongoingQuestText = {"Hurry"};
    g->finishQuestText = {"Thanks"};
    g->alreadyFinishText = {"Bye"};
    return *g;
  }
  QuestClient* giver = nullptr;
};

TEST_F(QuestGiversTest, TheOfferIsAcceptedOnThePressAfterItsLastPage) {
  giver->OnTriggerEnter(playerCollider());
  for (const char* page : {"Hello", "Wolves", "Help us"}) {
    SCOPED_TRACE(page);
    press("e");
    EXPECT_TRUE(giver->showGui);
    EXPECT_EQ(giver->showText, page);
    EXPECT_EQ(world.time().timeScale(), 0);
    EXPECT_NE(findGuiControl(world.system<Gui>(), page, GuiDrawKind::Label), nullptr);
  }
  // Showing the last page is not yet a yes: the fourth press closes the window and takes the
  // quest.
  EXPECT_FALSE(log->CheckQuestSlot(1));
  press("e");
  EXPECT_FALSE(giver->showGui);
  EXPECT_TRUE(log->CheckQuestSlot(1));
  EXPECT_TRUE(giver->acceptQuest);
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_EQ(world.input().cursorLock(), CursorLock::Locked);
  // The quest is now held with progress below the 5 it needs, so the ongoing text comes up.
  press("e");
  EXPECT_EQ(giver->showText, "Hurry");
}

TEST_F(QuestGiversTest, AFullLogShowsTheErrorForASecondAndTheOfferStays) {
  // Five other quests fill the log's five places, leaving none for quest 1.
  log->questSlot = {2, 3, 4, 5, 6};
  giver->OnTriggerEnter(playerCollider());
  // Three presses show the pages, and the fourth tries to accept and fails.
  for (int i = 0; i < 4; ++i) press("e");
  EXPECT_TRUE(giver->showError);
  EXPECT_NE(findGuiControl(world.system<Gui>(), "Quest Full...", GuiDrawKind::Label), nullptr);
  press("e");  // inert while the error shows
  EXPECT_FALSE(giver->showGui);
  world.runSeconds(1.1f);
  EXPECT_FALSE(giver->showError);
  EXPECT_FALSE(giver->acceptQuest);
  // Nothing was accepted, so the offer begins again at its first page.
  press("e");
  EXPECT_EQ(giver->showText, "Hello");
}

TEST_F(QuestGiversTest, AReadyQuestIsHandedInThenTheGiverIsDone) {
  log->questSlot = {1, 0, 0, 0, 0};
  // Equal to finishProgress, which is enough: the finishing page shows on the first press and the
  // second one pays.
  log->questProgress[1] = 5;
  bag->cash = 0;
  giver->OnTriggerEnter(playerCollider());
  press("e");
  EXPECT_EQ(giver->showText, "Thanks");
  press("e");
  EXPECT_EQ(bag->cash, 40);
  // 15 is the mark of a cleared quest here; the chain test sets the same value to stand for one
  // already done.
  EXPECT_EQ(log->questProgress[1], 15);
  EXPECT_FALSE(log->CheckQuestSlot(1));
  EXPECT_TRUE(world.console().contains("Clear"));
  EXPECT_TRUE(giver->questFinish);
  press("e");
  EXPECT_EQ(giver->showText, "Bye");
  EXPECT_TRUE(world.console().contains("Already Clear"));
}

TEST_F(QuestGiversTest, ARepeatedConditionMessageRewardsEachTime) {
  log->questSlot = {1, 0, 0, 0, 0};
  log->questProgress[1] = 5;
  bag->cash = 0;
  giver->OnTriggerEnter(playerCollider());
  giver->gameObject().sendMessage("CheckQuestCondition");
  giver->gameObject().sendMessage("CheckQuestCondition");
  EXPECT_EQ(bag->cash, 80);
  EXPECT_TRUE(log->CheckQuestSlot(1));  // the log is untouched
}

TEST_F(QuestGiversTest, AnyColliderLeavingMakesThePressInert) {
  giver->OnTriggerEnter(playerCollider());
  GameObject& rock = world.createObject("Rock");
  giver->OnTriggerExit(*rock.addComponent<SphereCollider>());
  EXPECT_TRUE(giver->enter);
  press("e");
  EXPECT_FALSE(giver->showGui);
  // A new entry by the player makes the press work again.
  giver->OnTriggerEnter(playerCollider());
  press("e");
  EXPECT_TRUE(giver->showGui);
  // Leaving in mid-talk closes the window and lets time run again, so the player is not left
  // standing in a paused game.
  giver->OnTriggerExit(playerCollider());
  EXPECT_FALSE(giver->showGui);
  EXPECT_EQ(giver->s, 0);
  EXPECT_EQ(world.time().timeScale(), 1);
}

TEST_F(QuestGiversTest, ATalkDoesNotOpenWhileAnotherWindowPausedTheGame) {
  giver->OnTriggerEnter(playerCollider());
  ASSERT_TRUE(openRpgWindow(world));
  press("e");
  EXPECT_FALSE(giver->showGui);
  EXPECT_EQ(giver->s, 0);
  closeRpgWindow(world);
  // The earlier press is not remembered; the talk opens on a new one after the other window has
  // gone.
  press("e");
  EXPECT_TRUE(giver->showGui);
}

TEST_F(QuestGiversTest, AChainStartsAtItsFirstUnclearedGiverAndHandsOver) {
  QuestClient& second = makeGiver("Smith", 2);
  quests->questData[2].finishProgress = 1;
  second.talkText = {"Ore"};
  second.finishQuestText = {"Good"};
  GameObject& zone = world.createObject("Chain");
  auto* chain = zone.addComponent<QuestTrigger>();
  chain->questClients = {giver->gameObject(), second.gameObject()};
  world.step();
  log->questProgress[1] = 15;  // the first quest is cleared
  // The trigger goes to the chain alone, yet the second giver ends up entered: the chain passes
  // the player on to its current giver, skipping the first because that quest is cleared.
  chain->OnTriggerEnter(playerCollider());
  EXPECT_EQ(chain->questStep, 1);
  EXPECT_TRUE(second.enter);
  press("e");
  EXPECT_EQ(second.showText, "Ore");
  press("e");
  EXPECT_TRUE(log->CheckQuestSlot(2));
  // Reaches the finishProgress of 1 set above, so the next press shows the finishing page.
  log->questProgress[2] = 1;
  press("e");
  EXPECT_EQ(second.showText, "Good");
  press("e");
  EXPECT_TRUE(second.questFinish);
  EXPECT_EQ(chain->questStep, 1);  // the last giver stays current
  EXPECT_FALSE(second.enter);
  // With two givers the valid steps are 0 and 1. The sequence check works the step out again, and
  // since both quests are cleared it rests on the last giver.
  chain->questStep = 7;  // damaged step
  chain->CheckQuestSequence();
  EXPECT_EQ(chain->questStep, 1);
}

TEST_F(QuestGiversTest, ATouchCountsOnlyForAHeldQuestAndThenGoes) {
  GameObject& o = world.createObject("Wolf Tail");
  auto* progress = o.addComponent<QuestProgressive>();
  progress->type = progressType::Trigger;
  world.step();
  // The quest is not in the log yet, so the touch neither counts nor uses up the object.
  progress->OnTriggerEnter(playerCollider());
  world.step();
  EXPECT_FALSE(o.destroying());
  log->questSlot = {1, 0, 0, 0, 0};
  progress->OnTriggerEnter(playerCollider());
  // The object is already on its way out after the first contact, so progress stays 1 and does not
  // become 2.
  progress->OnTriggerEnter(playerCollider());  // a second contact in the same step
  EXPECT_EQ(log->questProgress[1], 1);
  EXPECT_TRUE(o.destroying());

  GameObject& a = world.createObject("Arrival");
  // Left at its default type, the component counts as soon as it starts, without a touch, and
  // takes progress from 1 to 2.
  a.addComponent<QuestProgressive>();
  world.step();
  EXPECT_EQ(log->questProgress[1], 2);
}

TEST_F(QuestGiversTest, ASpawnerActsWithinItsProgressRange) {
  GameObject& bridge = world.createObject("Bridge");
  bridge.setActive(false);
  log->questSlot = {1, 0, 0, 0, 0};
  struct Case {
    int progress;
    bool shown;
  };
  // The lower bound is inclusive: with progressAbove at 5, progress 4 does nothing and 5 shows the
  // bridge. Each pass makes a new spawner, because it acts when it starts.
  for (const Case c : {Case{4, false}, Case{5, true}}) {
    SCOPED_TRACE(c.progress);
    bridge.setActive(false);
    log->questProgress[1] = c.progress;
    GameObject& o = world.createObject("Spawner");
    auto* spawner = o.addComponent<SpawnFromQuest>();
    spawner->questId = 1;
    spawner->progressAbove = 5;
    spawner->spawnObject = bridge;
    spawner->by = SpawmQType::Active;
    world.step();
    EXPECT_EQ(bridge.activeSelf(), c.shown);
  }
  GameObject& wolf = world.createTemplate("Wolf");
  GameObject& o = world.createObject("Den");
  o.transform().setPosition({3, 0, 1});
  auto* spawner = o.addComponent<SpawnFromQuest>();
  // With its other fields left at their defaults, the spawner makes a copy of the template at its
  // own position, {3, 0, 1}.
  spawner->spawnObject = wolf;
  world.step();
  GameObject* made = world.find("Wolf");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().position(), Vec3(3, 0, 1));
  // Renamed so that a later search for "Wolf" can find nothing but a newly made one.
  made->setName("First wolf");
  log->Clear(1);  // cleared: no longer held
  GameObject& o2 = world.createObject("Den2");
  o2.addComponent<SpawnFromQuest>()->spawnObject = wolf;
  world.step();
  // Clearing took the quest out of the log, and a spawner for a quest that is not held makes
  // nothing.
  EXPECT_EQ(world.find("Wolf"), nullptr);
}

}  // namespace
