// What the scene pass is given to draw: the ground laid under the view wherever it looks,
// and a nose on each character toward its front.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/GroundCollider.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/detail/ShapeList.h"

using namespace engine;
using engine::detail::Mesh;

namespace {

Vec3 centreOf(const detail::ShapeInstance& s) { return Vec3(s.model[3]); }
const std::vector<detail::ShapeInstance>& cubes(const detail::ShapeList& l) {
  return l.solid[static_cast<int>(Mesh::Cube)];
}

TEST(ShapeListTest, TheGroundLiesUnderTheViewAsFarAsItReaches) {
  struct Case {
    const char* what;
    Vec3 eye;
    float reach;
    float width;
  };
  const Case cases[] = {
      {"at its object", {0, 5, 0}, 1000, 2000},
      {"a pitch far from its object", {900, 5, -700}, 1000, 2000},
      {"a short view still has some ground", {0, 2, 0}, 50, 400},
      {"a long view is bounded", {0, 2, 0}, 1e9f, 8000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -1, 0});
    ground.addComponent<GroundCollider>();
    world.step();
    detail::ShapeList list;
    detail::gatherShapes(world, {c.eye, c.reach}, list);
    ASSERT_EQ(list.ground.size(), 1u);
    const Vec3 at = centreOf(list.ground[0]);
    EXPECT_FLOAT_EQ(at.x, c.eye.x);
    EXPECT_FLOAT_EQ(at.y, -1);
    EXPECT_FLOAT_EQ(at.z, c.eye.z);
    EXPECT_FLOAT_EQ(list.ground[0].model[0][0], c.width);
    EXPECT_TRUE(list.hasGround);
  }
}

TEST(ShapeListTest, CharactersHaveANoseTowardTheirFront) {
  struct Case {
    const char* what;
    float yaw;
    Vec3 front;
  };
  const Case cases[] = {{"facing +Z", 0, {0, 0, 1}}, {"turned right", 90, {1, 0, 0}}, {"turned back", 180, {0, 0, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    GameObject& player = world.createObject("Player");
    player.transform().setPosition({3, 1, 4});
    player.transform().setEulerAngles({0, c.yaw, 0});
    player.addComponent<CharacterController>();
    GameObject& drawn = world.createObject("Npc");
    drawn.transform().setPosition({-5, 1, 0});
    drawn.transform().setEulerAngles({0, c.yaw, 0});
    drawn.addComponent<ShapeRenderer>()->shape = ShapeRenderer::Shape::Capsule;
    world.step();
    detail::ShapeList list;
    detail::gatherShapes(world, {}, list);
    ASSERT_EQ(cubes(list).size(), 2u);
    for (const detail::ShapeInstance& nose : cubes(list)) {
      const Vec3 at = centreOf(nose);
      const Vec3 body = at.x > 0 ? Vec3{3, 1, 4} : Vec3{-5, 1, 0};
      const Vec3 ahead = at - body;
      EXPECT_GT(glm::dot(Vec3{ahead.x, 0, ahead.z}, c.front), 0.3f) << at.x << ", " << at.z;
      EXPECT_NEAR(glm::length(Vec3{ahead.x, 0, ahead.z} - c.front * glm::dot(Vec3{ahead.x, 0, ahead.z}, c.front)), 0,
                  1e-4);
      EXPECT_GT(ahead.y, 0);  // at head height
    }
  }

  // A capsule zone is no character.
  World world;
  GameObject& zone = world.createObject("Zone");
  zone.addComponent<CapsuleCollider>()->setTrigger(true);
  world.step();
  detail::ShapeList list;
  detail::gatherShapes(world, {}, list);
  EXPECT_TRUE(cubes(list).empty());
}

}  // namespace
