// The one channel deaths are told on: listeners hear in the order they started, a listener
// bound to an owner is dropped once the owner is destroyed or on its way out, and a
// listener may start another or kill another fighter while it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fighters/DeathNotices.h"
#include "common/fighters/StatBlock.h"
#include "platform/core/World.h"

using namespace engine;
using common::DeathNotices;
using common::StatBlock;

namespace {

class Owner : public Component {
 public:
  static constexpr const char* kTypeName = "DeathNoticesOwner";
};

class DeathNoticesTest : public ::testing::Test {
 protected:
  StatBlock& fighter(const std::string& name) { return *world.createObject(name).addComponent<StatBlock>(); }
  DeathNotices::Listener record(const std::string& who) {
    return [this, who](StatBlock& f) { heard.push_back(who + " " + f.gameObject().name()); };
  }
  DeathNotices& notices() { return DeathNotices::of(world); }

  World world;
  std::vector<std::string> heard;
};

TEST_F(DeathNoticesTest, ListenersHearInTheOrderTheyStarted) {
  Owner& driver = *world.createObject("Driver").addComponent<Owner>();
  notices().listen(record("writer"));
  notices().listen(driver, record("driver"));
  notices().listen(record("late"));
  fighter("Goon").Death();
  EXPECT_EQ(heard, (std::vector<std::string>{"writer Goon", "driver Goon", "late Goon"}));
}

TEST_F(DeathNoticesTest, ABoundListenerIsDroppedOnceItsOwnerGoes) {
  struct Case {
    const char* how;
    void (*leave)(World&, Owner&);
    bool hears;
  };
  const Case cases[] = {
      {"stays", [](World&, Owner&) {}, true},
      {"hidden", [](World&, Owner& o) { o.gameObject().setActive(false); }, true},
      {"on its way out", [](World& w, Owner& o) { w.destroy(o.gameObject()); }, false},
      {"destroyed", [](World& w, Owner& o) { w.destroy(o.gameObject()); w.step(); }, false},
      {"component removed", [](World& w, Owner& o) { w.destroy(o); w.step(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    World w;
    std::vector<std::string> got;
    Owner& owner = *w.createObject("Driver").addComponent<Owner>();
    DeathNotices::of(w).listen(owner, [&got](StatBlock& f) { got.push_back(f.gameObject().name()); });
    DeathNotices::of(w).listen([&got](StatBlock&) { got.push_back("writer"); });
    c.leave(w, owner);
    w.createObject("Goon").addComponent<StatBlock>()->Death();
    w.createObject("Goon2").addComponent<StatBlock>()->Death();
    const std::vector<std::string> want =
        c.hears ? std::vector<std::string>{"Goon", "writer", "Goon2", "writer"} : std::vector<std::string>{"writer", "writer"};
    EXPECT_EQ(got, want);
  }
}

TEST_F(DeathNoticesTest, AListenerMayStartAnotherAndKillAnotherFighter) {
  Owner& driver = *world.createObject("Driver").addComponent<Owner>();
  StatBlock& second = fighter("Second");
  notices().listen(driver, [&](StatBlock& f) {
    heard.push_back("driver " + f.gameObject().name());
    if (f.gameObject().name() != "First") return;
    notices().listen(record("started"));
    world.destroy(driver.gameObject());  // its owner goes while the channel is being walked
    second.Death();
  });
  notices().listen(record("writer"));
  fighter("First").Death();
  EXPECT_EQ(heard, (std::vector<std::string>{"driver First", "writer Second", "started Second", "writer First",
                                             "started First"}));
  heard.clear();
  fighter("Third").Death();
  EXPECT_EQ(heard, (std::vector<std::string>{"writer Third", "started Third"}));
}

}  // namespace
