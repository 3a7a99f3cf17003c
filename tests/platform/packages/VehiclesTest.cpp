#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/packages/CarCamera.h"
#include "platform/packages/Vehicle.h"
#include "platform/packages/Vehicles.h"

using namespace engine;

namespace {

TEST(VehiclesTest, GearGoesToTheActivePlayerVehicleShownOrHidden) {
  World world;
  auto& vehicles = Vehicles::of(world);
  EXPECT_FALSE(vehicles.setSemiAutomaticGear(true));
  EXPECT_TRUE(world.console().contains("No active player vehicle: semi-automatic gear not changed"));

  // The unmarked vehicle is made first and the marked car ends up under an inactive parent, so
  // taking the first vehicle, or only visible ones, would fail here.
  auto* traffic = world.createObject("Suv").addComponent<Vehicle>();
  GameObject& parent = world.createObject("PlayerVehicleParent");
  GameObject& carObject = world.createObject("Car");
  carObject.transform().setParent(&parent.transform());
  auto* car = carObject.addComponent<Vehicle>();
  car->playerVehicle = true;
  parent.setActive(false);

  EXPECT_EQ(vehicles.activePlayerVehicle(), car);
  EXPECT_TRUE(vehicles.setSemiAutomaticGear(true));
  EXPECT_TRUE(car->semiAutomaticGear);
  EXPECT_FALSE(traffic->semiAutomaticGear);

  vehicles.setActivePlayerVehicle(traffic);
  EXPECT_TRUE(vehicles.setSemiAutomaticGear(true));
  EXPECT_TRUE(traffic->semiAutomaticGear);
  // The explicit choice ends with its vehicle: the next lookup falls back to the marked car
  // without a step in between.
  world.destroyImmediate(traffic->gameObject());
  EXPECT_EQ(vehicles.activePlayerVehicle(), car);  // back to the marked car
}

TEST(VehiclesTest, ControlTypeIsPackageWideAndEngineSwitchesByName) {
  World world;
  auto& vehicles = Vehicles::of(world);
  EXPECT_EQ(vehicles.mobileControlType(), MobileControlType::TouchScreen);
  vehicles.setMobileControlType(MobileControlType::Gyro);
  EXPECT_EQ(Vehicles::of(world).mobileControlType(), MobileControlType::Gyro);

  GameObject& carObject = world.createObject("Car");
  auto* car = carObject.addComponent<Vehicle>();
  EXPECT_TRUE(car->engineRunning);
  carObject.sendMessage("KillEngine");
  EXPECT_FALSE(car->engineRunning);
  carObject.sendMessage("StartEngine");
  EXPECT_TRUE(car->engineRunning);
}

TEST(VehiclesTest, CameraFollowsTheCarInEitherView) {
  World world;
  GameObject& carObject = world.createObject("Car");
  carObject.addComponent<Vehicle>()->playerVehicle = true;
  carObject.transform().setPosition({10, 0, 5});
  carObject.transform().setEulerAngles({0, 90, 0});  // facing +X
  auto* cam = world.createObject("CarCam").addComponent<CarCamera>();
  cam->distance = 6;
  cam->height = 2;
  // The car at (10, 0, 5) faces +X, so 6 behind it is x = 10 - 6 = 4, and 2 above it is y = 2.
  world.step();
  const Transform& t = cam->transform();
  EXPECT_NEAR(t.position().x, 4, 1e-4f);
  EXPECT_NEAR(t.position().y, 2, 1e-4f);
  EXPECT_NEAR(t.position().z, 5, 1e-4f);
  EXPECT_GT(t.forward().x, 0.9f);

  cam->gameObject().sendMessage("TopView");
  world.step();
  EXPECT_NEAR(t.position().x, 10, 1e-4f);
  EXPECT_NEAR(t.position().y, 20, 1e-4f);
  EXPECT_NEAR(t.forward().y, -1, 1e-4f);
  EXPECT_NEAR(t.up().x, 1, 1e-4f);  // the car's heading is up on screen

  // Third person would bring the camera down to y = 2, so a y still at 20 shows that it did not
  // move.
  cam->setView(CarCameraView::ThirdPerson);
  world.destroyImmediate(carObject);
  world.step();  // nothing to follow: stays put
  EXPECT_NEAR(t.position().y, 20, 1e-4f);
}

}  // namespace
