// The scene's one component of a type: cached while it stays, found again once it is gone
// or on its way out, none when the scene has none in play.
#include <gtest/gtest.h>

#include "platform/core/SceneInstance.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

class Driver : public Component {
 public:
  static constexpr const char* kTypeName = "SceneInstanceDriver";
};

TEST(SceneInstanceTest, TheOneFoundBeforeUntilItGoes) {
  World world;
  EXPECT_EQ(sceneInstance<Driver>(world), nullptr);
  GameObject& hidden = world.createObject("Hidden");
  hidden.addComponent<Driver>();
  hidden.setActive(false);
  EXPECT_EQ(sceneInstance<Driver>(world), nullptr) << "only one in play counts";

  Driver& first = *world.createObject("First").addComponent<Driver>();
  Driver& second = *world.createObject("Second").addComponent<Driver>();
  EXPECT_EQ(sceneInstance<Driver>(world), &first);
  hidden.setActive(true);
  EXPECT_EQ(sceneInstance<Driver>(world), &first) << "kept while it stays";

  world.destroy(first.gameObject());
  hidden.setActive(false);
  EXPECT_EQ(sceneInstance<Driver>(world), &second) << "the first is on its way out";
  world.step();
  EXPECT_EQ(sceneInstance<Driver>(world), &second);
  world.destroy(second);
  EXPECT_EQ(sceneInstance<Driver>(world), nullptr);
}

}  // namespace
