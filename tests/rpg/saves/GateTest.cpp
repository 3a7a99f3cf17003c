// Key gates: the message below two keys, the opening at two, what a complete gate does,
// keys counted once, and the passable object that follows a re-created player.
#include <gtest/gtest.h>

#include "SaveKit.h"
#include "platform/core/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Gui.h"
#include "rpg/saves/gates/Gate.h"
#include "rpg/saves/gates/IgnorePlayerCollision.h"
#include "rpg/saves/gates/PickupKey.h"

using namespace engine;
using namespace rpg;
using rpg::testkit::SaveWorld;

namespace {

class GateTest : public ::testing::Test, public SaveWorld {
 protected:
  GateTest() {
    door = &world.createObject("Door");
    GameObject& zone = world.createObject("GateZone");
    gate = zone.addComponent<Gate>();
    gate->mainGate = *door;
    world.step();
    gate->OnTriggerEnter(playerCollider());
  }
  PickupKey& key(const char* name) {
    auto* k = world.createObject(name).addComponent<PickupKey>();
    k->mainGate = gate->gameObject();
    return *k;
  }
  GameObject* door = nullptr;
  Gate* gate = nullptr;
};

TEST_F(GateTest, OneKeyShowsTheMessageWhichEitherKeyCloses) {
  key("Key1").OnTriggerEnter(playerCollider());
  press("e");
  EXPECT_TRUE(gate->talking);
  EXPECT_EQ(world.system<Gui>().drawList().size(), 3u);  // window and two lines
  press("e");
  EXPECT_FALSE(gate->talking);
  press("e");
  world.input().setButton("Fire1", true);
  world.step();
  world.input().setButton("Fire1", false);
  EXPECT_FALSE(gate->talking);
  EXPECT_EQ(door->transform().position(), Vec3(0, 0, 0));
}

TEST_F(GateTest, TwoKeysLiftTheGateFiveUnitsInASecond) {
  PickupKey& k1 = key("Key1");
  k1.OnTriggerEnter(playerCollider());
  k1.OnTriggerEnter(playerCollider());  // the same key twice in one step
  EXPECT_EQ(gate->key, 1);
  key("Key2").OnTriggerEnter(playerCollider());
  key("Key3").OnTriggerEnter(playerCollider());
  EXPECT_EQ(gate->key, 3);
  press("e");
  world.runSeconds(1.5f);
  EXPECT_TRUE(gate->complete);
  EXPECT_FALSE(gate->move);
  EXPECT_NEAR(door->transform().position().y, 5, 0.1f);
  const float y = door->transform().position().y;
  press("e");  // once more: one frame of movement, then it stops
  world.runSeconds(0.5f);
  EXPECT_NEAR(door->transform().position().y, y + 5.0f / 60, 0.01f);
  EXPECT_FALSE(gate->move);
}

TEST_F(GateTest, ThePassableObjectFollowsANewPlayer) {
  GameObject& bars = world.createObject("Bars");
  bars.addComponent<BoxCollider>();
  auto* pass = bars.addComponent<IgnorePlayerCollision>();
  playerCollider();
  world.step();
  EXPECT_EQ(pass->player.get(), player);
  world.destroy(*player);
  world.step();
  GameObject& again = makePlayer("Player(Clone)");
  world.step();
  EXPECT_EQ(pass->player.get(), &again);
}

}  // namespace
