// The search lists hold only what a search may return, each object at its place in
// creation order, whatever order names, tags and active flags change in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Probe.h"

using namespace engine;

namespace {

class ObjectIndexTest : public ::testing::Test {
 protected:
  ObjectIndexTest() {
    for (int i = 0; i < 6; ++i) pool.push_back(&world.createObject("Bullet"));
  }
  std::vector<GameObject*> tagged(std::string_view tag) { return world.findGameObjectsWithTag(tag); }
  World world;
  std::vector<GameObject*> pool;
};

TEST_F(ObjectIndexTest, RetaggedObjectsAreFoundByTheirNewTagInCreationOrder) {
  // Backwards, so each joins the new list before the ones made earlier.
  for (auto it = pool.rbegin(); it != pool.rend(); ++it) (*it)->setTag("Enemy");
  EXPECT_EQ(tagged("Enemy"), pool);
  EXPECT_TRUE(tagged("Untagged").empty());
  pool[2]->setTag("Ally");
  pool[4]->setTag("Ally");
  EXPECT_EQ(tagged("Ally"), (std::vector<GameObject*>{pool[2], pool[4]}));
  EXPECT_EQ(tagged("Enemy"), (std::vector<GameObject*>{pool[0], pool[1], pool[3], pool[5]}));
  EXPECT_EQ(world.findWithTag("Ally"), pool[2]);
  pool[2]->setTag("Enemy");
  EXPECT_EQ(tagged("Enemy"), (std::vector<GameObject*>{pool[0], pool[1], pool[2], pool[3], pool[5]}));
}

TEST_F(ObjectIndexTest, DestroyingSomeOfTheSameNameLeavesTheOthersInOrder) {
  for (GameObject* o : pool) o->setTag("Enemy");
  world.destroy(*pool[0]);
  world.destroy(*pool[3]);
  EXPECT_EQ(world.find("Bullet"), pool[1]) << "a dying object is not found, also before the end of the frame";
  world.step();
  EXPECT_EQ(world.find("Bullet"), pool[1]);
  EXPECT_EQ(tagged("Enemy"), (std::vector<GameObject*>{pool[1], pool[2], pool[4], pool[5]}));
  GameObject& fresh = world.createObject("Bullet");
  fresh.setTag("Enemy");
  EXPECT_EQ(tagged("Enemy").back(), &fresh);
}

TEST_F(ObjectIndexTest, APoolFindsItsActiveObjectsOnlyAndInCreationOrder) {
  for (GameObject* o : pool) o->setActive(false);
  EXPECT_EQ(world.find("Bullet"), nullptr);
  pool[4]->setActive(true);
  EXPECT_EQ(world.find("Bullet"), pool[4]);
  pool[1]->setActive(true);
  EXPECT_EQ(world.find("Bullet"), pool[1]) << "an older object shown again comes first";
  pool[1]->setActive(false);
  EXPECT_EQ(world.find("Bullet"), pool[4]);
}

TEST_F(ObjectIndexTest, ChangesWhileHiddenCountWhenShownAgain) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> whileHidden;
    const char* name;
    const char* tag;
  };
  const Case cases[] = {
      {"renamed", [](GameObject& o) { o.setName("Shell"); }, "Shell", "Untagged"},
      {"retagged", [](GameObject& o) { o.setTag("Enemy"); }, "Bullet", "Enemy"},
      {"both",
       [](GameObject& o) {
         o.setName("Shell");
         o.setTag("Enemy");
       },
       "Shell", "Enemy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    GameObject& parent = w.createObject("Parent");
    GameObject& o = w.createObject("Bullet");
    o.transform().setParent(&parent.transform());
    parent.setActive(false);
    c.whileHidden(o);
    EXPECT_EQ(w.find(c.name), nullptr);
    parent.setActive(true);
    EXPECT_EQ(w.find(c.name), &o);
    EXPECT_EQ(w.findGameObjectsWithTag(c.tag).back(), &o);
    if (std::string(c.name) != "Bullet") {
      EXPECT_EQ(w.find("Bullet"), nullptr);
    }
    if (std::string(c.tag) != "Untagged") {
      EXPECT_EQ(w.findWithTag("Untagged"), &parent);
    }
  }
}

TEST_F(ObjectIndexTest, ADyingObjectShownAgainIsStillNotFound) {
  pool[0]->setActive(false);
  world.destroy(*pool[0]);
  pool[0]->setActive(true);
  EXPECT_EQ(world.find("Bullet"), pool[1]);
  world.step();
  EXPECT_EQ(world.find("Bullet"), pool[1]);
}

// Every object of an instantiated tree can be found from the creation hooks of any of them.
class FindsSibling : public Component {
 public:
  static constexpr const char* kTypeName = "FindsSibling";
  void Awake() override { found = world().find("Second") != nullptr; }
  bool found = false;
};

TEST_F(ObjectIndexTest, ATreeCanBeFoundFromItsOwnCreationHooks) {
  GameObject& tpl = world.createDetached("First", 0);
  auto* probe = tpl.addComponent<FindsSibling>();
  GameObject& second = world.createDetached("Second", 0);
  second.transform().setParent(&tpl.transform());
  world.addToPlay(tpl, true);
  EXPECT_FALSE(probe->found);
  EXPECT_EQ(world.find("Second"), nullptr) << "templates are never found";
  GameObject* copy = world.instantiate(tpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->getComponent<FindsSibling>()->found);
}

TEST_F(ObjectIndexTest, ComponentsOfATypeKeepCreationOrderAsManyLeave) {
  std::vector<enginetest::Ticker*> tickers;
  for (GameObject* o : pool) tickers.push_back(o->addComponent<enginetest::Ticker>());
  for (int i = 0; i < 20; ++i) tickers.push_back(world.createObject("More").addComponent<enginetest::Ticker>());
  const std::uint64_t before = world.componentsOfType(typeOf<enginetest::Ticker>()).stamp();
  // Most of them, so the list closes its gaps on the way.
  std::vector<enginetest::Ticker*> kept;
  for (std::size_t i = 0; i < tickers.size(); ++i) {
    if (i % 4 == 1)
      kept.push_back(tickers[i]);
    else
      world.destroy(*tickers[i]);
  }
  world.step();
  EXPECT_NE(world.componentsOfType(typeOf<enginetest::Ticker>()).stamp(), before) << "the list tells it changed";
  EXPECT_EQ(world.findObjectsOfType<enginetest::Ticker>(), kept);
  auto* last = pool[0]->addComponent<enginetest::Ticker>();
  kept.push_back(last);
  EXPECT_EQ(world.findObjectsOfType<enginetest::Ticker>(), kept);
  world.destroy(*kept.front());
  world.step();
  kept.erase(kept.begin());
  EXPECT_EQ(world.findObjectsOfType<enginetest::Ticker>(), kept) << "a gap is skipped";
  EXPECT_EQ(world.findObjectOfType<enginetest::Ticker>(), kept.front());
}

}  // namespace
