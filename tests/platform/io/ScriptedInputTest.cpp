/*
 * Runs text scripts through a ScriptedInput and checks what a game would read from Input in each
 * frame. Driver stands in for the world: its step() raises the frame number and calls
 * beginFrame(), and the script then carries out the commands due by that frame. The tests step and
 * look in turn, because the down and up states last a single frame. Joystick and quit commands go
 * to handlers instead, and lines that cannot be read end up in the console.
 */
#include "platform/io/ScriptedInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Input.h"

using engine::Console;
using engine::Input;
using engine::ScriptedInput;
using engine::Vec2;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Feeds a script to an Input frame by frame, as the world does.
struct Driver {
  // Declared before input, so it is destroyed after it and outlives the script that was given this
  // console.
  Console console;
  Input input;
  ScriptedInput* script = nullptr;  // owned by input
  std::int64_t frame = 0;

  Driver(const std::string& text, const std::string& name = "test.txt") {
    auto s = std::make_unique<ScriptedInput>(text, name, console);
    // The plain pointer is taken before the move, which leaves s empty. It stays valid because
    // input now owns the same object.
    script = s.get();
    input.addSource(std::move(s));
  }
  void step() {
    // Raised before the call, so the first frame fed is 1 and its time is one kDt.
    ++frame;
    input.beginFrame(frame, static_cast<double>(frame) * kDt, kDt);
  }
};

TEST(ScriptedInputTest, CommandsLandOnTheirFrames) {
  // The lines are not in frame order on purpose, "C" and "c" must mean the same key, and the two
  // spaces in the typed text come out as one.
  Driver d(R"(# a comment, then a blank line

at 3 press Fire1      # trailing comment
at 5 release Fire1
at 2 key down C
at 4 key up c
at 2 axis Vertical -0.5
at 6 click 100 200
at 8 mouse down 1
at 9 mouse up 1
at 7 pointer 10.5 20
at 8 joystick Move_Turn_Joystick 0 1
at 10 key down left shift
at 10 type Richea  Moon
at 10 quit
)");
  std::vector<std::pair<std::string, Vec2>> joystick;
  // Setting the handlers after the script has been read loses nothing, since commands run only
  // when a frame is fed.
  d.script->setJoystickHandler([&](std::string_view name, Vec2 axes) { joystick.emplace_back(name, axes); });
  int quits = 0;
  d.script->setQuitHandler([&] { ++quits; });
  EXPECT_EQ(d.script->commandCount(), 13u);

  struct Expect {
    bool fire, fireDown, fireUp, c, cDown, cUp, mouse0, mouse0Down, mouse0Up, mouse1;
  };
  // A row holds the state after that frame. Fire1 is pressed at 3 and released at 5: down is true
  // in 3 only, held in 3 and 4, up in 5 only. A click takes two frames: it goes down in 6 and up
  // in 7 with no command of its own there.
  const Expect frames[] = {
      /* 1 */ {false, false, false, false, false, false, false, false, false, false},
      /* 2 */ {false, false, false, true, true, false, false, false, false, false},
      /* 3 */ {true, true, false, true, false, false, false, false, false, false},
      /* 4 */ {true, false, false, false, false, true, false, false, false, false},
      /* 5 */ {false, false, true, false, false, false, false, false, false, false},
      /* 6 */ {false, true, false, false, false, false, true, true, false, false},  // Fire1 is mouse 0 too
      /* 7 */ {false, false, true, false, false, false, false, false, true, false},
      /* 8 */ {false, false, false, false, false, false, false, false, false, true},
      /* 9 */ {false, false, false, false, false, false, false, false, false, false},
  };
  for (const Expect& e : frames) {
    d.step();
    SCOPED_TRACE("frame " + std::to_string(d.frame));
    // The fire column leaves out the mouse, so frame 6 passes through mouse0.
    EXPECT_EQ(d.input.getButton("Fire1"), e.fire || e.mouse0);
    EXPECT_EQ(d.input.getButtonDown("Fire1"), e.fireDown);
    EXPECT_EQ(d.input.getButtonUp("Fire1"), e.fireUp);
    EXPECT_EQ(d.input.getKey("c"), e.c);
    EXPECT_EQ(d.input.getKeyDown("c"), e.cDown);
    EXPECT_EQ(d.input.getKeyUp("c"), e.cUp);
    EXPECT_EQ(d.input.getMouseButton(0), e.mouse0);
    EXPECT_EQ(d.input.getMouseButtonDown(0), e.mouse0Down);
    EXPECT_EQ(d.input.getMouseButtonUp(0), e.mouse0Up);
    EXPECT_EQ(d.input.getMouseButton(1), e.mouse1);
    // An axis keeps the value it was given at frame 2; no later line repeats it.
    EXPECT_EQ(d.input.getAxis("Vertical"), d.frame >= 2 ? -0.5f : 0.0f);
    if (d.frame == 6) {
      EXPECT_EQ(d.input.mousePosition(), Vec2(100, 200));
    } else if (d.frame == 7) {
      EXPECT_EQ(d.input.mousePosition(), Vec2(10.5f, 20));
    }
    // The handler is called once, in frame 8, and not again in the frames after it.
    EXPECT_EQ(joystick.size(), d.frame >= 8 ? 1u : 0u);
  }
  ASSERT_EQ(joystick.size(), 1u);
  EXPECT_EQ(joystick[0].first, "Move_Turn_Joystick");
  EXPECT_EQ(joystick[0].second, Vec2(0, 1));

  // Nine frames have been fed and quit is due at 10, so the next step has to change this.
  EXPECT_FALSE(d.script->quitRequested());
  d.step();
  EXPECT_TRUE(d.input.getKey("left shift"));
  EXPECT_EQ(d.input.inputString(), "Richea Moon");
  EXPECT_TRUE(d.script->quitRequested());
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(d.script->finished());
  EXPECT_TRUE(d.console.lines().empty());
}

TEST(ScriptedInputTest, ALateCommandRunsAtTheNextFrameFed) {
  Driver d("at 0 press jump\nat 0 click 5 5\n");
  d.step();  // the world's first frame is 1
  EXPECT_TRUE(d.input.getButtonDown("jump"));
  EXPECT_TRUE(d.input.getMouseButtonDown(0));
  // The click ran late, in frame 1, and its release still comes one frame after that, not one
  // after frame 0.
  d.step();
  EXPECT_TRUE(d.input.getMouseButtonUp(0));
  EXPECT_TRUE(d.script->finished());
}

TEST(ScriptedInputTest, HeldKeysRampTheKeyboardAxis) {
  Driver d("at 1 key down d\nat 31 key up d\nat 32 key down a\n");
  d.input.setAxisSetup("Horizontal", {"a", "d", "left", "right", 3.0f, 3.0f, true});
  // At 3 units a second, one frame of 1/60 adds 0.05. The axis thus reaches 1 in frame 20, which
  // is why the loop below changes its check there.
  const float step = 3.0f * kDt;
  float last = 0;
  for (int f = 1; f <= 30; ++f) {
    d.step();
    float v = d.input.getAxis("Horizontal");
    if (f < 20) {
      EXPECT_NEAR(v, step * static_cast<float>(f), 1e-4f) << "frame " << f;
      EXPECT_GT(v, last);
    } else {
      EXPECT_FLOAT_EQ(v, 1.0f) << "frame " << f;
    }
    // The raw axis skips the ramp and is at its full value from the first frame.
    EXPECT_FLOAT_EQ(d.input.getAxisRaw("Horizontal"), 1.0f);
    last = v;
  }
  d.step();  // released: snaps to 0
  EXPECT_EQ(d.input.getAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(d.input.getAxisRaw("Horizontal"), 0.0f);
  d.step();  // the other way, from 0
  EXPECT_NEAR(d.input.getAxis("Horizontal"), -step, 1e-4f);
}

TEST(ScriptedInputTest, BadLinesAreReportedWithFileAndLineAndSkipped) {
  Driver d(R"(at 1 press Fire2
at x press Fire1
jump
at 2 dance
at 2 press
at 2 press Fire1 Fire2
at -1 press Fire1
at 2 axis Horizontal abc
at 2 mouse down 7
at 2 key sideways c
at 2 click 1
at 2 joystick Move 0 nan
at 2 quit now
at
at 3 release Fire2
)",
           "levels/demo.txt");
  const int badLines[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  ASSERT_EQ(d.console.lines().size(), std::size(badLines));
  for (std::size_t i = 0; i < std::size(badLines); ++i) {
    const std::string prefix = "Input script levels/demo.txt line " + std::to_string(badLines[i]) + " skipped: ";
    // rfind() with position 0 can match only at the start of the line, so a result of 0 means the
    // line begins with the prefix.
    EXPECT_EQ(d.console.lines()[i].rfind(prefix, 0), 0u) << d.console.lines()[i];
  }
  EXPECT_EQ(d.script->commandCount(), 2u);

  d.step();
  EXPECT_TRUE(d.input.getButtonDown("Fire2"));
  d.step();
  // Three bad lines name Fire1. Had the one for frame -1 or the one with an extra word been
  // accepted in part, the button would be held by now.
  EXPECT_FALSE(d.input.getButton("Fire1"));
  d.step();
  EXPECT_TRUE(d.input.getButtonUp("Fire2"));
  EXPECT_TRUE(d.script->finished());
}

TEST(ScriptedInputTest, AMissingFileGivesAnEmptyScriptAndAConsoleLine) {
  Console console;
  auto script = ScriptedInput::fromFile("/nonexistent/input.txt", console);
  // The caller gets a usable script even when the file is missing; it merely has no commands.
  EXPECT_EQ(script->commandCount(), 0u);
  ASSERT_EQ(console.lines().size(), 1u);
  EXPECT_NE(console.lines()[0].find("/nonexistent/input.txt"), std::string::npos);
}

}  // namespace
