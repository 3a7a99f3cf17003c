#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/packages/Typewriter.h"

using namespace engine;

namespace {

class TypewriterTest : public ::testing::Test {
 protected:
  TypewriterTest() : panel(world.createObject("conversText")), tw(panel.addComponent<Typewriter>()) {
    tw->charactersPerSecond = 10;
    tw->setOutput([this](const std::string& s) { written.push_back(s); });
    world.step();
  }
  World world;
  // World has to come first and panel before tw, because each is initialised from the one above
  // it.
  GameObject& panel;
  Typewriter* tw;
  std::vector<std::string> written;
};

TEST_F(TypewriterTest, RevealsAtItsRateInScaledTime) {
  tw->type("Hello");
  EXPECT_TRUE(tw->isTyping());
  EXPECT_EQ(tw->shown(), "");
  // 0.6 s is enough for six characters, one more than needed, which leaves room for rounding. A
  // character takes two frames, yet written holds each state once, starting with the empty text.
  world.runFrames(12, 0.05f);  // 0.6 s at 10 per second
  EXPECT_EQ(tw->shown(), "Hello");
  EXPECT_FALSE(tw->isTyping());
  EXPECT_EQ(written, (std::vector<std::string>{"", "H", "He", "Hel", "Hell", "Hello"}));

  // A pause holds it.
  tw->type("Paused");
  world.time().setTimeScale(0);
  world.runFrames(30);
  EXPECT_EQ(tw->shown(), "");
  EXPECT_TRUE(tw->isTyping());
  world.time().setTimeScale(1);
  world.runFrames(3, 0.1f);
  EXPECT_EQ(tw->shown(), "Pau");
}

TEST_F(TypewriterTest, FinishShowsAllAndANewTextStartsOver) {
  tw->type("First line");
  world.runFrames(3, 0.1f);
  EXPECT_EQ(tw->shown(), "Fir");
  tw->type("Second");
  EXPECT_EQ(tw->shown(), "");
  world.runFrames(2, 0.1f);
  EXPECT_EQ(tw->shown(), "Se");
  tw->finish();
  EXPECT_EQ(tw->shown(), "Second");
  EXPECT_FALSE(tw->isTyping());
  // A leftover reveal of either text would write again during these frames and show up as the last
  // output.
  world.runFrames(10, 0.1f);
  EXPECT_EQ(written.back(), "Second");
}

TEST_F(TypewriterTest, NeverSplitsACharacter) {
  tw->type("\xC3\xA9t\xC3\xA9");  // "été": three characters, five bytes
  world.step(0.1f);
  EXPECT_EQ(tw->shown(), "\xC3\xA9");
  // One long frame may reveal several characters: 0.2 s gives the remaining two.
  world.step(0.2f);
  EXPECT_EQ(tw->shown(), "\xC3\xA9t\xC3\xA9");
}

TEST_F(TypewriterTest, ShowsAtOnceWhenThereIsNothingToAnimate) {
  // None of these rates gives a usable delay, and an inactive object cannot run the reveal. The
  // whole text therefore has to be there when type() returns, without a frame in between.
  struct Case {
    float rate;
    bool hidden;
  } cases[] = {{0, false}, {-5, false}, {NAN, false}, {INFINITY, false}, {10, true}};
  for (const auto& c : cases) {
    tw->charactersPerSecond = c.rate;
    panel.setActive(!c.hidden);
    tw->type("Now");
    EXPECT_EQ(tw->shown(), "Now") << c.rate;
    EXPECT_FALSE(tw->isTyping()) << c.rate;
  }
  EXPECT_FALSE(world.console().contains("Coroutine couldn't be started because the game object 'conversText' is inactive"));
}

TEST_F(TypewriterTest, HidingThePanelStopsTyping) {
  tw->type("Interrupted");
  world.step(0.2f);
  panel.setActive(false);
  EXPECT_FALSE(tw->isTyping());
  panel.setActive(true);
  world.runFrames(5, 0.1f);
  // Showing the panel again does not resume the reveal: it stays at the two characters reached
  // after 0.2 s.
  EXPECT_EQ(tw->shown(), "In");
}

TEST_F(TypewriterTest, AnOutputThatStartsAnotherTextWins) {
  tw->setOutput([this](const std::string& s) {
    // Starts a new text from inside the first one's output. The first reveal has to give way, or
    // its "AB" and "ABC" would replace the new text.
    if (s == "A") tw->type("xyz");
  });
  tw->type("ABC");
  world.runFrames(10, 0.1f);
  EXPECT_EQ(tw->text(), "xyz");
  EXPECT_EQ(tw->shown(), "xyz");
}

}  // namespace
