#include <gtest/gtest.h>

#include "common/Show.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"

using namespace engine;
using common::show;

namespace {

TEST(ShowTest, ShowsAndHidesAnObjectOrTheObjectOfAComponentAndSkipsAnUnsetOne) {
  World world;
  GameObject& panel = world.createObject("Panel");
  GameObject& model = world.createObject("Model");
  Ref<Animator> machine(model.addComponent<Animator>());

  show(Ref<GameObject>(panel), false);
  show(machine, false);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(model.activeSelf());
  show(Ref<GameObject>(panel), true);
  show(machine, true);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(model.activeSelf());

  show(Ref<GameObject>(), false);
  show(Ref<Animator>(), false);
  Ref<GameObject> gone(panel);
  world.destroy(panel);
  world.step();
  show(gone, false);
  EXPECT_FALSE(gone);
}

}  // namespace
