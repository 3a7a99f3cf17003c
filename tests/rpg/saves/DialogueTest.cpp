// NPC talk: the typewriter's ticks in real time, completing a page, the pause, the zone,
// the message when done, and the rule that a talk opens only while the game runs.
#include <gtest/gtest.h>

#include "SaveKit.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/GuiProbe.h"
#include "rpg/fighters/hud/RpgWindow.h"
#include "rpg/saves/quests/Dialogue.h"

using namespace engine;
using namespace rpg;
using rpg::testkit::SaveWorld;

namespace {

// Counts the messages the talker's object receives.
class Listener : public Component {
 public:
  static constexpr const char* kTypeName = "DialogueTestListener";
  // Registers the method under the name that sendMessageWhenDone carries, so a message sent by
  // text can find it.
  static void Describe(TypeBuilder<Listener>& t) { t.op("OpenShop", &Listener::OpenShop); }
  void OpenShop() { ++heard; }
  int heard = 0;
};

class DialogueTest : public ::testing::Test, public SaveWorld {
 protected:
  DialogueTest() {
    GameObject& o = world.createObject("Villager");
    talk = o.addComponent<Dialogue>();
    listener = o.addComponent<Listener>();
    // The first page has two empty lines, one between texts and one at the end, so the tick count
    // can show that an empty line costs time too.
    talk->message = {common::TextDialogue{"abcdefghij", "", "vwxyz", ""}, common::TextDialogue{"Bye", "", "", ""}};
    talk->sendMessageWhenDone = "OpenShop";
    world.step();
    // Each test starts with the player already in the zone.
    talk->OnTriggerEnter(playerCollider());
  }
  Dialogue* talk = nullptr;
  Listener* listener = nullptr;
};

TEST_F(DialogueTest, APageIsTypedOneTickPerCharacterAndOnePerEmptyLine) {
  talk->NextPage();
  EXPECT_EQ(world.time().timeScale(), 0);  // typing runs in real time
  int ticks = 0;
  std::size_t typed = 0;
  // The frame limit ends the loop even if typing never finishes.
  for (int frame = 0; frame < 200 && talk->begin; ++frame) {
    const float before = talk->wait;
    world.step(0.02f);
    std::size_t now = 0;
    for (const auto& l : talk->str) now += l.size();
    // A tick shows as the wait falling back to 0 after it had reached the delay. The value from
    // before the step is needed, since the step itself resets it.
    if (talk->wait == 0 && before >= talk->delay) ++ticks;
    typed = now;
  }
  // 10 letters, 1 empty line, 5 letters and 1 empty line make 17 ticks, for 15 characters shown.
  EXPECT_EQ(ticks, 17);
  EXPECT_EQ(typed, 15u);
  EXPECT_EQ(talk->str[2], "vwxyz");
}

TEST_F(DialogueTest, APressWhileTypingCompletesThePageThenTheNextOpens) {
  press("e");
  ASSERT_TRUE(talk->begin);
  press("e");
  EXPECT_FALSE(talk->begin);
  EXPECT_EQ(talk->str[0], "abcdefghij");
  EXPECT_EQ(talk->s, 1);
  // Two pages take five presses: open, complete, open, complete, close. The message goes out once,
  // on the last.
  press("e");
  EXPECT_EQ(talk->wordComplete[0], "Bye");
  press("e");  // completes "Bye"
  press("e");  // closes
  EXPECT_FALSE(talk->showGui);
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_EQ(world.input().cursorLock(), CursorLock::Locked);
  EXPECT_EQ(listener->heard, 1);
  EXPECT_EQ(talk->s, 0);
}

TEST_F(DialogueTest, WithoutFreezingTheGameRunsAndLeavingCloses) {
  talk->freezeTime = false;
  talk->NextPage();
  EXPECT_TRUE(talk->showGui);
  EXPECT_EQ(world.time().timeScale(), 1);
  talk->OnTriggerExit(playerCollider());
  EXPECT_FALSE(talk->showGui);
  EXPECT_FALSE(talk->enter);
  // Coming back in after leaving starts the talk over; the first call opens the page and the
  // second completes it.
  talk->OnTriggerEnter(playerCollider());
  talk->NextPage();
  talk->NextPage();
  EXPECT_EQ(talk->s, 1);  // from the first page again
}

TEST_F(DialogueTest, ATalkDoesNotOpenWhileAnotherWindowPausedTheGame) {
  ASSERT_TRUE(openRpgWindow(world));
  // The press is dropped and not kept for later: after the other window closes, the talk still
  // needs a new request, here the button.
  press("e");
  EXPECT_FALSE(talk->showGui);
  EXPECT_EQ(talk->s, 0);
  EXPECT_EQ(world.time().timeScale(), 0);
  closeRpgWindow(world);
  ASSERT_TRUE(clickGuiAt(world, {510, 540, 260, 80}));  // the talk button
  EXPECT_TRUE(talk->showGui);
}

TEST_F(DialogueTest, DamagedTypingStateStaysInsideTheLines) {
  talk->NextPage();
  // A page has four lines, so 9 is past the end, and the cleared list has no line to type into.
  // Typing must rebuild all four without reading outside them.
  talk->line = 9;
  talk->i = -4;
  talk->str.clear();
  world.runFrames(30);
  EXPECT_EQ(talk->str.size(), 4u);
}

}  // namespace
