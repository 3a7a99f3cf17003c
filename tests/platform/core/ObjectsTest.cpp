#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"

using namespace engine;
using enginetest::hookLog;
using enginetest::Probe;

namespace {

TEST(Objects, DestroyIsDeferredAndHandlesThenReadEmpty) {
  World world;
  GameObject& a = world.createObject("A");
  GameObject& child = world.createObject("Child");
  child.transform().setParent(&a.transform());
  child.transform().setLocalPosition({1, 2, 3});
  Ref<GameObject> ra(a), rc(child);
  Ref<Probe> rp(a.addComponent<Probe>());

  // Only the parent is passed to destroy, yet the child goes in the same step, so rc empties along
  // with ra and rp. Until then the child keeps its transform and its place under the parent.
  world.destroy(a);
  world.destroy(a);  // again: harmless
  EXPECT_TRUE(ra) << "still readable until the end of the frame";
  EXPECT_EQ(rc->transform().position(), Vec3(1, 2, 3));
  EXPECT_TRUE(a.destroying());
  EXPECT_EQ(world.find("A"), nullptr) << "an object scheduled for destruction is not found";
  world.step();
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(rp);
  EXPECT_EQ(ra.get(), nullptr);
}

// Two kinds of pending destroy are left when the World goes: B with its child, due at the end of
// the frame, and A with five seconds to run. No step comes first, so tearing down the World has to
// free each object exactly once.
TEST(Objects, AWorldEndsCleanlyWithDestroysStillScheduled) {
  auto world = std::make_unique<World>();
  world->createObject("A");
  GameObject& b = world->createObject("B");
  world->createObject("Child").transform().setParent(&b.transform());
  world->destroy(b);
  world->destroy(*world->find("A"), 5.0f);
  world.reset();  // the sanitizers catch a double free here
}

TEST(Objects, DestroyAfterADelayCountsScaledTime) {
  World world;
  Ref<GameObject> r(world.createObject("A"));
  world.destroy(*r, 1.0f);
  // A frame is 1/60 s, so these 30 frames use up 0.5 s of the 1 s delay. The 120 frames at scale 0
  // add nothing, and the last 31 bring the total to 61/60 s, one frame past due, so rounding in
  // the summed steps cannot decide the result.
  world.runFrames(30);
  EXPECT_TRUE(r);
  world.time().setTimeScale(0);
  world.runFrames(120);
  EXPECT_TRUE(r) << "time scale 0 holds the delay";
  world.time().setTimeScale(1);
  world.runFrames(31);
  EXPECT_FALSE(r);
}

TEST(Objects, DestroyRunsOnDestroyOnceAndDestroyingAComponentLeavesTheObject) {
  hookLog().clear();
  World world;
  GameObject& a = world.createObject("A");
  auto* p = a.addComponent<Probe>();
  p->label = "d";
  auto* t = a.addComponent<enginetest::Ticker>();
  world.step();
  // Only the Ticker goes in the next step. Probe gets its OnDestroy later, when the whole object
  // is destroyed.
  world.destroy(*t);
  world.step();
  EXPECT_EQ(a.getComponent<enginetest::Ticker>(), nullptr);
  EXPECT_NE(a.getComponent<Probe>(), nullptr);
  world.destroy(a);
  world.step();
  EXPECT_EQ(std::count(hookLog().begin(), hookLog().end(), "d:OnDestroy"), 1);
}

TEST(Objects, InactiveObjectsGetNoCallsAndAreNotFound) {
  hookLog().clear();
  World world;
  GameObject& parent = world.createObject("Parent");
  GameObject& child = world.createObject("Child");
  child.setTag("Enemy");
  child.transform().setParent(&parent.transform());
  auto* t = child.addComponent<enginetest::Ticker>();
  world.step();
  EXPECT_EQ(world.findWithTag("Enemy"), &child);
  EXPECT_EQ(world.find("Child"), &child);
  EXPECT_EQ(world.findObjectOfType<enginetest::Ticker>(), t);

  parent.setActive(false);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy()) << "a parent's flag hides its children";
  // The single tick comes from the step before the parent was deactivated. Three frames under an
  // inactive parent add none, and the step after reactivation makes it 2.
  world.runFrames(3);
  EXPECT_EQ(t->ticks, 1);
  EXPECT_EQ(world.findWithTag("Enemy"), nullptr);
  EXPECT_EQ(world.find("Child"), nullptr);
  EXPECT_EQ(world.findObjectOfType<enginetest::Ticker>(), nullptr);
  EXPECT_EQ(world.findObjectOfType<enginetest::Ticker>(true), t) << "unless the search asks for inactive ones";

  parent.setActive(true);
  world.step();
  EXPECT_EQ(t->ticks, 2);
  EXPECT_EQ(world.findGameObjectsWithTag("Enemy").size(), 1u);
}

TEST(Objects, AwakeWaitsForTheFirstActivation) {
  hookLog().clear();
  World world;
  GameObject& o = world.createObject("O");
  // Deactivating before addComponent holds Awake back, so the label is in place when the first
  // hook logs. Both hooks then run inside setActive(true), without a step.
  o.setActive(false);
  o.addComponent<Probe>()->label = "w";
  EXPECT_TRUE(hookLog().empty());
  o.setActive(true);
  EXPECT_EQ(hookLog(), (std::vector<std::string>{"w:Awake", "w:OnEnable"}));
}

TEST(Objects, SearchesAreIndexedAndFollowRenamesAndRetags) {
  World world;
  for (int i = 0; i < 100; ++i) world.createObject("Filler" + std::to_string(i));
  GameObject& p = world.createObject("Hero");
  p.setTag("Player");
  EXPECT_EQ(world.findWithTag("Player"), &p);
  p.setTag("Ally");
  EXPECT_EQ(world.findWithTag("Player"), nullptr);
  EXPECT_EQ(world.findWithTag("Ally"), &p);
  p.setName("Player");
  EXPECT_EQ(world.find("Hero"), nullptr);
  EXPECT_EQ(world.find("Player"), &p);
  GameObject& hand = world.createObject("Hand");
  hand.transform().setParent(&p.transform());
  // A slash makes the search a path: Hand is looked up beneath the object now named Player.
  EXPECT_EQ(world.find("Player/Hand"), &hand);
}

TEST(Objects, RenamingOrRetaggingADyingObjectLeavesNothingInTheIndexes) {
  World world;
  GameObject& doomed = world.createObject("Doomed");
  doomed.setTag("Enemy");
  world.destroy(doomed);
  // The index entries must follow these changes even on a dying object. One left behind under
  // either name or either tag would refer to an object that the step has removed, and the searches
  // below would meet it.
  doomed.setName("Renamed");  // between the destroy call and the end of the frame
  doomed.setTag("Ally");
  world.step();
  GameObject& next = world.createObject("Doomed");  // the old lists are searched again
  EXPECT_EQ(world.find("Doomed"), &next);
  EXPECT_EQ(world.find("Renamed"), nullptr);
  EXPECT_TRUE(world.findGameObjectsWithTag("Enemy").empty());
  EXPECT_TRUE(world.findGameObjectsWithTag("Ally").empty());
}

TEST(Objects, MessagesReachEveryReceiverAndNoReceiverIsFine) {
  World world;
  GameObject& o = world.createObject("O");
  auto* a = o.addComponent<Probe>();
  auto* b = o.addComponent<Probe>();
  o.addComponent<enginetest::Ticker>();
  o.sendMessage("Ping");
  EXPECT_EQ(a->pings, 1);
  EXPECT_EQ(b->pings, 1);
  o.sendMessage("Count", 3);
  EXPECT_EQ(a->counted, 3);
  o.sendMessage("Hit", Vec3{0, 0, 1});
  EXPECT_EQ(a->lastHit, Vec3(0, 0, 1));
  world.console().clear();
  o.sendMessage("NobodyHasThis");
  EXPECT_TRUE(world.console().lines().empty());
  o.sendMessage("Count", std::string("three"));
  // Two lines are expected because O carries two Probes and each refuses the string. The Ticker
  // has no Count operation and adds no line.
  EXPECT_EQ(world.console().countContaining("Cannot call Probe.Count on O: it takes an int"), 2)
      << "a mismatched argument is reported, not called";
  EXPECT_EQ(a->counted, 3);
}

TEST(Objects, InstantiateCopiesTheTreeAndRemapsInternalReferences) {
  World world;
  GameObject& outside = world.createObject("Outside");
  GameObject& tpl = world.createTemplate("Enemy");
  tpl.setTag("Enemy");
  // The child is created outside play, then parented and placed, so it is already under the
  // template when it joins play.
  GameObject& eye = world.createDetached("Eye", world.currentScene());
  eye.transform().setParent(&tpl.transform());
  eye.transform().setLocalPosition({0, 1.5f, 0});
  world.addToPlay(eye, true);
  auto* root = tpl.addComponent<Probe>();
  auto* eyeProbe = eye.addComponent<Probe>();
  root->value = 7;
  root->list = {1, 2, 3};
  root->other = Ref<GameObject>(eye);  // inside the tree
  root->peer = Ref<Probe>(eyeProbe);
  eyeProbe->other = Ref<GameObject>(outside);  // outside the tree

  GameObject& copy = *world.instantiate(tpl, {10, 0, 0}, math::identity());
  EXPECT_EQ(copy.name(), "Enemy(Clone)");
  EXPECT_EQ(copy.tag(), "Enemy");
  ASSERT_EQ(copy.transform().childCount(), 1);
  GameObject& copyEye = copy.transform().child(0)->gameObject();
  EXPECT_EQ(copyEye.name(), "Eye");
  // The eye keeps its local offset under the moved root: (10, 0, 0) + (0, 1.5, 0) without rotation
  // gives (10, 1.5, 0).
  EXPECT_EQ(copyEye.transform().position(), Vec3(10, 1.5f, 0));
  auto* cp = copy.getComponent<Probe>();
  EXPECT_EQ(cp->value, 7);
  EXPECT_EQ(cp->list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(cp->other.get(), &copyEye) << "a reference into the tree points into the copy";
  EXPECT_EQ(cp->peer.get(), copyEye.getComponent<Probe>());
  EXPECT_EQ(copyEye.getComponent<Probe>()->other.get(), &outside) << "one outside keeps its target";
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_FALSE(tpl.activeInHierarchy());
  EXPECT_EQ(world.findWithTag("Enemy"), &copy) << "templates are not found";
}

TEST(Objects, SurvivorsKeepTheirStateAcrossAnUnload) {
  hookLog().clear();
  World world;
  GameObject& keep = world.createObject("Keep");
  auto* p = keep.addComponent<Probe>();
  p->label = "k";
  world.createObject("Gone");
  world.dontDestroyOnLoad(keep);
  world.step();
  p->value = 5;
  // The unload takes effect within the call, so Gone is missing before another step runs.
  world.unloadScene(0);
  EXPECT_EQ(world.find("Gone"), nullptr);
  ASSERT_EQ(world.find("Keep"), &keep);
  world.step();
  EXPECT_EQ(p->value, 5);
  // Start was logged in the step before the unload. The step after it would log a second one if
  // the survivor were treated as new.
  EXPECT_EQ(std::count(hookLog().begin(), hookLog().end(), "k:Start"), 1);
}

}  // namespace
