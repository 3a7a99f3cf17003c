// The moving props and the cursor lock both games share, run against both twins: the same
// defaults, periods and turns, and stillness while the game is paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "rpg/fighters/movement/LockMouse.h"
#include "rpg/fighters/props/RotateObject.h"
#include "rpg/fighters/props/UpDownObject.h"
#include "story/player/world/LockMouseC.h"
#include "story/player/world/RotateObjectC.h"
#include "story/player/world/UpDownObjectC.h"

using namespace engine;

namespace {

// The aliases let one body drive both games' props; the tests rely on the components' defaults, so
// changing a default in one game fails that twin alone.
struct RpgTwin {
  using Rotate = rpg::RotateObject;
  using UpDown = rpg::UpDownObject;
  using Lock = rpg::LockMouse;
};

struct StoryTwin {
  using Rotate = story::RotateObjectC;
  using UpDown = story::UpDownObjectC;
  using Lock = story::LockMouseC;
};

template <class Twin>
class TwinPropsTest : public ::testing::Test {
 protected:
  World world;
};

using Twins = ::testing::Types<RpgTwin, StoryTwin>;
class TwinNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, RpgTwin> ? "RolePlaying" : "Story";
  }
};
TYPED_TEST_SUITE(TwinPropsTest, Twins, TwinNames);

TYPED_TEST(TwinPropsTest, UpDownGoesBackAndForthAndCountsPeriodsEvenStill) {
  World& w = this->world;
  GameObject& platform = w.createObject("Platform");
  platform.addComponent<typename TypeParam::UpDown>();
  GameObject& still = w.createObject("Still");
  auto* quiet = still.addComponent<typename TypeParam::UpDown>();
  // No movement, yet its wait timer must keep running; that is what the period count below checks.
  quiet->moveY = 0;
  int periods = 0;
  // bottom starts above any height the platform reaches, so the first sample replaces it.
  float top = 0, bottom = 10;
  for (int frame = 0; frame < 200; ++frame) {
    const float before = quiet->wait;
    w.step();
    // The timer grows until a period ends and then drops, so each drop counts as one period. At 60
    // frames a second, 200 frames last 3.3 s and hold three full periods of one second.
    if (quiet->wait < before) ++periods;
    const float y = platform.transform().position().y;
    top = std::max(top, y);
    // The platform also starts at 0, so early frames would pass the check without any descent.
    // Sampling begins about 1.5 s in, halfway down the second period.
    if (frame > 90) bottom = std::min(bottom, y);
  }
  EXPECT_NEAR(top, 5, 0.3f);
  EXPECT_NEAR(bottom, 0, 0.3f) << "back down in the second period";
  EXPECT_EQ(still.transform().position(), Vec3(0, 0, 0));
  EXPECT_EQ(periods, 3);
}

TYPED_TEST(TwinPropsTest, RotateTurnsAboutItsOwnAxesInGameTime) {
  World& w = this->world;
  GameObject& coin = w.createObject("Coin");
  coin.addComponent<typename TypeParam::Rotate>();
  w.runSeconds(2);
  // The default turn is 5 degrees a second about y, so two seconds give 10.
  EXPECT_NEAR(coin.transform().eulerAngles().y, 10, 0.2f);

  GameObject& tilted = w.createObject("Tilted");
  tilted.transform().setEulerAngles({45, 0, 0});
  auto* spin = tilted.addComponent<typename TypeParam::Rotate>();
  spin->rotateY = 0;
  spin->rotateZ = 30;
  w.runSeconds(1);
  // About its own forward axis the tilt stays; about the world's it would not.
  EXPECT_NEAR(tilted.transform().eulerAngles().x, 45, 0.2f);
  EXPECT_NEAR(tilted.transform().eulerAngles().z, 30, 0.2f);

  w.time().setTimeScale(0);
  // Taken after the time scale is zero, since the coin kept turning during the tilted object's
  // second. With no game time passing, the rotation must stay exactly equal, without a tolerance.
  const Quat held = coin.transform().rotation();
  GameObject& platform = w.createObject("Platform");
  platform.addComponent<typename TypeParam::UpDown>();
  w.runFrames(30);
  EXPECT_EQ(coin.transform().rotation(), held) << "paused";
  EXPECT_EQ(platform.transform().position(), Vec3(0, 0, 0)) << "paused";
}

TYPED_TEST(TwinPropsTest, TheCursorLockTakesHoldWhenItStarts) {
  World& w = this->world;
  // Released first, so that the locked state at the end can only come from the component.
  w.input().setCursorLock(CursorLock::None);
  w.createObject("Lock").addComponent<typename TypeParam::Lock>();
  EXPECT_EQ(w.input().cursorLock(), CursorLock::None) << "not at creation";
  w.step();
  EXPECT_EQ(w.input().cursorLock(), CursorLock::Locked);
}

}  // namespace
