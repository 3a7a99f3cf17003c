// Scene files: what a file builds, templates, references, and bad data.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Console.h"
#include "platform/scenes/SceneManager.h"
#include "tests/platform/scenes/TestComponents.h"

using namespace engine;
using scenetest::Mode;
using scenetest::Probe;

namespace {

// GoogleTest makes a new fixture object for each test, so every test starts with an empty world
// and an empty console.
class SceneFileTest : public ::testing::Test {
 protected:
  // Runs after the fixture, and with it the world member, has been constructed, so registering has
  // to work for a World that already exists.
  void SetUp() override { scenetest::registerTestComponents(); }

  // The scene name "S" is what puts "S.json" at the start of the expected console lines. Returns
  // the scene's id, or 0 when nothing was loaded.
  int load(const std::string& json) { return loadSceneText(world, "S", json); }
  // Use this only for active objects in play, since the result is dereferenced: world.find() gives
  // null for inactive objects and for templates, as tests below show.
  GameObject& object(std::string_view name) {
    GameObject* o = world.find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // Needs a Probe on the object, under the same condition as object().
  Probe& probe(std::string_view name) {
    Probe* p = object(name).getComponent<Probe>();
    EXPECT_NE(p, nullptr) << name;
    return *p;
  }
  // Joins the console into one text with a newline after each line, so a single comparison checks
  // the number, order and wording of the lines. An empty text means a silent load.
  std::string lines() {
    std::string all;
    for (const auto& l : world.console().lines()) all += l + "\n";
    return all;
  }

  World world;
};

TEST_F(SceneFileTest, BuildsObjectsTransformsAndEveryKindOfField) {
  int id = load(R"({
    // comments are allowed
    "objects": [
      {"id": "root", "name": "Root", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
       "scale": [2, 2, 2],
       "components": [{"type": "Probe", "fields": {
         "flag": true, "count": 42, "speed": 2.5, "label": "hello", "v2": [1, 2], "v3": [3, 4, 5],
         "rot": [0, 0, 0, 1], "tint": [0.5, 0.25, 1], "area": [10, 20, 30, 40], "mode": 2,
         "numbers": [5, 6, 7], "slots": [1, 2, 3],
         "drops": [{"id": 3, "chance": 0.5}, {"id": 4}]}}],
       "children": [
         {"name": "Hand", "position": [0, 0, 1], "active": false},
         {"name": "Head", "rotation": [0.7071068, 0, 0, 0.7071068]}
       ]}
    ]})");
  ASSERT_GT(id, 0);
  EXPECT_EQ(lines(), "");

  GameObject& root = object("Root");
  // The id returned by the load is the one each object reports as its scene.
  EXPECT_EQ(root.scene(), id);
  EXPECT_EQ(root.tag(), "Player");
  EXPECT_EQ(root.layer(), 8);
  EXPECT_EQ(root.transform().position(), Vec3(1, 2, 3));
  // Three numbers are read as Euler degrees, four as a quaternion in x, y, z, w order. Root uses
  // the first form, the child Head the second.
  EXPECT_TRUE(math::sameRotation(root.transform().rotation(), math::euler(0, 90, 0)));
  EXPECT_EQ(root.transform().localScale(), Vec3(2, 2, 2));

  Probe& p = *root.getComponent<Probe>();
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, 42);
  EXPECT_FLOAT_EQ(p.speed, 2.5f);
  EXPECT_EQ(p.label, "hello");
  EXPECT_EQ(p.v2, Vec2(1, 2));
  EXPECT_EQ(p.v3, Vec3(3, 4, 5));
  EXPECT_TRUE(math::sameRotation(p.rot, math::identity()));
  // The file gives three channels, so alpha has to be filled in as 1.
  EXPECT_EQ(p.tint, (Color{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(p.area, (Rect{10, 20, 30, 40}));
  // 2 is the highest value Mode accepts; the bad-data table below tries 3.
  EXPECT_EQ(p.mode, Mode::Fly);
  EXPECT_EQ(p.numbers, (std::vector<int>{5, 6, 7}));
  // Unlike the list above, this member has a fixed length of three; other lengths are covered by
  // the bad-data table.
  EXPECT_EQ(p.slots, (std::array<int, 3>{1, 2, 3}));
  ASSERT_EQ(p.drops.size(), 2u);
  EXPECT_EQ(p.drops[0].id, 3);
  EXPECT_FLOAT_EQ(p.drops[0].chance, 0.5f);
  EXPECT_EQ(p.drops[1].id, 4);
  // The second entry leaves out "chance", so the member keeps its default of 0.
  EXPECT_FLOAT_EQ(p.drops[1].chance, 0.0f);
  // No step was run: the creation hook has to fire during the load itself.
  EXPECT_TRUE(p.awake);

  // Children: local transforms under the parent, in file order; the active flag.
  ASSERT_EQ(root.transform().childCount(), 2);
  // Reached through its parent, because find() passes over inactive objects, as the check a few
  // lines down confirms.
  GameObject& hand = root.transform().child(0)->gameObject();
  EXPECT_EQ(hand.name(), "Hand");
  EXPECT_EQ(hand.transform().localPosition(), Vec3(0, 0, 1));
  EXPECT_NEAR(hand.transform().position().x, 1 + 2, 1e-4f);  // +Z of a 90 degree yaw is +X, scaled by 2
  EXPECT_FALSE(hand.activeSelf());
  EXPECT_EQ(world.find("Hand"), nullptr);
  GameObject& head = root.transform().child(1)->gameObject();
  // 0.7071068 is both the sine and the cosine of 45 degrees, half the angle, so this quaternion is
  // a turn of 90 degrees about X.
  EXPECT_TRUE(math::sameRotation(head.transform().localRotation(), math::euler(90, 0, 0)));
}

// A uses "b", "child" and "bullet" before the file defines them, so references can only be
// resolved once all objects and templates exist.
TEST_F(SceneFileTest, ReferencesResolveToObjectsComponentsAndTemplates) {
  load(R"({
    "objects": [
      {"id": "a", "name": "A", "components": [{"type": "Probe", "fields": {
         "target": "b", "partner": "b", "points": ["a", "child", null],
         "drops": [{"id": 1, "prefab": "bullet"}]}}]},
      {"id": "b", "name": "B", "components": [{"type": "Probe", "fields": {"count": 7, "target": null}}],
       "children": [{"id": "child", "name": "Child"}]}
    ],
    "templates": [
      {"id": "bullet", "name": "Bullet"}
    ]})");
  EXPECT_EQ(lines(), "");
  Probe& a = probe("A");
  Probe& b = probe("B");
  EXPECT_EQ(a.target.get(), &b.gameObject());
  // The same id "b" gives the object for one field and its Probe for the other: the field's type
  // decides which.
  EXPECT_EQ(a.partner.get(), &b);
  ASSERT_EQ(a.points.size(), 3u);
  EXPECT_EQ(a.points[0].get(), &a.gameObject());
  // Ids of nested children can be reached from anywhere in the file, not only from their own
  // parent.
  EXPECT_EQ(a.points[1].get(), world.find("Child"));
  // A null is a valid empty reference and keeps its place in the list; unlike an unknown id, it
  // writes no console line.
  EXPECT_FALSE(a.points[2]);
  ASSERT_TRUE(a.drops[0].prefab);
  // The reference leads to the template itself and not to a copy of it.
  EXPECT_TRUE(a.drops[0].prefab->isTemplate());
  EXPECT_FALSE(b.target);
  // B's fields were read before A's creation hook ran, though B comes later in the file.
  EXPECT_EQ(a.partnerCountAtAwake, 7);
}

TEST_F(SceneFileTest, TemplatesStayOutOfPlayAndCopyWithTheirInnerReferences) {
  load(R"({
    "objects": [
      {"name": "Spawner", "components": [{"type": "Probe", "fields": {"target": "enemy"}}]}
    ],
    "templates": [
      {"id": "enemy", "name": "Enemy", "tag": "Enemy", "active": true,
       "components": [{"type": "Probe", "fields": {"count": 9, "target": "eye", "label": "grunt"}}],
       "children": [{"id": "eye", "name": "Eye", "position": [0, 1, 0]}]}
    ]})");
  EXPECT_EQ(lines(), "");
  // The template says "active": true, yet neither the search by name nor the one by tag may return
  // it. A reference, like the Spawner's, is the way to reach it.
  EXPECT_EQ(world.find("Enemy"), nullptr);
  EXPECT_EQ(world.findWithTag("Enemy"), nullptr);
  GameObject* enemy = probe("Spawner").target.get();
  ASSERT_NE(enemy, nullptr);
  ASSERT_TRUE(enemy->isTemplate());
  Probe* original = enemy->getComponent<Probe>();
  ASSERT_NE(original, nullptr);
  // The creation hook must not run on a template, only on copies made from it.
  EXPECT_FALSE(original->awake);

  GameObject& copy = *world.instantiate(*enemy);
  EXPECT_EQ(copy.name(), "Enemy(Clone)");
  // With the template kept out of searches, the copy is the only object this tag can find.
  EXPECT_EQ(world.findWithTag("Enemy"), &copy);
  Probe& p = *copy.getComponent<Probe>();
  EXPECT_TRUE(p.awake);
  EXPECT_EQ(p.count, 9);
  EXPECT_EQ(p.label, "grunt");
  ASSERT_EQ(copy.transform().childCount(), 1);
  // The template's target is its own child "eye". In the copy it must point at the copy's child;
  // otherwise every copy would share the template's one.
  EXPECT_EQ(p.target.get(), &copy.transform().child(0)->gameObject());
}

TEST_F(SceneFileTest, DisabledComponentsAndInactiveObjectsKeepTheirFlags) {
  load(R"({"objects": [
    {"name": "Off", "active": false, "components": [{"type": "Probe"}], "children": [{"name": "Under"}]},
    {"name": "On", "components": [{"type": "Probe", "enabled": false, "fields": {"count": 1}}]}
  ]})");
  EXPECT_EQ(lines(), "");
  EXPECT_EQ(world.find("Off"), nullptr);
  // "Under" has no active flag of its own; its inactive parent is enough to hide it from find().
  EXPECT_EQ(world.find("Under"), nullptr);
  Probe& on = probe("On");
  // Disabling a component leaves its object active, so find() still reaches it, and its fields are
  // read as usual.
  EXPECT_FALSE(on.enabled());
  EXPECT_EQ(on.count, 1);
  // An inactive object's components get no creation hook until it is shown.
  Probe* off = world.findObjectOfType<Probe>(true);
  // Passing true includes inactive objects. The world holds two probes, and the one expected here
  // is on "Off", the first object in the file.
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(off->gameObject().name(), "Off");
  EXPECT_FALSE(off->awake);
}

// Bad data: one console line naming the file and the place; the rest of the scene loads.
struct BadData {
  // Printed when the console text differs, to tell which entry failed.
  const char* what;
  const char* fields;  // the fields of a Probe on object "A" (or a whole object entry, see below)
  // The whole expected line without its newline, which the test adds before comparing.
  const char* line;
  // Looks at the Probe after the load: the bad field has kept its default or its usable part, and
  // good fields beside it have been read.
  std::function<void(Probe&)> check;
};

// Each entry holds one mistake, because the test expects exactly one console line. The numbers sit
// past a limit: 3000000000 is above the largest 32-bit int, 2147483647, and 1e39 is above the
// largest float, about 3.4e38. A bad list element keeps its place with a default value, so [1,
// "x", 3] becomes 1, 0, 3 and later indexes do not move. A fixed array that is too short leaves
// the rest at default: [1, 2] becomes 1, 2, 0.
const BadData kBadFields[] = {
    {"unknown field", R"({"count": 3, "cuont": 4})",
     R"(S.json: object "A", component "Probe": unknown field "cuont" (skipped))",
     [](Probe& p) { EXPECT_EQ(p.count, 3); }},
    {"unknown field in a record of a list", R"({"drops": [{"id": 1, "odds": 2}]})",
     R"(S.json: object "A", component "Probe": unknown field "drops[0].odds" (skipped))",
     [](Probe& p) { EXPECT_EQ(p.drops.at(0).id, 1); }},
    {"text for a whole number", R"({"count": "many", "speed": 2})",
     R"(S.json: object "A", component "Probe", field "count": expected a whole number, found "many" (skipped))",
     [](Probe& p) {
       EXPECT_EQ(p.count, 0);
       // "speed" comes after the bad field, so reading has to go on past an error.
       EXPECT_FLOAT_EQ(p.speed, 2.0f);
     }},
    {"fraction for a whole number", R"({"count": 2.5})",
     R"(S.json: object "A", component "Probe", field "count": expected a whole number, found 2.5 (skipped))",
     [](Probe& p) { EXPECT_EQ(p.count, 0); }},
    {"whole number too large", R"({"count": 3000000000})",
     R"(S.json: object "A", component "Probe", field "count": expected a whole number, found 3000000000 (skipped))",
     [](Probe& p) { EXPECT_EQ(p.count, 0); }},
    {"number beyond single precision", R"({"speed": 1e39})",
     R"(S.json: object "A", component "Probe", field "speed": expected a number, found 1e+39 (skipped))",
     [](Probe& p) { EXPECT_FLOAT_EQ(p.speed, 0.0f); }},
    {"enum out of range", R"({"mode": 3})",
     R"(S.json: object "A", component "Probe", field "mode": 3 is out of range (0 to 2); it keeps 0)",
     [](Probe& p) { EXPECT_EQ(p.mode, Mode::Walk); }},
    {"negative enum", R"({"mode": -1})",
     R"(S.json: object "A", component "Probe", field "mode": -1 is out of range (0 to 2); it keeps 0)",
     [](Probe& p) { EXPECT_EQ(p.mode, Mode::Walk); }},
    {"vector of the wrong size", R"({"v3": [1, 2], "v2": [1, 2]})",
     R"(S.json: object "A", component "Probe", field "v3": expected [x, y, z], found a list (skipped))",
     [](Probe& p) { EXPECT_EQ(p.v2, Vec2(1, 2)); }},
    {"zero rotation", R"({"rot": [0, 0, 0, 0]})",
     R"(S.json: object "A", component "Probe", field "rot": expected Euler degrees [x, y, z] or a rotation [x, y, z, w], found a list (skipped))",
     [](Probe& p) { EXPECT_TRUE(math::sameRotation(p.rot, math::identity())); }},
    {"bad list element", R"({"numbers": [1, "x", 3]})",
     R"(S.json: object "A", component "Probe", field "numbers[1]": expected a whole number, found "x" (skipped))",
     [](Probe& p) { EXPECT_EQ(p.numbers, (std::vector<int>{1, 0, 3})); }},
    {"list given as a number", R"({"numbers": 4, "count": 1})",
     R"(S.json: object "A", component "Probe", field "numbers": expected a list [...], found 4 (skipped))",
     [](Probe& p) {
       // A lone 4 is not turned into a list of one; the list stays empty.
       EXPECT_TRUE(p.numbers.empty());
       EXPECT_EQ(p.count, 1);
     }},
    {"record given as a text", R"({"drops": ["x", {"id": 2}]})",
     R"(S.json: object "A", component "Probe", field "drops[0]": expected a record {...}, found "x" (skipped))",
     [](Probe& p) { EXPECT_EQ(p.drops.at(1).id, 2); }},
    {"fixed array too short", R"({"slots": [1, 2]})",
     R"(S.json: object "A", component "Probe", field "slots": has 2 entries where 3 are expected; only the first 2 are used)",
     [](Probe& p) { EXPECT_EQ(p.slots, (std::array<int, 3>{1, 2, 0})); }},
    {"fixed array too long", R"({"slots": [1, 2, 3, 4]})",
     R"(S.json: object "A", component "Probe", field "slots": has 4 entries where 3 are expected; only the first 3 are used)",
     [](Probe& p) { EXPECT_EQ(p.slots, (std::array<int, 3>{1, 2, 3})); }},
    {"reference to a missing object", R"({"target": "ghost", "count": 2})",
     R"(S.json: object "A", component "Probe", field "target": no object has the id "ghost"; the reference stays empty)",
     [](Probe& p) {
       // An unknown id costs only the reference itself; the component and its other fields are
       // kept.
       EXPECT_FALSE(p.target);
       EXPECT_EQ(p.count, 2);
     }},
    {"reference to an object without the component", R"({"partner": "plain"})",
     R"(S.json: object "A", component "Probe", field "partner": object "Plain" has no Probe; the reference stays empty)",
     [](Probe& p) { EXPECT_FALSE(p.partner); }},
    {"reference that is not an id", R"({"target": 5})",
     R"(S.json: object "A", component "Probe", field "target": expected the id of an object in this file, or null, found 5 (skipped))",
     [](Probe& p) { EXPECT_FALSE(p.target); }},
    {"missing reference in a record", R"({"drops": [{"prefab": "nothing"}]})",
     R"(S.json: object "A", component "Probe", field "drops[0].prefab": no object has the id "nothing"; the reference stays empty)",
     [](Probe& p) { EXPECT_FALSE(p.drops.at(0).prefab); }},
    {"fields not a record", R"([1])",
     R"(S.json: object "A", component "Probe": "fields" must be a record {...}, found a list (skipped))",
     [](Probe& p) { EXPECT_TRUE(p.awake); }},
};

// The shared fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class BadFieldTest : public SceneFileTest, public ::testing::WithParamInterface<BadData> {};

// Runs once per table entry, each time with a new fixture and so a new world.
TEST_P(BadFieldTest, ReportsThePlaceAndLoadsTheRest) {
  const BadData& c = GetParam();
  // The entry's fields are pasted in as raw JSON, which lets a case put something other than a
  // record there, such as [1]. "Plain" serves twice: as the object without a Probe that one case
  // refers to, and as proof that objects after the bad one still load.
  int id = load(std::string(R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Probe", "fields": )") +
                c.fields + R"(}]}, {"id": "plain", "name": "Plain"}]})");
  ASSERT_GT(id, 0);
  // An exact match of the whole console, so a second line caused by the same mistake fails as
  // well.
  EXPECT_EQ(lines(), std::string(c.line) + "\n") << c.what;
  c.check(probe("A"));
  EXPECT_NE(world.find("Plain"), nullptr);
}

// Makes a separate test of each table entry, so one failing entry does not keep the others from
// running.
INSTANTIATE_TEST_SUITE_P(Fields, BadFieldTest, ::testing::ValuesIn(kBadFields));

// Covers mistakes outside a component's fields: object keys, component records, entries of the
// list and ids. In each case an object "A" with a Probe whose count is 3 must survive.
TEST_F(SceneFileTest, BadObjectEntriesAreReportedAndTheRestLoads) {
  struct Case {
    // Pasted between the brackets of "objects", so one text may hold two entries, as the last two
    // cases do.
    const char* entry;
    const char* line;
  };
  const Case cases[] = {
      {R"({"name": "A", "components": [{"type": "Nope"}, {"type": "Probe", "fields": {"count": 3}}]})",
       R"(S.json: object "A": unknown component "Nope" (skipped))"},
      {R"({"name": "A", "components": [{"fields": {}}, {"type": "Probe", "fields": {"count": 3}}]})",
       R"(S.json: object "A", component 0: "type" must name a component type (skipped))"},
      {R"({"name": "A", "layer": 40, "components": [{"type": "Probe", "fields": {"count": 3}}]})",
       R"(S.json: object "A": "layer" must be a whole number from 0 to 31, found 40 (skipped))"},
      {R"({"name": "A", "colour": 1, "components": [{"type": "Probe", "fields": {"count": 3}}]})",
       R"(S.json: object "A": unknown key "colour" (skipped))"},
      {R"({"name": "A", "position": [1, "x", 3], "components": [{"type": "Probe", "fields": {"count": 3}}]})",
       R"(S.json: object "A": "position" must be [x, y, z], found a list (skipped))"},
      {R"({"name": "A", "components": [{"type": "Probe", "enabled": 1, "fields": {"count": 3}}]})",
       R"(S.json: object "A", component "Probe": "enabled" must be true or false, found 1 (skipped))"},
      {R"({"name": "A", "components": [{"type": "Probe", "field": {}, "fields": {"count": 3}}]})",
       R"(S.json: object "A", component "Probe": unknown key "field" (skipped))"},
      {R"({"name": "A", "children": {}, "components": [{"type": "Probe", "fields": {"count": 3}}]})",
       R"(S.json: object "A": "children" must be a list [...], found a record (skipped))"},
      {R"(5, {"name": "A", "components": [{"type": "Probe", "fields": {"count": 3}}]})",
       R"(S.json: "objects" entry 0: expected an object record {...}, found 5 (skipped))"},
      {R"({"id": "x", "name": "A", "components": [{"type": "Probe", "fields": {"count": 3}}]}, {"id": "x", "name": "A2"})",
       R"(S.json: object "A2": the id "x" is already used by object "A"; references to it go to that one)"},
  };
  for (const Case& c : cases) {
    // A world per case keeps the consoles apart, so each can be expected to hold exactly one line.
    // The fixture's own world stays unused here.
    World w;
    int id = loadSceneText(w, "S", std::string(R"({"objects": [)") + c.entry + "]}");
    ASSERT_GT(id, 0) << c.entry;
    // Has to stop the test, as the next line reads element 0.
    ASSERT_EQ(w.console().lines().size(), 1u) << c.entry;
    EXPECT_EQ(w.console().lines()[0], c.line);
    // In the duplicate-id case this is the first owner of "x". The second object is still built,
    // but only its id is ignored.
    GameObject* a = w.find("A");
    ASSERT_NE(a, nullptr) << c.entry;
    ASSERT_NE(a->getComponent<Probe>(), nullptr) << c.entry;
    EXPECT_EQ(a->getComponent<Probe>()->count, 3) << c.entry;
  }
}

TEST_F(SceneFileTest, TreesNestedTooDeeplyAreCutOff) {
  std::string entry = R"({"name": "Leaf"})";
  // Wraps the entry once more each turn, so Leaf ends up on level 201 below 200 objects named "N".
  for (int i = 0; i < 200; ++i) entry = R"({"name": "N", "children": [)" + entry + "]}";
  ASSERT_GT(load(R"({"objects": [)" + entry + "]}"), 0);
  // One line for the whole cut, not one for each of the 137 levels dropped.
  EXPECT_EQ(world.console().countContaining("children are nested deeper than 64 levels (skipped)"), 1);
  EXPECT_EQ(world.find("Leaf"), nullptr);
  // Levels 1 to 64 hold one object each and are kept, so a tree that is too deep is shortened and
  // not refused.
  EXPECT_EQ(world.allObjects().size(), 64u);
}

// Unlike the mistakes above, text that cannot be parsed, or whose top level is not a record,
// rejects the whole scene.
TEST_F(SceneFileTest, TextsThatDoNotParseLoadNothing) {
  struct Case {
    const char* text;
    const char* start;  // the line begins with this
  };
  const Case cases[] = {
      {"{\n  \"objects\": [\n    {\"name\": \"A\",, }\n  ]\n}", "S.json: does not parse (line 3, column 18): "},
      {"", "S.json: does not parse (line 1, column 1): "},
      {R"({"objects": [)", "S.json: does not parse (line 1, column 14): "},
      {R"([{"name": "A"}])", "S.json: the file must hold a record"},
      {"{\"objects\": [{\"name\": \"A\",\n \"position\": [1e400, 0, 0]}]}",
       "S.json: does not parse (line 2, column 15): number overflow parsing '1e400'"},
  };
  for (const Case& c : cases) {
    World w;
    // 0 is the result for a scene that was not loaded; the ids of loaded scenes are above 0.
    EXPECT_EQ(loadSceneText(w, "S", c.text), 0) << c.text;
    ASSERT_EQ(w.console().lines().size(), 1u) << c.text;
    const std::string& line = w.console().lines()[0];
    // Searching backwards from position 0 can only match at the very start, so the result is 0
    // exactly when the line begins with the expected text.
    EXPECT_EQ(line.rfind(c.start, 0), 0u) << line;
    EXPECT_NE(line.find("the scene was not loaded"), std::string::npos) << line;
    // Nothing may be left half built, even where a valid "A" comes before the error, as in the
    // last case.
    EXPECT_TRUE(w.allObjects().empty());
    // The scene manager must not list the name either.
    EXPECT_FALSE(w.system<SceneManager>().isLoaded("S"));
  }
}

}  // namespace
