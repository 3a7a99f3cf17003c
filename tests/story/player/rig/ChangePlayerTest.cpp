// The rig's model switch: one model shown, the controller fitted to it, the model handed to
// the rig's components; a bad index changes nothing.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Physics.h"
#include "story/player/rig/ChangePlayer.h"
#include "story/player/rig/RigModelUser.h"

using namespace engine;
using story::ChangePlayer;

namespace {

// Stands for the rig's animation and attack controllers: writes down each model it is
// handed, with what it could see of the rig at that moment.
class ModelRecorder : public Component, public story::RigModelUser {
 public:
  // Type name of this test component, in the same form as the real ones.
  static constexpr const char* kTypeName = "ModelRecorder";
  struct Handed {
    std::string model;
    Animator* animator;
    bool modelShown;
    int modelsShown;
    float radius;
  };
  std::vector<Handed> handed;
  // Must be set before the first switch, because useRigModel follows it without a check.
  ChangePlayer* rig = nullptr;

  void useRigModel(GameObject& model, Animator* animator) override {
    int shown = 0;
    for (auto& p : rig->players) shown += p.mainPlayer && p.mainPlayer->activeSelf();
    handed.push_back({model.name(), animator, model.activeSelf(), shown, rig->charContoller->radius()});
  }
};

// Counts how often its model is shown.
class ShowCounter : public Component {
 public:
  static constexpr const char* kTypeName = "ShowCounter";
  int shown = 0;
  // Runs on each change from hidden to shown, so a model that is already visible adds to the count
  // only if it is first hidden.
  void OnEnable() override { ++shown; }
};

// Size of one model's controller. The rig's own entries list radius and height before the centre,
// so the fields are passed one by one.
struct Shape {
  Vec3 center;
  float radius, height;
};
// Centre, radius and height all differ between the three, so a value left over from the previous
// model fails the comparison.
const Shape kShapes[] = {{{0, 1, 0}, 0.3f, 2}, {{0, 0.8f, 0.1f}, 0.8f, 1.6f}, {{0, 1.4f, 0}, 0.5f, 2.8f}};

class ChangePlayerTest : public ::testing::Test {
 protected:
  // Builds a rig with three child models of which only the first is shown. The recorder sits on
  // the rig itself, beside the component that hands models on.
  ChangePlayerTest() {
    rig.setTag("Player");
    controller = rig.addComponent<CharacterController>();
    change = rig.addComponent<ChangePlayer>();
    recorder = rig.addComponent<ModelRecorder>();
    recorder->rig = change;
    for (int i = 0; i < 3; ++i) {
      GameObject& model = world.createObject("Model" + std::to_string(i));
      model.transform().setParent(&rig.transform());
      model.addComponent<Animator>();
      model.addComponent<ShowCounter>();
      models.push_back(&model);
      const Shape& s = kShapes[i];
      change->players.push_back({Ref<GameObject>(model), s.radius, s.height, s.center});
    }
    models[1]->setActive(false);
    models[2]->setActive(false);
    world.step();  // the rig starts and takes its controller
  }
  // One flag per model in index order, read from the model's own switch and not from whether its
  // parent is visible.
  std::vector<bool> shown() const {
    std::vector<bool> out;
    for (GameObject* m : models) out.push_back(m->activeSelf());
    return out;
  }

  World world;
  // Declared after the world it is created in, since members are initialised in the order of their
  // declaration.
  GameObject& rig = world.createObject("Player");
  CharacterController* controller = nullptr;
  ChangePlayer* change = nullptr;
  ModelRecorder* recorder = nullptr;
  std::vector<GameObject*> models;
};

TEST_F(ChangePlayerTest, ShowsOneModelFitsTheControllerAndHandsTheModelOn) {
  EXPECT_EQ(change->charContoller.get(), controller);
  for (int index : {2, 0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "model " << index);
    recorder->handed.clear();
    change->ActivePlayerWithIndex(index);

    std::vector<bool> expected(3, false);
    expected[static_cast<std::size_t>(index)] = true;
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(change->GetActivePlayerIndex(), index);
    const Shape& s = kShapes[index];
    EXPECT_EQ(controller->center(), s.center);
    EXPECT_FLOAT_EQ(controller->radius(), s.radius);
    EXPECT_FLOAT_EQ(controller->height(), s.height);

    ASSERT_EQ(recorder->handed.size(), 1u);
    const auto& h = recorder->handed[0];
    EXPECT_EQ(h.model, models[static_cast<std::size_t>(index)]->name());
    EXPECT_EQ(h.animator, models[static_cast<std::size_t>(index)]->getComponent<Animator>());
    // Handed on last: shown alone, with the controller already fitted.
    EXPECT_TRUE(h.modelShown);
    EXPECT_EQ(h.modelsShown, 1);
    EXPECT_FLOAT_EQ(h.radius, s.radius);
  }
}

TEST_F(ChangePlayerTest, TheModelAlreadyShownIsShownAgainRefittedAndHandedOnAgain) {
  change->ActivePlayerWithIndex(0);
  controller->setRadius(9);  // something else changed the controller meanwhile
  const int before = models[0]->getComponent<ShowCounter>()->shown;
  change->ActivePlayerWithIndex(0);
  EXPECT_EQ(models[0]->getComponent<ShowCounter>()->shown, before + 1);
  EXPECT_FLOAT_EQ(controller->radius(), kShapes[0].radius);
  EXPECT_EQ(recorder->handed.size(), 2u);
}

TEST_F(ChangePlayerTest, AnIndexOutsideTheModelsChangesNothing) {
  change->ActivePlayerWithIndex(1);
  recorder->handed.clear();
  for (int index : {-1, 3, 4, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(testing::Message() << "index " << index);
    world.console().clear();
    change->ActivePlayerWithIndex(index);
    EXPECT_TRUE(world.console().contains(ChangePlayer::noModelLine(index, 3)));
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(controller->center(), kShapes[1].center);
    EXPECT_FLOAT_EQ(controller->radius(), kShapes[1].radius);
    EXPECT_FLOAT_EQ(controller->height(), kShapes[1].height);
    EXPECT_TRUE(recorder->handed.empty());
  }
  EXPECT_EQ(ChangePlayer::noModelLine(-1, 3), "ChangePlayer: no model -1 (the rig has 3); nothing changed");
}

TEST_F(ChangePlayerTest, AnEntryWithoutItsModelShowsNoneAndHandsNothingOn) {
  change->players[2].mainPlayer = nullptr;
  change->ActivePlayerWithIndex(2);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
  EXPECT_FLOAT_EQ(controller->radius(), kShapes[2].radius);
  EXPECT_TRUE(recorder->handed.empty());
  EXPECT_EQ(change->GetActivePlayerIndex(), 0) << "none shown";
  change->ActivePlayerWithIndex(1);  // the others still work
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
}

// Models are switched directly here, past the rig's own method, to reach states with two or no
// models shown.
TEST_F(ChangePlayerTest, TheActiveIndexIsTheFirstModelShown) {
  models[1]->setActive(true);
  models[2]->setActive(true);
  EXPECT_EQ(change->GetActivePlayerIndex(), 0);
  models[0]->setActive(false);
  EXPECT_EQ(change->GetActivePlayerIndex(), 1) << "two shown: the lower index";
  models[1]->setActive(false);
  EXPECT_EQ(change->GetActivePlayerIndex(), 2);
  models[2]->setActive(false);
  EXPECT_EQ(change->GetActivePlayerIndex(), 0) << "none shown";
  rig.setActive(false);
  models[2]->setActive(true);
  EXPECT_EQ(change->GetActivePlayerIndex(), 2) << "a model counts as shown on a hidden rig";
}

// Without a controller there is nothing to fit, and the switch must still hide A and show B.
TEST(ChangePlayerRigTest, ARigWithoutAControllerStillSwitchesItsModels) {
  World world;
  GameObject& rig = world.createObject("Player");
  auto* change = rig.addComponent<ChangePlayer>();
  GameObject& a = world.createObject("A");
  GameObject& b = world.createObject("B");
  change->players = {{Ref<GameObject>(a), 0.5f, 2, {0, 1, 0}}, {Ref<GameObject>(b), 0.5f, 2, {0, 1, 0}}};
  world.step();
  change->ActivePlayerWithIndex(1);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_TRUE(b.activeSelf());
}

// The fitted capsule is what the physics moves: the radius keeps the rig off a wall, the
// centre sets how high the rig stands on the ground.
TEST(ChangePlayerRigTest, TheNextMovesUseTheFittedCapsule) {
  const Shape shapes[] = {
      {{0, 1, 0}, 0.3f, 2},        // slim, standing on its origin
      {{0, 0.8f, 0}, 0.8f, 1.6f},  // wide
      {{0, 1.3f, 0}, 0.8f, 1.6f},  // wide on a high centre: the origin sinks 0.5 below the ground
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(testing::Message() << "radius " << s.radius << ", centre " << s.center.y);
    World world;
    world.system<Physics>();
    world.createObject("Ground").addComponent<GroundCollider>();
    GameObject& wall = world.createObject("Wall");
    wall.transform().setPosition({3, 1, 0});
    wall.addComponent<BoxCollider>()->setSize({1, 4, 4});  // its face at x = 2.5
    GameObject& rig = world.createObject("Player");
    rig.transform().setPosition({0, 1, 0});
    auto* controller = rig.addComponent<CharacterController>();
    auto* change = rig.addComponent<ChangePlayer>();
    GameObject& model = world.createObject("Model");
    model.transform().setParent(&rig.transform());
    change->players = {{Ref<GameObject>(model), s.radius, s.height, s.center}};
    world.step(0.02f);
    change->ActivePlayerWithIndex(0);
    world.step(0.02f);

    for (int i = 0; i < 20; ++i) controller->move({0, -0.5f, 0});
    EXPECT_NEAR(rig.transform().position().y, s.height / 2 - s.center.y, 0.1f);
    for (int i = 0; i < 60; ++i) controller->move({0.1f, 0, 0});
    EXPECT_NEAR(2.5f - rig.transform().position().x, s.radius, 0.1f);
  }
}

}  // namespace
