// Scene files that instance other files: overrides, ids local to each instance, needs, and
// the mistakes (a missing file, a loop of instances, a field or an object that does not exist).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/scenes/SceneLibrary.h"
#include "platform/core/Console.h"
#include "platform/scenes/SceneManager.h"
#include "tests/platform/scenes/TestComponents.h"

using namespace engine;
using scenetest::Probe;

namespace {

// The file most cases instance: a root with a child, a template and references among them.
constexpr const char* kPart = R"({
  "objects": [
    {"id": "body", "name": "Body", "tag": "Enemy", "position": [1, 0, 0],
     "components": [{"type": "Probe", "fields": {"count": 3, "label": "part", "target": "eye", "drops": [{"prefab": "spark"}]}}],
     "children": [{"id": "eye", "name": "Eye", "position": [0, 2, 0],
                   "components": [{"type": "Probe", "fields": {"count": 1, "target": "body"}}]}]}
  ],
  "templates": [{"id": "spark", "name": "Spark"}]
})";

struct InstanceCase {
  const char* what;
  std::map<std::string, std::string> files;  // in-memory texts by name ("shared/Part" is "shared/Part.json")
  const char* objects;                       // the "objects" list of scene "S"
  std::vector<std::string> lines;            // the console, exactly
  std::function<void(World&)> check;
};

GameObject& named(World& w, std::string_view name) {
  GameObject* o = w.find(name);
  if (!o) throw std::runtime_error("no object " + std::string(name));
  return *o;
}
Probe& probeOf(World& w, std::string_view name) { return *named(w, name).getComponent<Probe>(); }
GameObject& childOf(GameObject& o, int i) { return o.transform().child(i)->gameObject(); }

const InstanceCase kCases[] = {
    {"the entry's name, id, transform, components, children and overrides",
     {{"shared/Part", kPart}},
     R"([{"instance": "shared/Part.json", "id": "hero", "name": "Hero", "position": [0, 0, 5], "tag": "Player",
          "components": [{"type": "Marker", "fields": {"value": 7}}],
          "children": [{"name": "Extra", "components": [{"type": "Probe", "fields": {"target": "hero"}}]}],
          "overrides": [{"type": "Probe", "fields": {"count": 30}},
                        {"path": "Eye", "type": "Probe", "fields": {"label": "seen", "target": "watcher"}}]},
         {"id": "watcher", "name": "Watcher", "components": [{"type": "Probe", "fields": {"partner": "hero"}}]}])",
     {},
     [](World& w) {
       EXPECT_EQ(w.find("Body"), nullptr);
       GameObject& hero = named(w, "Hero");
       EXPECT_EQ(hero.tag(), "Player");
       EXPECT_EQ(hero.transform().localPosition(), Vec3(0, 0, 5));  // the entry's position wins
       ASSERT_NE(hero.getComponent<scenetest::Marker>(), nullptr);
       EXPECT_EQ(hero.getComponent<scenetest::Marker>()->value, 7);
       Probe& body = *hero.getComponent<Probe>();
       EXPECT_EQ(body.count, 30);
       EXPECT_EQ(body.label, "part");  // fields no override gives keep the file's value
       ASSERT_EQ(hero.transform().childCount(), 2);
       GameObject& eye = childOf(hero, 0);
       EXPECT_EQ(eye.name(), "Eye");
       EXPECT_EQ(body.target.get(), &eye);
       Probe& eyeProbe = *eye.getComponent<Probe>();
       EXPECT_EQ(eyeProbe.label, "seen");
       EXPECT_EQ(eyeProbe.count, 1);
       EXPECT_EQ(eyeProbe.target.get(), w.find("Watcher"));  // an override's ids are its own file's
       EXPECT_EQ(childOf(hero, 1).name(), "Extra");
       EXPECT_EQ(probeOf(w, "Extra").target.get(), &hero);
       EXPECT_EQ(probeOf(w, "Watcher").partner.get(), &body);
     }},
    {"ids stay local: each instance has its own, and outside names them through the instance's id",
     {{"shared/Part", kPart}},
     R"([{"instance": "shared/Part.json", "id": "a", "name": "A"},
         {"instance": "shared/Part.json", "id": "b", "name": "B", "position": [9, 0, 0]},
         {"name": "Outside", "components": [{"type": "Probe", "fields": {
            "points": ["a", "b/eye", "a/eye"], "drops": [{"prefab": "b/spark"}]}}]},
         {"name": "Stranger", "components": [{"type": "Probe", "fields": {"target": "eye", "partner": "a/nothing"}}]}])",
     {R"(S.json: object "Stranger", component "Probe", field "target": no object has the id "eye"; the reference stays empty)",
      R"(S.json: object "Stranger", component "Probe", field "partner": no object has the id "a/nothing"; the reference stays empty)"},
     [](World& w) {
       GameObject& a = named(w, "A");
       GameObject& b = named(w, "B");
       EXPECT_EQ(b.transform().position(), Vec3(9, 0, 0));
       EXPECT_EQ(a.getComponent<Probe>()->target.get(), &childOf(a, 0));
       EXPECT_EQ(b.getComponent<Probe>()->target.get(), &childOf(b, 0));
       EXPECT_EQ(childOf(b, 0).getComponent<Probe>()->target.get(), &b);
       const Probe& outside = probeOf(w, "Outside");
       ASSERT_EQ(outside.points.size(), 3u);
       EXPECT_EQ(outside.points[0].get(), &a);
       EXPECT_EQ(outside.points[1].get(), &childOf(b, 0));
       EXPECT_EQ(outside.points[2].get(), &childOf(a, 0));
       // Each instance brings its file's templates: two sparks, one per instance.
       GameObject* sparkA = a.getComponent<Probe>()->drops.at(0).prefab.get();
       GameObject* sparkB = outside.drops.at(0).prefab.get();
       ASSERT_NE(sparkA, nullptr);
       ASSERT_NE(sparkB, nullptr);
       EXPECT_TRUE(sparkA->isTemplate());
       EXPECT_NE(sparkA, sparkB);
       EXPECT_EQ(b.getComponent<Probe>()->drops.at(0).prefab.get(), sparkB);
     }},
    {"a file's needs are ids of the file that instances it",
     {{"shared/Seeker", R"({"needs": ["goal"], "objects": [{"name": "Seeker",
        "components": [{"type": "Probe", "fields": {"target": "goal"}}]}]})"}},
     R"([{"id": "goal", "name": "Goal"}, {"instance": "shared/Seeker.json"}])",
     {},
     [](World& w) { EXPECT_EQ(probeOf(w, "Seeker").target.get(), w.find("Goal")); }},
    {"a need the instancing file does not have",
     {{"shared/Seeker", R"({"needs": ["goal"], "objects": [{"name": "Seeker",
        "components": [{"type": "Probe", "fields": {"target": "goal", "count": 2}}]}]})"}},
     R"([{"instance": "shared/Seeker.json", "name": "Lost"}])",
     {R"(S.json: instance "Lost" (shared/Seeker.json): needs the id "goal", which the file that instances it does not have; references to it stay empty)",
      R"(S.json: instance "Lost" (shared/Seeker.json): object "Lost", component "Probe", field "target": no object has the id "goal"; the reference stays empty)"},
     [](World& w) { EXPECT_EQ(probeOf(w, "Lost").count, 2); }},
    {"a need given under another id of the instancing file",
     {{"shared/Part", kPart},
      {"shared/Seeker", R"({"needs": ["goal"], "objects": [{"name": "Seeker",
        "components": [{"type": "Probe", "fields": {"target": "goal"}}]}]})"}},
     R"([{"instance": "shared/Part.json", "id": "p", "name": "P"},
         {"instance": "shared/Seeker.json", "give": {"goal": "p/eye", "other": "p"}}])",
     {R"(S.json: instance "Seeker" (shared/Seeker.json): is given "other", which it does not need (skipped))"},
     [](World& w) { EXPECT_EQ(probeOf(w, "Seeker").target.get(), &childOf(named(w, "P"), 0)); }},
    {"instances inside instances: the outer file has the last word",
     {{"shared/Part", kPart},
      {"shared/Squad", R"({"objects": [{"name": "Squad", "children": [
        {"instance": "shared/Part.json", "id": "lead", "name": "Lead",
         "overrides": [{"type": "Probe", "fields": {"count": 5, "label": "lead"}}]}]}]})"}},
     R"([{"instance": "shared/Squad.json", "id": "squad",
          "overrides": [{"path": "Lead", "type": "Probe", "fields": {"count": 50}}]},
         {"name": "Outside", "components": [{"type": "Probe", "fields": {"target": "squad/lead/eye"}}]}])",
     {},
     [](World& w) {
       Probe& lead = probeOf(w, "Lead");
       EXPECT_EQ(lead.count, 50);
       EXPECT_EQ(lead.label, "lead");
       EXPECT_EQ(named(w, "Lead").transform().parent(), &named(w, "Squad").transform());
       EXPECT_EQ(probeOf(w, "Outside").target.get(), &childOf(named(w, "Lead"), 0));
     }},
    {"an instance in the templates is a template",
     {{"shared/Part", kPart}},
     R"([{"name": "Spawner", "components": [{"type": "Probe", "fields": {"target": "enemy"}}]}],
        "templates": [{"instance": "shared/Part.json", "id": "enemy", "name": "Enemy"}])",
     {},
     [](World& w) {
       EXPECT_EQ(w.find("Enemy"), nullptr);
       GameObject* enemy = probeOf(w, "Spawner").target.get();
       ASSERT_NE(enemy, nullptr);
       EXPECT_TRUE(enemy->isTemplate());
       GameObject& copy = *w.instantiate(*enemy);
       EXPECT_EQ(copy.getComponent<Probe>()->target.get(), &childOf(copy, 0));
     }},
    {"a file that is not there",
     {},
     R"([{"instance": "shared/Nowhere.json", "name": "Ghost"}, {"name": "After"}])",
     {R"(S.json: object "Ghost": the instance "shared/Nowhere.json" cannot be read (skipped))"},
     [](World& w) {
       EXPECT_EQ(w.find("Ghost"), nullptr);
       EXPECT_NE(w.find("After"), nullptr);
     }},
    {"paths outside the scene folder are refused",
     {},
     R"([{"instance": "../Outside.json", "name": "Up"}, {"instance": "/etc/Abs.json", "name": "Abs"},
         {"instance": "shared/Part", "name": "NoSuffix"}, {"name": "After"}])",
     {R"(S.json: object "Up": the instance "../Outside.json" is not a path below the scene folder (names joined by '/', ending in ".json") (skipped))",
      R"(S.json: object "Abs": the instance "/etc/Abs.json" is not a path below the scene folder (names joined by '/', ending in ".json") (skipped))",
      R"(S.json: object "NoSuffix": the instance "shared/Part" is not a path below the scene folder (names joined by '/', ending in ".json") (skipped))"},
     [](World& w) { EXPECT_NE(w.find("After"), nullptr); }},
    {"a loop of instances",
     {{"shared/Ping", R"({"objects": [{"name": "Ping", "children": [{"instance": "shared/Pong.json"}]}]})"},
      {"shared/Pong", R"({"objects": [{"name": "Pong", "children": [{"instance": "shared/Ping.json", "name": "Again"}]}]})"}},
     R"([{"instance": "shared/Ping.json"}, {"name": "After"}])",
     {R"(S.json: instance "Ping" (shared/Ping.json): instance "Ping/Pong" (shared/Pong.json): object "Pong/Again": the instance "shared/Ping.json" is a loop (S.json > shared/Ping.json > shared/Pong.json > shared/Ping.json) (skipped))"},
     [](World& w) {
       EXPECT_NE(w.find("Pong"), nullptr);
       EXPECT_EQ(w.find("Again"), nullptr);
       EXPECT_NE(w.find("After"), nullptr);
     }},
    {"a field, a component and an object that do not exist in an override",
     {{"shared/Part", kPart}},
     R"([{"instance": "shared/Part.json", "name": "Hero", "overrides": [
          {"type": "Probe", "fields": {"cuont": 4, "count": 8}},
          {"type": "Probee", "fields": {"count": 1}},
          {"type": "Marker", "fields": {"value": 1}},
          {"path": "Eye/Lid", "type": "Probe", "fields": {"count": 1}},
          {"path": "Eye", "type": "Probe", "fields": {"count": "many"}}]}])",
     {R"(S.json: override of object "Hero", component "Probe": unknown field "cuont" (skipped))",
      R"(S.json: override of object "Hero", component "Probee": unknown component (skipped))",
      R"(S.json: override of object "Hero", component "Marker": the object has no such component (skipped))",
      R"(S.json: object "Hero", override 3: the instance has no object "Hero/Eye/Lid" (skipped))",
      R"(S.json: override of object "Hero/Eye", component "Probe", field "count": expected a whole number, found "many" (skipped))"},
     [](World& w) {
       EXPECT_EQ(probeOf(w, "Hero").count, 8);
       EXPECT_EQ(probeOf(w, "Eye").count, 1);
     }},
    {"mistakes inside an instanced file name the file and the instance",
     {{"shared/Bad", R"({"objects": [{"name": "Bad", "colour": 1, "components": [{"type": "Probe", "fields": {"count": "x"}}],
        "children": [{"id": "a/b", "name": "Slashed"}]}]})"},
      {"shared/Broken", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}"},
      {"shared/Two", R"({"objects": [{"name": "One"}, {"name": "Two"}]})"}},
     R"([{"instance": "shared/Bad.json", "name": "Here"}, {"instance": "shared/Broken.json", "name": "Broken"},
         {"instance": "shared/Two.json", "name": "Two"}])",
     {R"(S.json: instance "Here" (shared/Bad.json): object "Here": unknown key "colour" (skipped))",
      R"(S.json: instance "Here" (shared/Bad.json): object "Here/Slashed": the id "a/b" holds a '/', which names an id inside an instance; the object has no id)",
      R"(S.json: object "Broken": the instance "shared/Broken.json" does not parse (line 2, column 16): syntax error while parsing object key - unexpected ','; expected string literal (skipped))",
      R"(S.json: object "Two": the instance "shared/Two.json" must hold one object record in "objects" (its root) (skipped))",
      R"(S.json: instance "Here" (shared/Bad.json): object "Here", component "Probe", field "count": expected a whole number, found "x" (skipped))"},
     [](World& w) {
       EXPECT_NE(w.find("Slashed"), nullptr);
       EXPECT_EQ(w.find("Broken"), nullptr);
     }},
};

class SceneInstanceTest : public ::testing::TestWithParam<InstanceCase> {
 protected:
  void SetUp() override { scenetest::registerTestComponents(); }
};

TEST_P(SceneInstanceTest, BuildsAndReports) {
  const InstanceCase& c = GetParam();
  World world;
  SceneManager& scenes = world.system<SceneManager>();
  for (const auto& [name, text] : c.files) scenes.addSceneText(name, text);
  std::string objects = c.objects;
  // A case may give templates after its objects: `[...], "templates": [...]`.
  ASSERT_GT(loadSceneText(world, "S", "{\"objects\": " + objects + "}"), 0) << c.what;
  EXPECT_EQ(world.console().lines(), c.lines) << c.what;
  c.check(world);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneInstanceTest, ::testing::ValuesIn(kCases));

TEST(SceneLibraryInstances, AFileThatMultipliesStopsGrowing) {
  World world;
  SceneManager& scenes = world.system<SceneManager>();
  // Each file instances the next twice: 2^16 - 1 objects if nothing stopped it.
  for (int k = 0; k < 16; ++k) {
    const std::string next = "shared/D" + std::to_string(k + 1) + ".json";
    scenes.addSceneText("shared/D" + std::to_string(k),
                        k == 15 ? std::string(R"({"objects": [{"name": "Leaf"}]})")
                                : R"({"objects": [{"name": "D", "children": [{"instance": ")" + next +
                                      R"("}, {"instance": ")" + next + R"("}]}]})");
  }
  ASSERT_GT(loadSceneText(world, "S", R"({"objects": [{"instance": "shared/D0.json"}], "templates": [{"name": "T"}]})"),
            0);
  EXPECT_EQ(world.console().lines(),
            std::vector<std::string>{"S.json: the scene holds more than 20000 objects; the rest are skipped"});
  EXPECT_EQ(world.allObjects().size(), 20000u);
}

TEST(SceneLibraryInstances, FilesAreParsedOnceAndReadAgainWhenReplaced) {
  SceneLibrary library;
  library.addText("shared/Part", kPart);
  std::string problem;
  auto first = library.instancedFile("shared/Part.json", problem);
  ASSERT_NE(first, nullptr) << problem;
  EXPECT_EQ(library.instancedFile("shared/Part.json", problem), first);
  library.addText("shared/Part", R"({"objects": [{"name": "New"}]})");
  auto second = library.instancedFile("shared/Part.json", problem);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(library.instancedFile("shared/Other.json", problem), nullptr);
  EXPECT_EQ(problem, "cannot be read");
}

TEST(SceneLibraryInstances, OnlyRelativePathsBelowTheFolder) {
  for (const char* ok : {"shared/RpgPlayer.json", "Part.json", "MainScene/Quest03.json", "a b/c-d_e.json"})
    EXPECT_TRUE(SceneLibrary::validInstancePath(ok)) << ok;
  for (const char* bad : {"", ".json", "../x.json", "shared/../x.json", "/x.json", "shared//x.json", "./x.json",
                          "shared/x", "shared\\x.json", "shared/.hidden.json", "x.json/"})
    EXPECT_FALSE(SceneLibrary::validInstancePath(bad)) << bad;
}

}  // namespace
