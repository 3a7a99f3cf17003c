// A warning that its cause raises every frame is written once per cause and object, and
// counted; the count is written when the cause ends or the run does.
#include "platform/core/Console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

using namespace engine;

namespace {

TEST(ConsoleRepeats, OnceForEachCauseAndObjectWithTheCountWhenItEnds) {
  World world;
  GameObject& a = world.createObject("A");
  GameObject& b = world.createObject("B");
  Console console;
  std::vector<std::string> echoed;
  console.setEcho([&](const std::string& line) { echoed.push_back(line); });
  for (int frame = 0; frame < 5; ++frame) {
    console.logOnce("stuck", a.handle(), "A is stuck");
    console.logOnce("stuck", b.handle(), "B is stuck");
    console.logOnce("lost", a.handle(), "A is lost");
  }
  EXPECT_EQ(console.lines(), (std::vector<std::string>{"A is stuck", "B is stuck", "A is lost"}));

  console.endRepeat("stuck", a.handle());
  EXPECT_EQ(console.lines().back(), "A is stuck (5 times in all)");
  console.endRepeat("stuck", a.handle());  // already ended: nothing
  console.logOnce("stuck", a.handle(), "A is stuck");
  EXPECT_EQ(console.lines().back(), "A is stuck") << "a cause that comes back is told again";
  console.endRepeat("stuck", a.handle());
  EXPECT_EQ(console.lines().back(), "A is stuck") << "once is no repeat: no count";

  for (int frame = 0; frame < 2; ++frame) console.logOnce("late", b.handle(), "B is late");
  console.endRepeatsOf(b.handle());  // B goes
  EXPECT_EQ(console.lines().back(), "B is late (2 times in all)");
  console.logOnce("stuck", b.handle(), "B is stuck");
  for (int frame = 0; frame < 4; ++frame) console.logOnce("stuck", b.handle(), "B is stuck");
  console.endRepeats();  // the end of the run
  const std::vector<std::string> last(console.lines().end() - 2, console.lines().end());
  EXPECT_EQ(last, (std::vector<std::string>{"A is lost (5 times in all)", "B is stuck (5 times in all)"}));
  EXPECT_EQ(echoed, console.lines());
}

TEST(ConsoleRepeats, AnObjectMadeInTheSlotOfADestroyedOneIsToldAgain) {
  World world;
  GameObject* first = &world.createObject("First");
  const Handle gone = first->handle();
  world.console().logOnce("stuck", gone, "First is stuck");
  world.destroy(*first);
  world.step();
  GameObject& second = world.createObject("Second");
  world.console().logOnce("stuck", second.handle(), "Second is stuck");
  EXPECT_EQ(world.console().count("Second is stuck"), 1);
}

TEST(ConsoleRepeats, TheWorldWritesTheCountsItStillHoldsWhenItEnds) {
  std::vector<std::string> echoed;
  {
    World world;
    world.console().setEcho([&](const std::string& line) { echoed.push_back(line); });
    GameObject& a = world.createObject("A");
    for (int frame = 0; frame < 3; ++frame) world.console().logOnce("stuck", a.handle(), "A is stuck");
  }
  EXPECT_EQ(echoed, (std::vector<std::string>{"A is stuck", "A is stuck (3 times in all)"}));
}

}  // namespace
