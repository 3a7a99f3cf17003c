// A watched transform that changes is handed over once, with the watched ones below it; what
// nobody watches, or what changed before the last take, is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {

using namespace engine;

struct Tree {
  Tree() {
    for (GameObject** o : {&root, &middle, &leaf, &loose}) *o = &world.createObject("o");
    middle->transform().setParent(&root->transform());
    leaf->transform().setParent(&middle->transform());
    leaf->transform().watch();
    loose->transform().watch();
    taken();
  }
  std::vector<Transform*> taken() {
    std::vector<Transform*> out;
    world.takeChanged(out);
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<Transform*> just(std::vector<GameObject*> objects) {
    std::vector<Transform*> out;
    for (GameObject* o : objects) out.push_back(&o->transform());
    std::sort(out.begin(), out.end());
    return out;
  }
  World world;
  GameObject *root, *middle, *leaf, *loose;
};

TEST(TransformWatch, HandsOverWhatChangedAtOrAboveAWatchedTransformOnce) {
  Tree t;
  EXPECT_TRUE(t.taken().empty());
  t.root->transform().setPosition({1, 0, 0});
  t.middle->transform().setLocalScale({2, 2, 2});
  t.leaf->transform().setLocalRotation(Quat(0, 1, 0, 0));
  EXPECT_EQ(t.taken(), t.just({t.leaf}));
  EXPECT_TRUE(t.taken().empty()) << "taken once";

  t.loose->setLayer(4);
  EXPECT_EQ(t.taken(), t.just({t.loose}));
  t.loose->setLayer(4);
  EXPECT_TRUE(t.taken().empty()) << "the same layer is no change";

  // A quiet write is no news, neither to its watcher nor to those below.
  t.loose->transform().setPositionAndRotationQuietly({2, 0, 0}, Quat(0, 0, 1, 0));
  t.root->transform().setPositionAndRotationQuietly({2, 0, 0}, Quat(0, 0, 1, 0));
  EXPECT_TRUE(t.taken().empty());
  EXPECT_EQ(t.loose->transform().position(), Vec3(2, 0, 0));
  EXPECT_GT(t.leaf->transform().worldStamp(), t.loose->transform().worldStamp()) << "stamped all the same";
}

TEST(TransformWatch, WatchersMoveWithTheSubtreeAndLeave) {
  Tree t;
  // The watched leaf's branch goes under the loose object: moving that reaches the leaf,
  // moving the old root no more.
  t.middle->transform().setParent(&t.loose->transform());
  t.taken();
  t.root->transform().setPosition({1, 0, 0});
  EXPECT_TRUE(t.taken().empty());
  t.loose->transform().setPosition({1, 0, 0});
  EXPECT_EQ(t.taken(), t.just({t.leaf, t.loose}));

  t.leaf->transform().unwatch();
  t.leaf->transform().unwatch();  // one too many is no harm
  t.leaf->transform().setPosition({3, 0, 0});
  t.middle->transform().setPosition({3, 0, 0});
  EXPECT_TRUE(t.taken().empty());
}

TEST(TransformWatch, AnObjectDestroyedWhileListedLeavesTheList) {
  Tree t;
  t.loose->transform().setPosition({1, 0, 0});
  t.leaf->transform().setPosition({1, 0, 0});
  t.world.destroyImmediate(*t.loose);
  EXPECT_EQ(t.taken(), t.just({t.leaf}));
}

}  // namespace
