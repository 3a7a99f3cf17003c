// "MainScene"'s car legs played as a phone player plays them, through the world's input
// only: walk into the car's door zone, hold the accelerate button at its screen point until
// the car is in the park zone, and 4.5 s later the player is on foot beside the car with the
// car controls off. The car arrow is in the car camera's view while driving, and neither on
// foot nor after the drive do the keys move the parked car. While driving the story's follow
// camera owns the view and key C steps through the car's viewpoints; the car exit's top view
// still looks straight down on the car. The rig's own buttons, pressed at their screen points
// while driving, step through the viewpoints, set the follow presets and open the control
// settings; none of them lies over another button.
#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "tests/story/levels/LevelWorldKit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/packages/CarCamera.h"
#include "platform/packages/Vehicle.h"
#include "platform/packages/Vehicles.h"
#include "platform/physics/Physics.h"
#include "platform/scenes/SceneManager.h"
#include "platform/types/EngineTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "story/levels/LevelTypes.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/levels/props/arrow.h"
#include "story/player/PlayerTypes.h"
#include "story/player/saves/StoryKeys.h"
#include "story/player/vehicle/VehicleCamera.h"

using namespace engine;

namespace {

struct CarLeg {
  const char* name;
  int quest;
  const char* shop;  // a zone and its button before the car door, or null
  const char* door;
  const char* park;
  const char* next;  // the target after the park zone
};

void PrintTo(const CarLeg& leg, std::ostream* os) { *os << leg.name; }

class MainSceneCarTest : public ::testing::TestWithParam<CarLeg> {
 protected:
  MainSceneCarTest() {
    levelworldtest::setUpLevelWorld(world);
  }

  // Shown or hidden.
  GameObject* named(std::string_view name) const {
    for (GameObject* o : world.allObjects())
      if (o->name() == name) return o;
    return nullptr;
  }
  // The centre of a button on the screen; off the screen when there is no such button.
  Vec2 screenPoint(std::string_view button) const {
    GameObject* o = named(button);
    auto* rect = o ? o->getComponent<RectTransform>() : nullptr;
    if (!rect) {
      ADD_FAILURE() << "no button " << button;
      return {-1, -1};
    }
    const Rect r = rect->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void holdAt(Vec2 point) {
    world.input().setMousePosition(point);
    world.input().setMouseButton(0, true);
  }
  void lift() { world.input().setMouseButton(0, false); }
  void tap(std::string_view button) {
    holdAt(screenPoint(button));
    world.step();
    lift();
    world.step();
  }
  // Holds the key for a second; how far the car went meanwhile.
  float carDriftUnderKey(const char* key) {
    const Vec3 before = car().transform().position();
    world.input().setKey(key, true);
    world.runSeconds(1);
    world.input().setKey(key, false);
    world.step();
    return math::distance(car().transform().position(), before);
  }
  GameObject& car() const { return *actions->mainVehicle; }
  GameObject* driver = nullptr;  // the player, hidden while in the car
  // Starts the leg's quest, buys what it needs and walks into the car door; the car rig's
  // camera then owns the view.
  void sitInTheCar(const CarLeg& leg) {
    ASSERT_TRUE(levelworldtest::loadLevelWorld(world, leg.quest));
    world.runSeconds(5.2f);
    tap("StartOk");
    actions = story::UsefulFunctions::Instance(world);
    ASSERT_TRUE(actions && actions->mainVehicle);
    driver = world.find("Player");
    GameObject& player = *driver;
    if (leg.shop) {
      player.transform().setPosition(named(leg.shop)->transform().position());
      world.runSeconds(0.2f);
      tap("BuyButton");
    }
    player.transform().setPosition(named(leg.door)->transform().position());
    world.runSeconds(1.5f);
    ASSERT_FALSE(player.activeSelf()) << "in the car";
    Camera* view = Camera::view(world);
    ASSERT_TRUE(view && view->gameObject().name() == "CarCameraRig");
  }
  // Console lines about a car piece the scene lacks.
  std::string carMisses() {
    static const char* const kMisses[] = {"has no VehicleBody", "wheel setup", "No car camera", "No vehicle camera",
                                          "No fade",            "No car exit", "No car or car position",
                                          "couldn't be started"};
    std::string found;
    for (const std::string& line : world.console().lines())
      for (const char* miss : kMisses)
        if (line.find(miss) != std::string::npos) found += line + "\n";
    return found;
  }

  World world;
  story::UsefulFunctions* actions = nullptr;
};

TEST_P(MainSceneCarTest, DrivesFromTheDoorZoneIntoTheParkZoneAndGetsOutOnFoot) {
  const CarLeg& leg = GetParam();
  ASSERT_TRUE(levelworldtest::loadLevelWorld(world, leg.quest));
  world.runSeconds(5.2f);  // the quest's intro
  tap("StartOk");
  actions = story::UsefulFunctions::Instance(world);
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->mainVehicle && actions->playerpos);
  GameObject& player = *world.find("Player");
  auto* vehicle = car().getComponent<Vehicle>();
  auto* carControls = actions->carCanvas.get();
  ASSERT_TRUE(vehicle && carControls);
  const Vec3 spawn = car().transform().position();
  EXPECT_LT(carDriftUnderKey("w"), 0.01f) << "on foot the keys walk the player, not the car";

  if (leg.shop) {
    player.transform().setPosition(named(leg.shop)->transform().position());
    world.runSeconds(0.2f);
    tap("BuyButton");
  }
  GameObject* door = named(leg.door);
  ASSERT_TRUE(door && door->activeInHierarchy()) << "the door zone is the current target";
  player.transform().setPosition(door->transform().position());
  world.runSeconds(0.2f);
  EXPECT_FALSE(player.activeSelf()) << "in the car";
  EXPECT_TRUE(carControls->enabled());
  GameObject* park = named(leg.park);
  ASSERT_TRUE(park);
  EXPECT_EQ(actions->arrowCar->getComponent<story::arrow>()->target.get(), park);
  // The car arrow rides in the car camera's picture.
  GameObject& arrowPointer = actions->arrowCar->transform().child(0)->gameObject();
  EXPECT_TRUE(arrowPointer.activeInHierarchy());
  Camera* view = Camera::view(world);
  ASSERT_TRUE(view && view->gameObject().name() == "CarCameraRig");
  const Vec3 seen = view->worldToViewportPoint(arrowPointer.transform().position());
  EXPECT_GT(seen.z, 0);
  EXPECT_TRUE(seen.x > 0.1f && seen.x < 0.9f && seen.y > 0.1f && seen.y < 0.9f) << seen.x << ", " << seen.y;

  // Accelerate until the car is in the park zone.
  const int parkIndex = actions->currentTargetIndex;
  holdAt(screenPoint("Accelerate"));
  for (int frame = 0; actions->currentTargetIndex == parkIndex && frame < 5 * 60; ++frame) world.step();
  lift();
  ASSERT_EQ(actions->currentTargetIndex, parkIndex + 1) << "the car did not reach the park zone in 5 s";
  EXPECT_GT(math::distance(car().transform().position(), spawn), 4.0f) << "the car moved";
  EXPECT_EQ(actions->arrow->getComponent<story::arrow>()->target.get(), named(leg.next)) << "the arrow advanced";
  EXPECT_FALSE(carControls->enabled());
  auto* carCamera = view->gameObject().getComponent<CarCamera>();
  ASSERT_NE(carCamera, nullptr);
  EXPECT_EQ(carCamera->view, CarCameraView::Top);

  world.runSeconds(4.3f);
  EXPECT_FALSE(player.activeSelf()) << "still in the car just before 4.5 s";
  EXPECT_EQ(carCamera->view, CarCameraView::ThirdPerson);
  EXPECT_TRUE(named("WhiteScreen")->activeSelf()) << "the cut is behind the white screen";
  // The exit point is free ground beside the car.
  const Vec3 spot = actions->playerpos->transform().position();
  Physics& physics = world.system<Physics>();
  EXPECT_TRUE(physics.overlapSphere(spot + Vec3(0, 0.9f, 0), 0.35f).empty());
  RaycastHit ground;
  ASSERT_TRUE(physics.raycast(spot + Vec3(0, 2, 0), Vec3(0, -1, 0), 4, Physics::kAllLayers, ground));
  EXPECT_NEAR(ground.point.y, 0, 0.05f);

  world.runSeconds(0.3f);
  EXPECT_TRUE(player.activeSelf()) << "on foot 4.5 s after the park zone";
  EXPECT_NEAR(math::distance(player.transform().position(), actions->playerpos->transform().position()), 0, 0.05f);
  EXPECT_FALSE(carControls->enabled());
  EXPECT_FALSE(vehicle->canControl);
  EXPECT_TRUE(actions->joystic->activeSelf());
  EXPECT_LT(carDriftUnderKey("w"), 0.01f) << "the parked car stays";
  EXPECT_EQ(carMisses(), "");
}

TEST_P(MainSceneCarTest, TheStoryCameraFollowsTheCarAndKeyCStepsThroughItsViewpoints) {
  ASSERT_NO_FATAL_FAILURE(sitInTheCar(GetParam()));
  Camera* view = Camera::view(world);
  Transform& eye = view->transform();
  auto* follow = view->gameObject().getComponent<story::VehicleCamera>();
  ASSERT_NE(follow, nullptr);
  EXPECT_TRUE(named("CarViews")->activeSelf()) << "switched on when the car camera starts";
  // Behind the car at the follow values, pitched by the story camera's fixed angle.
  const Vec3 carAt = car().transform().position();
  EXPECT_NEAR(eye.eulerAngles().x, follow->Angle, 0.5f);
  const Vec3 pivot = carAt + Vec3(0, follow->height, 0);
  EXPECT_LT(math::distance(eye.position(), pivot + eye.rotation() * Vec3(0, 0, -1) * follow->distance), 0.05f);

  const auto pressC = [&] {
    world.input().setKey("c", true);
    world.step();
    world.input().setKey("c", false);
    world.step();
  };
  for (const char* viewpoint : {"CarViewHood", "CarViewSide", "CarViewFront"}) {
    pressC();
    EXPECT_LT(math::distance(eye.position(), named(viewpoint)->transform().position()), 0.01f) << viewpoint;
  }
  pressC();
  EXPECT_EQ(follow->Switch, 0) << "back to following";

  // The exit's top view: straight down from high above the car.
  const int parkIndex = actions->currentTargetIndex;
  holdAt(screenPoint("Accelerate"));
  for (int frame = 0; actions->currentTargetIndex == parkIndex && frame < 5 * 60; ++frame) world.step();
  lift();
  ASSERT_EQ(actions->currentTargetIndex, parkIndex + 1);
  world.runSeconds(0.5f);
  ASSERT_EQ(Camera::view(world), view);
  EXPECT_NEAR(eye.position().y - car().transform().position().y, view->gameObject().getComponent<CarCamera>()->topHeight, 0.5f);
  EXPECT_LT(eye.forward().y, -0.99f);
}

TEST_P(MainSceneCarTest, TheRigsButtonsSwitchTheViewAndOpenTheSettingsWhileDriving) {
  ASSERT_NO_FATAL_FAILURE(sitInTheCar(GetParam()));
  Camera* view = Camera::view(world);
  auto* follow = view->gameObject().getComponent<story::VehicleCamera>();
  ASSERT_NE(follow, nullptr);
  Transform& eye = view->transform();

  // Every button shown while driving, and where it lies on the screen.
  struct Shown {
    std::string name;
    Rect rect;
  };
  std::vector<Shown> shown;
  const auto addShown = [&](Component* c) {
    if (!c->isActiveAndEnabled() || !Canvas::shows(c->gameObject())) return;
    if (auto* rect = c->gameObject().getComponent<RectTransform>()) shown.push_back({c->gameObject().name(), rect->screenRect()});
  };
  for (Button* b : world.findObjectsOfType<Button>()) addShown(b);
  for (HoldButton* b : world.findObjectsOfType<HoldButton>()) addShown(b);
  const auto overlap = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  const Vec2 screen = world.system<Screen>().size();
  for (const char* own : {"CarSettings", "CamSwitch", "ManViewSet", "CarViewSet"}) {
    SCOPED_TRACE(own);
    const auto it = std::find_if(shown.begin(), shown.end(), [&](const Shown& s) { return s.name == own; });
    ASSERT_NE(it, shown.end()) << "not shown while driving";
    EXPECT_TRUE(it->rect.x >= 0 && it->rect.y >= 0 && it->rect.x + it->rect.width <= screen.x &&
                it->rect.y + it->rect.height <= screen.y);
    for (const Shown& other : shown) {
      if (&other == &*it) continue;
      EXPECT_FALSE(overlap(it->rect, other.rect)) << "over " << other.name;
    }
  }

  // The viewpoints one by one, then following again.
  for (const char* viewpoint : {"CarViewHood", "CarViewSide", "CarViewFront"}) {
    tap("CamSwitch");
    EXPECT_LT(math::distance(eye.position(), named(viewpoint)->transform().position()), 0.01f) << viewpoint;
  }
  tap("CamSwitch");
  EXPECT_EQ(follow->Switch, 0);
  // The presets: near behind the car, then far.
  const auto behind = [&] {
    world.runSeconds(0.5f);
    const Vec3 pivot = car().transform().position() + Vec3(0, follow->height, 0);
    return math::distance(eye.position(), pivot);
  };
  tap("ManViewSet");
  EXPECT_NEAR(behind(), 2.75f, 0.05f);
  tap("CarViewSet");
  EXPECT_NEAR(behind(), 7.13f, 0.05f);
  EXPECT_NEAR(eye.eulerAngles().x, 25, 0.5f);

  // The settings panel: each control type closes it.
  GameObject* panel = named("ControlTypePanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeInHierarchy());
  struct TypeCase {
    const char* button;
    MobileControlType type;
  };
  for (const TypeCase& c : {TypeCase{"TiltMode", MobileControlType::Gyro}, TypeCase{"SteeringMode", MobileControlType::SteeringWheel},
                            TypeCase{"TouchMode", MobileControlType::TouchScreen}}) {
    SCOPED_TRACE(c.button);
    tap("CarSettings");
    ASSERT_TRUE(panel->activeInHierarchy() && Canvas::shows(*panel));
    tap(c.button);
    EXPECT_EQ(Vehicles::of(world).mobileControlType(), c.type);
    EXPECT_FALSE(panel->activeInHierarchy());
  }
  // The gears: the manual gears show the gear stick clear of the HUD, the automatic ones hide it.
  GameObject* gear = named("Gear");
  ASSERT_NE(gear, nullptr);
  auto* vehicle = car().getComponent<Vehicle>();
  tap("CarSettings");
  tap("SemiAutoGear");
  EXPECT_TRUE(vehicle->semiAutomaticGear);
  ASSERT_TRUE(gear->activeInHierarchy() && Canvas::shows(*gear));
  const Rect stick = gear->getComponent<RectTransform>()->screenRect();
  for (const Shown& other : shown) EXPECT_FALSE(overlap(stick, other.rect)) << "the gear stick over " << other.name;
  EXPECT_FALSE(overlap(stick, named("TargetPanel")->getComponent<RectTransform>()->screenRect()));
  EXPECT_FALSE(overlap(stick, panel->getComponent<RectTransform>()->screenRect())) << "beside the open settings";
  tap("AutoGear");
  EXPECT_FALSE(vehicle->semiAutomaticGear);
  EXPECT_FALSE(gear->activeInHierarchy());
  EXPECT_FALSE(driver->activeSelf()) << "still driving";
}

INSTANTIATE_TEST_SUITE_P(CarQuests, MainSceneCarTest,
                         ::testing::Values(CarLeg{"quest1", 1, nullptr, "CarDoor", "CarPark", "oldGuy_p"},
                                           CarLeg{"quest7", 7, "MedicineShop", "CarDoor7", "CarPark7", "IllTessely"}),
                         [](const ::testing::TestParamInfo<CarLeg>& p) { return std::string(p.param.name); });

}  // namespace
