// The cache of built navigation meshes: one build per input, a new build for any change, a
// bound on what it keeps, and failures never kept.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/detail/MeshCache.h"

using namespace engine;
using engine::detail::MeshBytes;
using engine::detail::MeshCache;

namespace {

// A square floor with a pillar in the middle.
struct Input {
  NavGeometry geometry;
  Vec3 min{-6, -1, -6}, max{6, 4, 6};
  NavMeshSettings settings;

  Input() {
    geometry.addTriangle({-6, 0, -6}, {-6, 0, 6}, {6, 0, 6});
    geometry.addTriangle({-6, 0, -6}, {6, 0, 6}, {6, 0, -6});
    geometry.addTriangle({-1, 3, -1}, {-1, 3, 1}, {1, 3, 1});
  }
};

// Builds for real and counts the builds.
struct CountingCache {
  MeshCache cache{3, 1 << 24};
  int builds = 0;

  std::shared_ptr<const MeshBytes> get(const Input& in, std::string& failure) {
    return cache.get(
        in.geometry, in.min, in.max, in.settings,
        [&](std::string& why) {
          ++builds;
          return detail::buildMeshData(in.geometry, in.min, in.max, in.settings, why);
        },
        failure);
  }
  std::shared_ptr<const MeshBytes> get(const Input& in) {
    std::string failure;
    return get(in, failure);
  }
};

TEST(MeshCacheTest, TheSameInputIsBuiltOnceAndGivesTheSameMesh) {
  CountingCache c;
  const Input in;
  const auto first = c.get(in);
  ASSERT_TRUE(first);
  const auto second = c.get(Input());
  ASSERT_TRUE(second);
  EXPECT_EQ(c.builds, 1);
  EXPECT_EQ(*first, *second);
}

TEST(MeshCacheTest, AnyChangeOfTheInputBuildsAnew) {
  const float nudge = std::nextafter(1.0f, 2.0f) - 1.0f;  // one bit of a number near 1
  const std::vector<std::pair<const char*, std::function<void(Input&)>>> changes = {
      {"a vertex by one bit", [&](Input& in) { in.geometry.vertices[7].x += nudge; }},
      {"a triangle's corners in another order", [](Input& in) { std::swap(in.geometry.triangles[7], in.geometry.triangles[8]); }},
      {"one more triangle", [](Input& in) { in.geometry.addTriangle({2, 0, 2}, {2, 0.5f, 3}, {3, 0, 3}); }},
      {"the lowest corner of the area", [](Input& in) { in.min.y = -2; }},
      {"the highest corner of the area", [](Input& in) { in.max.x = 5.5f; }},
      {"the agent radius", [](Input& in) { in.settings.agentRadius = 0.4f; }},
      {"the agent height", [](Input& in) { in.settings.agentHeight = 1.8f; }},
      {"the highest step", [](Input& in) { in.settings.maxClimb = 0.3f; }},
      {"the slope", [](Input& in) { in.settings.maxSlope = 40; }},
      {"the cell size", [](Input& in) { in.settings.cellSize = 0.25f; }},
      {"the cell height", [](Input& in) { in.settings.cellHeight = 0.1f; }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    CountingCache c;
    ASSERT_TRUE(c.get(Input()));
    Input changed;
    change(changed);
    ASSERT_TRUE(c.get(changed));
    EXPECT_EQ(c.builds, 2);
    ASSERT_TRUE(c.get(Input()));
    ASSERT_TRUE(c.get(changed));
    EXPECT_EQ(c.builds, 2) << "both kept";
  }
}

TEST(MeshCacheTest, KeepsTheMeshesUsedLastWithinItsBounds) {
  CountingCache c;  // keeps three
  std::vector<Input> inputs(4);
  for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i].settings.agentRadius = 0.3f + 0.1f * static_cast<float>(i);
  for (int i : {0, 1, 2}) c.get(inputs[static_cast<std::size_t>(i)]);
  c.get(inputs[0]);  // used again: now the last to go
  c.get(inputs[3]);  // in; out goes 1
  EXPECT_EQ(c.builds, 4);
  for (int i : {0, 2, 3}) c.get(inputs[static_cast<std::size_t>(i)]);
  EXPECT_EQ(c.builds, 4);
  c.get(inputs[1]);
  EXPECT_EQ(c.builds, 5);

  MeshCache small(3, 64);  // no mesh fits in 64 bytes
  int builds = 0;
  std::string failure;
  const Input in;
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(small.get(in.geometry, in.min, in.max, in.settings,
                          [&](std::string& why) {
                            ++builds;
                            return detail::buildMeshData(in.geometry, in.min, in.max, in.settings, why);
                          },
                          failure));
  EXPECT_EQ(builds, 2) << "too large to keep";
}

TEST(MeshCacheTest, AFailedBuildIsNotKeptAndFailsAgainWithItsReason) {
  CountingCache c;
  Input bad;
  bad.settings.cellSize = std::numeric_limits<float>::quiet_NaN();
  for (int i = 1; i <= 2; ++i) {
    std::string failure;
    EXPECT_FALSE(c.get(bad, failure));
    EXPECT_EQ(failure, "a setting is not a finite number");
    EXPECT_EQ(c.builds, i);
  }
}

// Two worlds loading the same yard (a floor and a low roof across it), the first gone before
// the second loads: the second takes the kept mesh, which outlives the world that built it,
// and its paths are the first one's.
TEST(MeshCacheTest, AWorldBuildingTheSameSurfaceAgainGetsTheSamePaths) {
  auto yard = [](World& world) {
    auto* surface = world.createObject("Surface").addComponent<NavMeshSurface>();
    surface->size = {20, 6, 20};
    surface->vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10},
                         {-1, 1, -6}, {-1, 1, 10}, {1, 1, 10}, {1, 1, -6}};
    surface->triangles = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    world.step();
    return world.system<Navigation>().path({-5, 0, 5}, {5, 0, 5});
  };
  std::vector<Vec3> a;
  {
    World first;
    a = yard(first);
  }
  World second;
  const std::vector<Vec3> b = yard(second);
  ASSERT_GE(a.size(), 3u) << "round the low roof";
  EXPECT_EQ(a, b);
}

}  // namespace
