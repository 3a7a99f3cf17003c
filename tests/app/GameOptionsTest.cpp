#include "app/GameOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::GameMode;
using game::GameOptions;
using game::parseOptions;

namespace {

using Args = std::vector<std::string>;

// Uses EXPECT rather than ASSERT because a function that returns a value cannot use ASSERT. A
// refused line is therefore recorded as a failure and the caller still gets the options.
GameOptions parsed(const Args& args) {
  GameOptions o;
  std::string error;
  EXPECT_TRUE(parseOptions(args, o, error)) << error;
  EXPECT_EQ(error, "");
  return o;
}

TEST(GameOptionsTest, EachGameStartsFromItsFirstScene) {
  GameOptions story = parsed({"story"});
  EXPECT_EQ(story.mode, GameMode::Story);
  EXPECT_EQ(story.scene(), "MainMenu");
  EXPECT_EQ(story.frameLimit(), 600);
  EXPECT_EQ(story.scenesDir, GAME_SCENES_DIR);
  EXPECT_FALSE(story.quest || story.seed || story.autoplay || story.standStill || story.help);
  EXPECT_EQ(story.inputFile, "");
  EXPECT_EQ(story.prefsFile, "");

  GameOptions rpg = parsed({"rpg"});
  EXPECT_EQ(rpg.mode, GameMode::Rpg);
  EXPECT_EQ(rpg.scene(), "Title");
}

TEST(GameOptionsTest, TheAutoplayerStartsWhereItsPlanBeginsAndEndsTheRunItself) {
  struct Case {
    Args args;
    const char* scene;
    std::int64_t frames;
  };
  const Case cases[] = {
      {{"story", "--autoplay"}, "MainMenu", GameOptions::kAutoplayFrames},
      {{"story", "--autoplay", "--quest", "8"}, "MainScene", GameOptions::kAutoplayFrames},
      {{"story", "--autoplay", "--quest", "8", "--scene", "Loading", "--frames", "9"}, "Loading", 9},
      {{"story", "--quest", "8"}, "MainMenu", GameOptions::kDefaultFrames},
      {{"rpg", "--autoplay"}, "Title", GameOptions::kAutoplayFrames},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const GameOptions o = parsed(c.args);
    EXPECT_EQ(o.scene(), c.scene);
    EXPECT_EQ(o.frameLimit(), c.frames);
  }
}

TEST(GameOptionsTest, EveryOptionIsRead) {
  GameOptions o = parsed({"--scene", "Loading", "story", "--quest", "3", "--frames", "10", "--input", "in.txt",
                          "--prefs", "p.json", "--seed", "4294967295", "--scenes", "/s", "--autoplay", "--stand-still",
                          "--ad", "Video.result=Failed", "--ad=Banner.ready=false"});
  EXPECT_EQ(o.mode, GameMode::Story);
  EXPECT_EQ(o.scene(), "Loading");
  EXPECT_EQ(o.quest, 3);
  EXPECT_EQ(o.frameLimit(), 10);
  EXPECT_EQ(o.inputFile, "in.txt");
  EXPECT_EQ(o.prefsFile, "p.json");
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.scenesDir, "/s");
  EXPECT_TRUE(o.autoplay);
  EXPECT_TRUE(o.standStill);
  EXPECT_EQ(o.adSettings, (std::vector<std::string>{"Video.result=Failed", "Banner.ready=false"}));
}

TEST(GameOptionsTest, WindowAndShotAreReadInEitherForm) {
  GameOptions plain = parsed({"story"});
  EXPECT_FALSE(plain.window);
  EXPECT_EQ(plain.shotFile, "");
  EXPECT_FALSE(plain.limited());

  GameOptions window = parsed({"rpg", "--window"});
  EXPECT_TRUE(window.window);
  EXPECT_FALSE(window.limited());  // a window then runs until it is closed

  GameOptions shot = parsed({"rpg", "--shot=out.png", "--frames=5", "--scene=Arena Demo"});
  EXPECT_EQ(shot.shotFile, "out.png");
  EXPECT_EQ(shot.frameLimit(), 5);
  EXPECT_TRUE(shot.limited());
  EXPECT_EQ(shot.scene(), "Arena Demo");

  GameOptions windowShot = parsed({"story", "--window", "--window-shot=last.png", "--frames", "120"});
  EXPECT_TRUE(windowShot.window);
  EXPECT_EQ(windowShot.windowShotFile, "last.png");
  EXPECT_EQ(windowShot.shotFile, "");
}

TEST(GameOptionsTest, TheEarlierLimitWins) {
  struct Case {
    Args args;
    std::int64_t frames;
  };
  // Seconds count as 60 frames each: 1.5 gives 90, and 20 gives 1200, past the default 600. 0.01
  // would be 0.6 of a frame and becomes 1, so a run has at least one frame. When both limits are
  // given the smaller wins, in either order.
  const Case cases[] = {
      {{"rpg", "--seconds", "1.5"}, 90},  // no default frame limit once seconds are given
      {{"rpg", "--seconds", "20"}, 1200},
      {{"rpg", "--seconds", "0.01"}, 1},
      {{"rpg", "--frames", "100", "--seconds", "1"}, 60},
      {{"rpg", "--seconds", "1", "--frames", "30"}, 30},
  };
  for (const Case& c : cases) EXPECT_EQ(parsed(c.args).frameLimit(), c.frames) << c.args[2];
}

TEST(GameOptionsTest, HelpAnywhereIsValid) {
  EXPECT_TRUE(parsed({"--help"}).help);
  // An unknown game and a bad number would each be refused alone, but a help request anywhere
  // overrides them.
  EXPECT_TRUE(parsed({"chess", "--frames", "x", "-h"}).help);
}

TEST(GameOptionsTest, BadCommandLinesAreRefusedWithAReason) {
  struct Case {
    Args args;
    const char* mentions;  // the error names what is wrong
  };
  const Case cases[] = {
      {{}, "story or rpg"},
      {{"chess"}, "chess"},
      {{"story", "rpg"}, "story or rpg"},
      {{"story", "--bogus"}, "--bogus"},
      {{"story", "--scene"}, "--scene"},
      {{"story", "--scene", ""}, "--scene"},
      {{"story", "--frames"}, "--frames"},
      {{"story", "--frames", "0"}, "--frames"},
      {{"story", "--frames", "10x"}, "--frames"},
      {{"story", "--frames", "-5"}, "--frames"},
      {{"story", "--seconds", "0"}, "--seconds"},
      {{"story", "--seconds", "-1"}, "--seconds"},
      {{"story", "--seconds", "nan"}, "--seconds"},
      {{"story", "--seconds", "inf"}, "--seconds"},
      {{"story", "--seconds", "1e300"}, "--seconds"},
      {{"story", "--quest", "-1"}, "--quest"},
      {{"story", "--quest", "2.5"}, "--quest"},
      {{"rpg", "--quest", "2"}, "--quest"},
      {{"story", "--seed", "-1"}, "--seed"},
      {{"story", "--seed", "4294967296"}, "--seed"},
      {{"story", "--input"}, "--input"},
      {{"story", "--prefs"}, "--prefs"},
      {{"story", "--scenes"}, "--scenes"},
      {{"story", "--shot"}, "--shot"},
      {{"story", "--ad", "Video.result"}, "--ad"},
      {{"story", "--ad", "=Failed"}, "--ad"},
      {{"story", "--shot", ""}, "--shot"},
      {{"story", "--window", "--shot", "a.png"}, "--shot"},
      {{"story", "--window-shot", "a.png"}, "--window"},
      {{"story", "--window", "--window-shot", ""}, "--window-shot"},
      {{"story", "--stand-still"}, "--autoplay"},
  };
  for (const Case& c : cases) {
    GameOptions o;
    std::string error;
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_FALSE(parseOptions(c.args, o, error)) << shown;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << shown << "-> " << error;
  }
  EXPECT_NE(game::usage().find("--autoplay"), std::string::npos);
}

}  // namespace
