// The story car test scene loads cleanly and drives from its input file: off in first
// gear, shifted up by hand (the panel chose semi-automatic gears), steered by tilt, the
// camera pulled in by a wall, then through both viewpoints and back to following, and braked to a stop.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/io/ScriptedInput.h"
#include "platform/packages/Vehicle.h"
#include "platform/packages/Vehicles.h"
#include "platform/physics/VehicleBody.h"
#include "platform/scenes/SceneManager.h"
#include "platform/types/EngineTypes.h"
#include "story/player/PlayerTypes.h"
#include "story/player/vehicle/VehicleCamera.h"

using namespace engine;

namespace {

// Shown or hidden.
GameObject* named(World& world, std::string_view name) {
  for (GameObject* o : world.allObjects())
    if (o->name() == name) return o;
  return nullptr;
}

TEST(StoryCarSceneTest, DrivesFromItsInputFile) {
  World world;
  TypeRegistry types(world.console());
  registerEngineTypes(types);
  story::registerPlayerTypes(types);
  auto& scenes = world.system<SceneManager>();
  scenes.setFolder(GAME_SCENES_DIR);
  ASSERT_NE(scenes.loadSceneNow("StoryCarTest", false), 0);
  world.input().addSource(ScriptedInput::fromFile(std::string(GAME_SCENES_DIR) + "/StoryCarTest.input", world.console()));
  auto frames = [&](int n) { world.runFrames(n, 0.02f); };

  frames(1);
  EXPECT_EQ(world.console().countContaining("StoryCarTest"), 0) << "the scene or its input has mistakes";
  GameObject* carObject = named(world, "Car");
  GameObject* camObject = named(world, "CarCamera");
  ASSERT_TRUE(carObject && camObject);
  auto* car = carObject->getComponent<Vehicle>();
  auto* wheels = carObject->getComponent<VehicleBody>();
  auto* cam = camObject->getComponent<story::VehicleCamera>();
  EXPECT_TRUE(camObject->activeSelf());  // shown by the car-view switch
  // The wall behind the start meets the line of sight: the camera is pulled in.
  const Vec3 pivot = carObject->transform().position() + Vec3{0, 0.97f, 0};
  EXPECT_LT(math::distance(camObject->transform().position(), pivot), 6.0f);
  EXPECT_EQ(Vehicles::of(world).mobileControlType(), MobileControlType::Gyro);
  ASSERT_TRUE(named(world, "ControlTypePanel") && named(world, "GearControl"));
  EXPECT_FALSE(named(world, "ControlTypePanel")->activeSelf());
  EXPECT_TRUE(named(world, "GearControl")->activeSelf());

  frames(55);  // frame 56: first gear, semi-automatic by now
  EXPECT_TRUE(car->semiAutomaticGear);
  EXPECT_EQ(car->gear(), 1);
  EXPECT_GT(wheels->forwardSpeed(), 2.0f);
  EXPECT_LT(wheels->forwardSpeed(), 5.0f);  // first gear's top: 25 / 5
  frames(94);  // frame 150: third gear, still straight
  EXPECT_EQ(car->gear(), 3);
  EXPECT_NEAR(carObject->transform().position().x, 0, 0.05f);
  frames(60);  // frame 210: the tilt turned it right
  EXPECT_GT(carObject->transform().position().x, 1.0f);
  EXPECT_EQ(cam->Switch, 0);

  frames(12);
  EXPECT_EQ(cam->Switch, 1);
  EXPECT_EQ(camObject->transform().position(), (Vec3{12, 4, 20}));
  frames(20);
  EXPECT_EQ(cam->Switch, 2);
  frames(20);
  EXPECT_EQ(cam->Switch, 0);  // following again

  frames(110);  // braked for 110 frames
  EXPECT_LT(std::abs(wheels->forwardSpeed()), 0.2f);
  const Vec3 car3 = carObject->transform().position();
  EXPECT_LT(math::distance(camObject->transform().position(), car3 + Vec3{0, 0.97f, 0}), 7.2f);
}

}  // namespace
