// The conversation panel (pages, speakers, the success rule by quest, overlap), the quest
// intros' timelines and the short cutscenes.
#include <gtest/gtest.h>

#include <string>

#include "platform/packages/Typewriter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "story/levels/cutscenes/CutsceneManager.h"
#include "tests/story/levels/actions/ActionsKit.h"

using namespace engine;
using actionstest::ActionsLevel;

namespace {

// Checks dialogues, quest intros and short cutscenes by starting them on a small hand-built level
// and reading the scene objects at chosen moments of world time. The TalkTest fixture builds a
// hidden panel, with one line object that carries both the text and the typewriter, and two hidden
// portraits. IntroTest further down builds the info box and the cameras instead. A test fills the
// conversation fields first, then calls start with a quest number, then starts a routine directly
// or by name. Most timing checks sit a fraction of a second beside a boundary, so changing a wait
// means recounting the test's timeline.
class TalkTest : public ActionsLevel {
 public:
  TalkTest() {
    uf->converationPanel = ref("ConversationPanel", false);
    GameObject& line = make("Line", true, &*uf->converationPanel);
    text = line.addComponent<Text>();
    typewriter = line.addComponent<Typewriter>();
    uf->conversText = Ref<Text>(text);
    uf->person1Image = Ref<Image>(make("Portrait1", false, &*uf->converationPanel).addComponent<Image>());
    uf->person2Image = Ref<Image>(make("Portrait2", false, &*uf->converationPanel).addComponent<Image>());
  }
  // The speakers' names double as the portraits' sprite names, which is how the first test can
  // tell that both images were set. With twoPerson false the dialogue has one speaker for its
  // lines.
  static story::UsefulFunctions::Conversations dialogue(std::vector<std::string> lines, bool twoPerson = true) {
    return {"Mother", "Son", std::move(lines), twoPerson};
  }
  bool speaker1() const { return shown(&uf->person1Image->gameObject()); }
  bool speaker2() const { return shown(&uf->person2Image->gameObject()); }

  Text* text = nullptr;
  Typewriter* typewriter = nullptr;
};

// The dialogue is started by its field's name, so this also covers the lookup from "roomConvo" to
// the field. Three lines of 3 s each make 9 s, after which the panel must be gone and the HUD
// back.
TEST_F(TalkTest, ATwoPersonDialogueAlternatesSpeakersEveryThreeSecondsAndGivesTheHudBack) {
  uf->roomConvo = dialogue({"Hello", "Hi mum", "Dinner is ready"});
  start(2);
  call("StartConversations", std::string("roomConvo"));
  world.step();
  EXPECT_TRUE(shown(uf->converationPanel));
  EXPECT_FALSE(shown(arrow)) << "the arrow object hides as a whole";
  EXPECT_FALSE(shown(hudCanvas));
  EXPECT_FALSE(shown(joystick));
  EXPECT_EQ(uf->person1Image->sprite, "Mother");
  EXPECT_EQ(uf->person2Image->sprite, "Son");
  const struct {
    const char* line;
    bool first;
  } pages[] = {{"Hello", true}, {"Hi mum", false}, {"Dinner is ready", true}};
  // Each pass checks a page and then waits out its 3 s. The third wait therefore runs past the
  // last page, and the checks after the loop see the closed panel.
  for (const auto& page : pages) {
    SCOPED_TRACE(page.line);
    EXPECT_EQ(text->text, page.line);
    EXPECT_EQ(typewriter->text(), page.line);
    EXPECT_EQ(speaker1(), page.first);
    EXPECT_EQ(speaker2(), !page.first);
    world.runSeconds(3);
  }
  EXPECT_FALSE(shown(uf->converationPanel));
  EXPECT_TRUE(shown(arrow));
  EXPECT_TRUE(shown(hudCanvas));
  EXPECT_TRUE(shown(joystick));
  EXPECT_FALSE(qm->isSuccess) << "quest 2 ends no quest by talking";
  EXPECT_EQ(lines("conversation: Hi mum"), 1);
}

// Line "B" leaves the second portrait on when the first dialogue ends. The one-person dialogue
// turns the first portrait on and does not turn the second off, so both show during "C".
TEST_F(TalkTest, AOnePersonDialogueAfterATwoPersonOneLeavesTheSecondPortraitShown) {
  uf->shopConversations = dialogue({"A", "B"});
  uf->talkWithGirl = dialogue({"C"}, false);
  start(2);
  uf->StartConversations(uf->shopConversations);
  // Two lines take 6 s; the extra 0.1 s makes sure the first dialogue has ended before the next
  // begins, so the two do not overlap.
  world.runSeconds(6.1f);
  uf->StartConversations(uf->talkWithGirl);
  EXPECT_TRUE(speaker1());
  EXPECT_TRUE(speaker2());
}

// Quest 0 succeeds without the key talk, quests 1 and 3 only with it, and quest 5 not even then.
// Quest 11 is tried without the key talk and gives no success.
TEST_F(TalkTest, TheSuccessRuleGoesByQuestAndByTheKeyConversation) {
  struct Case {
    int quest;
    bool keyTalkReached;
    bool success;
  };
  const Case cases[] = {{0, false, true}, {1, false, false}, {1, true, true}, {3, false, false},
                        {3, true, true},  {5, true, false},  {11, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("quest " + std::to_string(c.quest) + (c.keyTalkReached ? " after the key talk" : ""));
    // Each case needs a fresh level, so the fixture is built by hand inside the loop. The empty
    // TestBody is there because gtest declares it pure virtual. The framework does not call SetUp
    // on such an object, so the constructors must do the whole set-up.
    struct Level : TalkTest {
      void TestBody() override {}
    } level;
    level.uf->receptionConvoWithSon = dialogue({"One", "Two"});
    level.start(c.quest);
    level.call("StartConversations", std::string("receptionConvoWithSon"));
    // Two lines end at 6 s. Stopping at 5 s lands inside the second line, and 1.1 s more passes
    // the end at 6.1 s, so the flag is raised while the talk still runs and must be read at its
    // end.
    level.world.runSeconds(5);
    level.uf->isConvoComplete = c.keyTalkReached;  // set before the last line ends
    level.world.runSeconds(1.1f);
    EXPECT_EQ(level.qm->isSuccess, c.success);
  }
}

TEST_F(TalkTest, AnEmptyDialogueShowsAndHidesThePanelAtOnceAndStillEndsQuest0) {
  start(0);
  // No world step follows, so the panel must be closed and the success set before this call
  // returns.
  uf->StartConversations(dialogue({}));
  EXPECT_FALSE(shown(uf->converationPanel));
  EXPECT_TRUE(shown(hudCanvas));
  EXPECT_TRUE(qm->isSuccess);
  call("StartConversations", std::string("noSuchTalk"));
  EXPECT_EQ(lines("No conversation named \"noSuchTalk\"; nothing starts"), 1);
}

// Both dialogues write to the same text on their own clocks. The first writes at 0 and 3 s and
// ends at 6 s; the second starts at 1 s, writes again at 4 and 7 s and ends at 10 s. The checks
// fall at 1, 3.05, 6.05, 9.05 and 12.05 s. At 6.05 s the panel is hidden although "Kitchen 2" is
// still the current text.
TEST_F(TalkTest, TwoDialoguesOverlapOnThePanelAndTheFirstToFinishHidesIt) {
  uf->talkWithOldMan = dialogue({"Old 1", "Old 2"});
  uf->innerKitchen_convo = dialogue({"Kitchen 1", "Kitchen 2", "Kitchen 3"});
  start(6);
  uf->StartConversations(uf->talkWithOldMan);
  world.runSeconds(1);
  uf->StartConversations(uf->innerKitchen_convo);
  EXPECT_EQ(text->text, "Kitchen 1");
  world.runSeconds(2.05f);
  EXPECT_EQ(text->text, "Old 2");
  world.runSeconds(3);
  EXPECT_FALSE(shown(uf->converationPanel)) << "the first dialogue ended and hid the panel";
  EXPECT_EQ(text->text, "Kitchen 2");
  world.runSeconds(3);
  EXPECT_EQ(text->text, "Kitchen 3");
  world.runSeconds(3);
  EXPECT_TRUE(shown(hudCanvas));
}

TEST_F(TalkTest, TheReceptionAndTheSecondLevelSceneStartTheirDialogues) {
  uf->receptionConvo = dialogue({"Welcome"});
  uf->second_LvlConvo = dialogue({"Nice day"});
  uf->walkingWomen = ref("Woman", false);
  Animator& woman = actionstest::addModelAnimator(*uf->walkingWomen);
  // Set beforehand, so that the false read at the end can only come from Off_Run_Animator or the
  // scene before it, not from a default.
  woman.setBool("run", true);
  start(1);
  call("StartReception_Convo");
  EXPECT_EQ(text->text, "Welcome");
  world.runSeconds(3.1f);
  call("secondLvlCutscene_Coroutine");
  EXPECT_TRUE(shown(uf->walkingWomen));
  // The scene waits 3 s before it talks: the panel is still hidden at 2.9 s, and the line is there
  // at 3.1 s.
  world.runSeconds(2.9f);
  EXPECT_FALSE(shown(uf->converationPanel));
  world.runSeconds(0.2f);
  EXPECT_EQ(text->text, "Nice day");
  call("Off_Run_Animator");
  EXPECT_FALSE(woman.getBool("run"));
}

class IntroTest : public ActionsLevel {
 public:
  IntroTest() {
    infoBox = &make("InfoBox", false);
    infoText = make("InfoText", true, infoBox).addComponent<Text>();
    qm->infoBox = Ref<GameObject>(infoBox);
    qm->CutSceneCam = ref("CutSceneCam", false);
    // Twelve entries cover indices 0 to 11, the highest quest number tried here.
    GameObject& flyIn = make("FlyIn", false);
    flyIn.addComponent<story::CutsceneManager>()->scene.resize(12);
    qm->CutSceneCam1 = Ref<GameObject>(flyIn);
    // Ten cameras cover quests 0 to 9. Quests 10 and 11 have no entry and go through the fly-in
    // object instead.
    for (int i = 0; i < 10; ++i) uf->strtCutsceneCam.push_back(ref("Intro" + std::to_string(i), false));
  }
  GameObject* infoBox = nullptr;
  Text* infoText = nullptr;
};

TEST_F(IntroTest, QuestIntrosShowTheStatementTheQuestModelAndTheirCameraForFiveSeconds) {
  for (int quest : {0, 4, 9, 10, 11}) {
    SCOPED_TRACE("quest " + std::to_string(quest));
    struct Level : IntroTest {
      void TestBody() override {}
    } level;
    level.start(quest);
    // Switched off by hand, so that its return after 5 s shows that the intro itself turns it on.
    level.playerCamera->setActive(false);
    const bool flyIn = quest >= 10;
    // The checks below run without a world step, so the routine must do its first part, up to its
    // first wait, inside startRoutine.
    level.uf->startRoutine(flyIn ? level.uf->CutScene_lvlnew() : level.uf->StartCutscene_Coroutine());
    EXPECT_EQ(level.infoText->text, "Statement " + std::to_string(quest));
    EXPECT_TRUE(shown(level.infoBox));
    const int questModel = level.uf->activePlayerIndex[static_cast<std::size_t>(quest)];
    EXPECT_EQ(level.change->GetActivePlayerIndex(), questModel);
    EXPECT_FALSE(shown(level.hudCanvas));
    if (flyIn) {
      EXPECT_EQ(level.qm->CutSceneCam1->getComponent<story::CutsceneManager>()->questNo, quest);
      EXPECT_FALSE(shown(level.qm->CutSceneCam));
    } else {
      EXPECT_TRUE(shown(level.qm->CutSceneCam));
      EXPECT_TRUE(shown(level.uf->strtCutsceneCam[static_cast<std::size_t>(quest)]));
    }
    level.world.runSeconds(4.9f);
    EXPECT_FALSE(shown(level.playerCamera));
    level.world.runSeconds(0.2f);
    EXPECT_TRUE(shown(level.playerCamera));
    EXPECT_FALSE(shown(level.qm->CutSceneCam));
    // The guard also keeps the index in range: the list ends at 9, and the fly-in quests are 10
    // and 11.
    if (!flyIn) {
      EXPECT_FALSE(shown(level.uf->strtCutsceneCam[static_cast<std::size_t>(quest)]));
    }
    EXPECT_TRUE(shown(level.infoBox)) << "the start button closes it";
  }
}

TEST_F(IntroTest, TheShopAndCarCutscenesHoldTheCutsceneCameraForSevenSeconds) {
  uf->shopCutscene = ref("ShopScene", false);
  uf->carCutscene_parent = ref("CarScene", false);
  uf->buyParticles_Parent = ref("Particles", false);
  start(0);
  call("lvl1_ShopCutscene");
  EXPECT_TRUE(shown(uf->shopCutscene));
  EXPECT_TRUE(shown(qm->CutSceneCam));
  world.runSeconds(7.05f);
  EXPECT_FALSE(shown(uf->shopCutscene));
  EXPECT_FALSE(shown(qm->CutSceneCam));
  EXPECT_TRUE(shown(uf->buyParticles_Parent));
  call("lvl2_carCutscene");
  EXPECT_TRUE(shown(uf->carCutscene_parent));
  world.runSeconds(6.9f);
  // Still false at 6.9 s, which also shows that the shop cutscene before it reported no success;
  // only the end of the car cutscene does, by 7.1 s.
  EXPECT_FALSE(qm->isSuccess);
  world.runSeconds(0.2f);
  EXPECT_FALSE(shown(uf->carCutscene_parent));
  EXPECT_TRUE(qm->isSuccess);
}

}  // namespace
