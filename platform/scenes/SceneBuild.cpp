#include "platform/core/Console.h"
#include "platform/core/Text.h"
#include "platform/scenes/SceneBuild.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneLibrary.h"
#include "platform/scenes/detail/SceneText.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// Deeper object trees are cut off: the transform math walks parents recursively.
constexpr int kMaxDepth = 64;
// Instances multiply what a file holds: a file that instances another twice, which does the
// same, doubles at each step. A scene stops growing here.
constexpr std::size_t kMaxObjects = 20000;

// A value as a console line shows it: scalars as written, containers by kind.
std::string describe(const Json& j) {
  switch (j.type()) {
    case Json::value_t::object:
      return "a record";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::string: {
      // Long texts are cut so that one value cannot flood a console line.
      const auto& s = j.get_ref<const std::string&>();
      if (s.size() <= 40) return inQuotes(s);
      // s[n] is the first byte to be dropped. If a two-byte UTF-8 character fills bytes 39 and 40,
      // s[40] is its second half, so n steps back to 39 and the character goes as a whole.
      std::size_t n = 40;
      while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;  // whole characters
      return inQuotes(s.substr(0, n) + "...");
    }
    default:
      return j.dump();
  }
}


bool toInt(const Json& j, int& out) {
  // Tested first, because is_number_integer is also true for unsigned values. 3000000000 is
  // refused here instead of wrapping to a negative int. On failure out keeps its value, which the
  // field visitors rely on.
  if (j.is_number_unsigned()) {
    auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (j.is_number_integer()) {
    auto i = j.get<std::int64_t>();
    if (i < INT_MIN || i > INT_MAX) return false;
    out = static_cast<int>(i);
    return true;
  }
  if (j.is_number_float()) {  // 2.0 is a whole number too
    double d = j.get<double>();
    // The range is checked before the cast, since casting a double that does not fit an int is
    // undefined. The negated form also refuses NaN, and 2.5 fails the comparison with its
    // truncated self.
    if (!(d >= INT_MIN && d <= INT_MAX) || d != std::trunc(d)) return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

bool toFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  // A finite double can still be too large for a float: 1e39 is refused, and out is left alone.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
  out = static_cast<float>(d);
  return true;
}

// A list of between minCount and maxCount numbers; n gets how many there were.
bool toFloats(const Json& j, float* out, std::size_t minCount, std::size_t maxCount, std::size_t& n) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  // Read into a copy first, so a bad element leaves out as it was: [1, 2, "x"] changes nothing.
  // The copy holds four values, so maxCount must not exceed 4.
  float tmp[4] = {};
  for (std::size_t i = 0; i < j.size(); ++i)
    if (!toFloat(j[i], tmp[i])) return false;
  n = j.size();
  std::copy(tmp, tmp + n, out);
  return true;
}

// The array's own size is the exact count required, and it must be at most 4.
template <std::size_t N>
bool toFloatsExact(const Json& j, float (&out)[N]) {
  std::size_t n = 0;
  return toFloats(j, out, N, N, n);
}

// A rotation: Euler degrees [x, y, z], or a quaternion [x, y, z, w].
bool toQuat(const Json& j, Quat& out) {
  float f[4] = {};
  std::size_t n = 0;
  if (!toFloats(j, f, 3, 4, n)) return false;
  // The number of values alone decides which form was meant.
  if (n == 3) {
    out = math::euler(Vec3{f[0], f[1], f[2]});
    return true;
  }
  // The constructor takes w first while the file puts it last: [0, 0, 0, 1] becomes Quat(1, 0, 0,
  // 0), no rotation.
  Quat q(f[3], f[0], f[1], f[2]);
  float len = glm::length(q);
  // A length near zero gives no direction to normalise, and an infinite one would spoil the
  // division. Other lengths are scaled to 1, so [0, 0, 0, 2] reads as [0, 0, 0, 1].
  if (!(len > 1e-6f) || !std::isfinite(len)) return false;
  out = q / len;
  return true;
}

bool toColor(const Json& j, Color& out) {
  float f[4] = {1, 1, 1, 1};
  std::size_t n = 0;
  if (!toFloats(j, f, 3, 4, n)) return false;
  // A colour of three values is opaque.
  out = {f[0], f[1], f[2], n == 4 ? f[3] : 1.0f};
  return true;
}

// The pointer leads into the record itself, so it holds only while the document is left unchanged.
const Json* member(const Json& record, std::string_view key) {
  auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

// Only reports, so that a misspelt key is noticed; the record is not altered.
void checkKeys(const Json& record, std::initializer_list<std::string_view> known, Console& console,
               const std::string& where) {
  for (auto it = record.begin(); it != record.end(); ++it)
    if (std::find(known.begin(), known.end(), it.key()) == known.end())
      console.log(where + ": unknown key " + inQuotes(it.key()) + " (skipped)");
}

// Finds the object a reference names.
class IdLookup {
 public:
  virtual ~IdLookup() = default;
  struct Found {
    GameObject* object = nullptr;
    std::string path;        // the object's place, for console lines
    bool notGiven = false;   // a need of a file loaded on its own: left empty without a line
  };
  virtual Found objectWithId(std::string_view id) const = 0;
};

}  // namespace

struct SceneBuild::State {
  // One file as built here: the scene file (scope 0) or one instance of an instanced file. Ids
  // are local to it.
  struct Scope {
    std::string label;  // what its console lines start with
    std::string file;   // its path below the scene folder
    int parent = -1;    // the scope whose entry instances it
    int depth = 0;      // instances between it and the scene file
    std::vector<std::string> needs;
    std::map<std::string, std::string, std::less<>> given;  // need -> the instancing file's id ("give")
    std::map<std::string, std::size_t, std::less<>> ids;    // entry index by id
  };
  struct Added {
    const Json* data;  // the component record
    int scope;         // the file that wrote it
    Ref<Component> component;
  };
  struct Entry {
    const Json* data = nullptr;      // its record in its file
    const Json* instance = nullptr;  // an instance root: the entry that instances its file
    int scope = 0;                   // the file it belongs to (an instance root: the instanced file)
    int parent = -1;                 // entry index, -1 for a root
    bool isTemplate = false;
    std::string name;
    std::string path;       // names from its file's root, for console lines
    std::string outerPath;  // an instance root: its place in the file that instances it
    Ref<GameObject> object;
    std::vector<Added> components;
  };
  // An instance entry's "overrides", applied once every field is read, deepest instance first.
  struct Overrides {
    const Json* list;
    std::size_t root;  // the instance root
    int scope;         // the file that wrote them: their references are its ids
  };

  State(World& w, int s, std::string l, SceneLibrary& lib) : world(w), scene(s), library(lib) {
    std::string file = l;
    scopes.push_back({std::move(l), std::move(file), -1, 0, {}, {}, {}});
  }

  // The entry a reference written in file `scope` names: its own id, "instance/id" for an id
  // local to one of its instances, or a need, which the instancing file resolves.
  // kNone when nothing has the id, kNotGiven for a need of a file that stands alone.
  static constexpr std::size_t kNone = SIZE_MAX, kNotGiven = SIZE_MAX - 1;
  std::size_t find(int scope, std::string_view id) const {
    const Scope& s = scopes[static_cast<std::size_t>(scope)];
    if (auto it = s.ids.find(id); it != s.ids.end()) return it->second;
    if (auto slash = id.find('/'); slash != std::string_view::npos) {
      auto head = s.ids.find(id.substr(0, slash));
      if (head == s.ids.end()) return kNone;
      const Entry& root = entries[head->second];
      if (!root.instance || root.scope == scope) return kNone;
      return find(root.scope, id.substr(slash + 1));
    }
    if (std::find(s.needs.begin(), s.needs.end(), id) == s.needs.end()) return kNone;
    if (s.parent < 0) return kNotGiven;
    if (auto given = s.given.find(id); given != s.given.end()) return find(s.parent, given->second);
    return find(s.parent, id);
  }

  // The references of one file.
  struct Ids final : IdLookup {
    Ids(const State& s, int sc) : state(s), scope(sc) {}
    Found objectWithId(std::string_view id) const override {
      const std::size_t i = state.find(scope, id);
      if (i == kNotGiven) return {nullptr, {}, true};
      if (i == kNone) return {};
      return {state.entries[i].object.get(), state.entries[i].path};
    }
    const State& state;
    int scope;
  };

  void log(int scope, const std::string& line) const {
    world.console().log(scopes[static_cast<std::size_t>(scope)].label + ": " + line);
  }
  // An entry's place as file `scope` names it.
  const std::string& pathIn(const Entry& e, int scope) const { return e.scope == scope ? e.path : e.outerPath; }

  void collect(const Json& list, bool isTemplate, const char* section);
  int openInstance(const Json& item, int scope, const std::string& parentPath, Entry& e);
  void readNeeds(const Json& needs, int scope);
  void readGiven(const Json& give, int scope);
  void registerId(const Json& record, int scope, std::size_t self, const std::string& where);
  void create(Entry& e);
  void applyObjectKeys(const Json& d, int scope, const std::string& path, GameObject& o);
  void addComponents(Entry& e, const Json& list, int scope);
  void readFields(Entry& e);
  void applyOverrides(const Overrides& o);
  void checkNeeds();
  Vec3 vec3(const Json& d, const char* key, Vec3 fallback, int scope, const std::string& path) const;

  World& world;
  int scene;
  SceneLibrary& library;
  Json doc;
  std::vector<std::shared_ptr<const detail::ParsedFile>> files;  // the instanced files, kept while building
  std::vector<Scope> scopes;
  std::vector<Entry> entries;  // parents before children
  std::vector<Overrides> overrides;
  bool full = false;  // kMaxObjects reached
  // Entries below this index have been through create, those from it on have not.
  std::size_t created = 0;
};

namespace {

// Reads a component's declared fields from its "fields" record.
class JsonFieldReader final : public FieldVisitor {
 public:
  // The component drives the reading: its Fields method names each field in turn, and the matching
  // visit looks that name up in the innermost open level. The lowest level is the "fields" record.
  // The reader copies neither the JSON nor the lookup, so both must outlive it.
  JsonFieldReader(Console& console, std::string where, const Json& fields, const IdLookup& ids)
      : console_(console), where_(std::move(where)), ids_(ids) {
    levels_.push_back({&fields, {}, false});
  }

  // Reports the keys of the top record that no declared field took.
  void finish() { reportUnknown(levels_.front()); }

  void visit(std::string_view name, bool& v) override {
    if (const Json* j = take(name)) {
      if (j->is_boolean())
        v = j->get<bool>();
      else
        mismatch(name, *j, "true or false");
    }
  }
  void visit(std::string_view name, int& v) override {
    if (const Json* j = take(name))
      if (!toInt(*j, v)) mismatch(name, *j, "a whole number");
  }
  void visit(std::string_view name, float& v) override {
    if (const Json* j = take(name))
      if (!toFloat(*j, v)) mismatch(name, *j, "a number");
  }
  void visit(std::string_view name, std::string& v) override {
    if (const Json* j = take(name)) {
      if (j->is_string())
        v = j->get<std::string>();
      else
        mismatch(name, *j, "a text");
    }
  }
  void visit(std::string_view name, Vec2& v) override {
    if (const Json* j = take(name)) {
      float f[2];
      if (toFloatsExact(*j, f))
        v = {f[0], f[1]};
      else
        mismatch(name, *j, "[x, y]");
    }
  }
  void visit(std::string_view name, Vec3& v) override {
    if (const Json* j = take(name)) {
      float f[3];
      if (toFloatsExact(*j, f))
        v = {f[0], f[1], f[2]};
      else
        mismatch(name, *j, "[x, y, z]");
    }
  }
  void visit(std::string_view name, Quat& v) override {
    if (const Json* j = take(name))
      if (!toQuat(*j, v)) mismatch(name, *j, "Euler degrees [x, y, z] or a rotation [x, y, z, w]");
  }
  void visit(std::string_view name, Color& v) override {
    if (const Json* j = take(name))
      if (!toColor(*j, v)) mismatch(name, *j, "a colour [r, g, b] or [r, g, b, a]");
  }
  void visit(std::string_view name, Rect& v) override {
    if (const Json* j = take(name)) {
      float f[4];
      if (toFloatsExact(*j, f))
        v = {f[0], f[1], f[2], f[3]};
      else
        mismatch(name, *j, "a rectangle [x, y, width, height]");
    }
  }
  void visitEnum(std::string_view name, int& v, int count) override {
    const Json* j = take(name);
    if (!j) return;
    int read = 0;
    if (!toInt(*j, read)) {
      mismatch(name, *j, "a whole number");
    } else if (read < 0 || read >= count) {
      problem(name, std::to_string(read) + " is out of range (0 to " + std::to_string(count - 1) + "); it keeps " +
                        std::to_string(v));
    } else {
      v = read;
    }
  }
  void visitRef(std::string_view name, Handle& h, const RefTarget& target) override {
    const Json* j = take(name);
    if (!j) return;
    if (j->is_null()) {
      h = {};
      return;
    }
    if (!j->is_string()) {
      mismatch(name, *j, "the id of an object in this file, or null");
      return;
    }
    h = {};
    const std::string& id = j->get_ref<const std::string&>();
    const IdLookup::Found found = ids_.objectWithId(id);
    if (found.notGiven) return;
    if (!found.object) {
      problem(name, "no object has the id " + inQuotes(id) + "; the reference stays empty");
      return;
    }
    if (Object* picked = target.pick(*found.object))
      h = picked->handle();
    else
      problem(name, "object " + inQuotes(found.path) + " has no " + target.typeName + "; the reference stays empty");
  }

  bool beginList(std::string_view name, std::size_t& size) override {
    const Json* j = take(name);
    if (!j) return false;
    if (!j->is_array()) {
      mismatch(name, *j, "a list [...]");
      return false;
    }
    size = j->size();
    // Later visits read from this list until endList. When false is returned no level is pushed,
    // so endList must not follow, or it would pop the enclosing one.
    levels_.push_back({j, pathOf(name), true});
    return true;
  }
  bool beginArray(std::string_view name, std::size_t size) override {
    const Json* j = take(name);
    if (!j) return false;
    if (!j->is_array()) {
      mismatch(name, *j, "a list [...]");
      return false;
    }
    // A different length is reported but still read: of 5 entries for a size of 3 the last two are
    // ignored, and with only 2 the third element keeps its value.
    if (j->size() != size)
      problem(name, "has " + std::to_string(j->size()) + " entries where " + std::to_string(size) +
                        " are expected; only the first " + std::to_string(std::min(size, j->size())) + " are used");
    levels_.push_back({j, pathOf(name), true});
    return true;
  }
  // List elements have no keys, so there is nothing unknown to report.
  void endList() override { levels_.pop_back(); }
  bool beginRecord(std::string_view name) override {
    const Json* j = take(name);
    if (!j) return false;
    if (!j->is_object()) {
      mismatch(name, *j, "a record {...}");
      return false;
    }
    levels_.push_back({j, pathOf(name), false});
    return true;
  }
  void endRecord() override {
    // Comes before the pop, because the level holds the list of members that were taken.
    reportUnknown(levels_.back());
    levels_.pop_back();
  }

 private:
  struct Level {
    const Json* value;
    std::string path;
    bool list;
    std::size_t next = 0;              // lists: the element the next visit takes
    std::vector<const Json*> taken{};  // records: the members a declared field took
  };

  // The data for the field being visited, or null when the file does not give it.
  const Json* take(std::string_view name) {
    Level& l = levels_.back();
    if (l.list) {
      // Lists go by position and ignore the name. The index moves on even past the end, where the
      // result is null and the element keeps its value.
      std::size_t i = l.next++;
      return i < l.value->size() ? &(*l.value)[i] : nullptr;
    }
    const Json* j = member(*l.value, name);
    // Each member is noted once even if a field is visited twice, since reportUnknown compares the
    // counts.
    if (j && std::find(l.taken.begin(), l.taken.end(), j) == l.taken.end()) l.taken.push_back(j);
    return j;
  }
  // The path of the field just taken ("items[2].id").
  std::string pathOf(std::string_view name) const {
    const Level& l = levels_.back();
    // take has already moved next on, hence the minus 1: in the list "items" with next at 3, this
    // gives "items[2]". Call it only after take.
    if (l.list) return l.path + "[" + std::to_string(l.next - 1) + "]";
    return l.path.empty() ? std::string(name) : l.path + "." + std::string(name);
  }
  void problem(std::string_view name, const std::string& text) const {
    console_.log(where_ + ", field " + inQuotes(pathOf(name)) + ": " + text);
  }
  void mismatch(std::string_view name, const Json& j, const char* expected) const {
    problem(name, "expected " + std::string(expected) + ", found " + describe(j) + " (skipped)");
  }
  void reportUnknown(const Level& l) const {
    // The members taken are distinct and all belong to this record, so equal counts mean that no
    // key is unknown.
    if (l.taken.size() == l.value->size()) return;
    for (auto it = l.value->begin(); it != l.value->end(); ++it) {
      if (std::find(l.taken.begin(), l.taken.end(), &*it) != l.taken.end()) continue;
      std::string path = l.path.empty() ? it.key() : l.path + "." + it.key();
      console_.log(where_ + ": unknown field " + inQuotes(path) + " (skipped)");
    }
  }

  Console& console_;
  std::string where_;
  const IdLookup& ids_;
  std::vector<Level> levels_;
};

}  // namespace

// ---- parse ----

namespace {

const std::initializer_list<std::string_view> kObjectKeys = {
    "id", "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
const std::initializer_list<std::string_view> kInstanceKeys = {
    "instance", "id", "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children",
    "overrides", "give"};

std::string objectPlace(const std::string& path) { return "object " + inQuotes(path); }

}  // namespace

std::unique_ptr<SceneBuild> SceneBuild::parse(World& world, int scene, std::string label, std::string_view text,
                                              SceneLibrary& library) {
  auto state = std::make_unique<State>(world, scene, std::move(label), library);
  std::string problem;
  if (!detail::parseSceneText(text, state->doc, problem)) {
    state->log(0, problem + "; the scene was not loaded");
    return nullptr;
  }
  const Json& doc = state->doc;
  if (!doc.is_object()) {
    state->log(0, "the file must hold a record {\"objects\": [...], \"templates\": [...]}, found " + describe(doc) +
                      "; the scene was not loaded");
    return nullptr;
  }
  checkKeys(doc, {"objects", "templates", "needs"}, world.console(), state->scopes[0].label);
  if (const Json* needs = member(doc, "needs")) state->readNeeds(*needs, 0);
  if (const Json* objects = member(doc, "objects")) state->collect(*objects, false, "objects");
  if (const Json* templates = member(doc, "templates")) state->collect(*templates, true, "templates");
  state->checkNeeds();
  return std::unique_ptr<SceneBuild>(new SceneBuild(std::move(state)));
}

void SceneBuild::State::readNeeds(const Json& needs, int scope) {
  const bool list = needs.is_array() && std::all_of(needs.begin(), needs.end(), [](const Json& n) {
                      return n.is_string() && !n.get_ref<const std::string&>().empty();
                    });
  if (!list) {
    log(scope, "\"needs\" must be a list of ids [\"...\"], found " + describe(needs) + " (skipped)");
    return;
  }
  for (const Json& n : needs) scopes[static_cast<std::size_t>(scope)].needs.push_back(n.get<std::string>());
}

// An instance entry's "give": for a need of the file, the id of the instancing file that it
// takes instead of its own name ({"mainVehicle": "vehicles/mainVehicle"}).
void SceneBuild::State::readGiven(const Json& give, int scope) {
  Scope& s = scopes[static_cast<std::size_t>(scope)];
  if (!give.is_object()) {
    log(scope, "\"give\" must be a record {\"need\": \"id\"}, found " + describe(give) + " (skipped)");
    return;
  }
  for (auto it = give.begin(); it != give.end(); ++it) {
    if (std::find(s.needs.begin(), s.needs.end(), it.key()) == s.needs.end())
      log(scope, "is given " + inQuotes(it.key()) + ", which it does not need (skipped)");
    else if (!it->is_string())
      log(scope, "is given " + inQuotes(it.key()) + " as " + describe(*it) + ", which is not an id (skipped)");
    else
      s.given.emplace(it.key(), it->get<std::string>());
  }
}

// Each need of an instanced file must be an id of the file that instances it.
void SceneBuild::State::checkNeeds() {
  for (std::size_t i = 1; i < scopes.size(); ++i) {
    const Scope& s = scopes[i];
    for (const std::string& need : s.needs) {
      const auto given = s.given.find(need);
      if (find(s.parent, given == s.given.end() ? need : given->second) == kNone)
        log(static_cast<int>(i), "needs the id " + inQuotes(need) + ", which the file that instances it does not have; "
                                 "references to it stay empty");
    }
  }
}

void SceneBuild::State::registerId(const Json& record, int scope, std::size_t self, const std::string& where) {
  const Json* id = member(record, "id");
  if (!id) return;
  Scope& s = scopes[static_cast<std::size_t>(scope)];
  if (!id->is_string() || id->get_ref<const std::string&>().empty()) {
    log(scope, where + ": \"id\" must be a non-empty text, found " + describe(*id) + "; the object has no id");
  } else if (id->get_ref<const std::string&>().find('/') != std::string::npos) {
    log(scope, where + ": the id " + inQuotes(id->get<std::string>()) +
                   " holds a '/', which names an id inside an instance; the object has no id");
  } else if (auto [it, fresh] = s.ids.emplace(id->get<std::string>(), self); !fresh) {
    log(scope, where + ": the id " + inQuotes(it->first) + " is already used by object " +
                   inQuotes(pathIn(entries[it->second], scope)) + "; references to it go to that one");
  }
}

// Opens the file an instance entry names and makes the entry its root: the new scope, or -1
// (with a console line) when it cannot be instanced.
int SceneBuild::State::openInstance(const Json& item, int scope, const std::string& parentPath, Entry& e) {
  const std::string where = objectPlace(parentPath.empty() ? e.name : parentPath + "/" + e.name);
  const Json& path = *member(item, "instance");
  if (!path.is_string()) {
    log(scope, where + ": \"instance\" must be the path of a scene file, found " + describe(path) + " (skipped)");
    return -1;
  }
  const std::string& file = path.get_ref<const std::string&>();
  std::string chain = file;
  bool loop = false;
  for (int s = scope; s >= 0; s = scopes[static_cast<std::size_t>(s)].parent) {
    const std::string& f = scopes[static_cast<std::size_t>(s)].file;
    chain = f + " > " + chain;
    loop = loop || f == file;
  }
  if (loop) {
    log(scope, where + ": the instance " + inQuotes(file) + " is a loop (" + chain + ") (skipped)");
    return -1;
  }
  std::string problem;
  std::shared_ptr<const detail::ParsedFile> parsed = library.instancedFile(file, problem);
  if (!parsed) {
    log(scope, where + ": the instance " + inQuotes(file) + " " + problem + " (skipped)");
    return -1;
  }
  const Json& fileDoc = parsed->doc;
  const Json* objects = fileDoc.is_object() ? member(fileDoc, "objects") : nullptr;
  if (!objects || !objects->is_array() || objects->size() != 1 || !(*objects)[0].is_object()) {
    log(scope, where + ": the instance " + inQuotes(file) +
                   " must hold one object record in \"objects\" (its root) (skipped)");
    return -1;
  }
  files.push_back(parsed);
  const Json& root = (*objects)[0];
  if (!member(item, "name"))
    if (const Json* n = member(root, "name"); n && n->is_string()) e.name = n->get<std::string>();
  e.data = &root;
  e.instance = &item;
  e.path = e.name;
  e.outerPath = parentPath.empty() ? e.name : parentPath + "/" + e.name;
  const Scope& outer = scopes[static_cast<std::size_t>(scope)];
  Scope inner;
  inner.label = outer.label + ": instance " + inQuotes(e.outerPath) + " (" + file + ")";
  inner.file = file;
  inner.parent = scope;
  inner.depth = outer.depth + 1;
  scopes.push_back(std::move(inner));
  const int self = static_cast<int>(scopes.size() - 1);
  e.scope = self;
  checkKeys(fileDoc, {"objects", "templates", "needs"}, world.console(), scopes.back().label);
  if (const Json* needs = member(fileDoc, "needs")) readNeeds(*needs, self);
  if (const Json* give = member(item, "give")) readGiven(*give, self);
  return self;
}

// Lists the entries of one section, parents before their children; an instance entry
// brings in its file's root and that root's tree, then its own children.
void SceneBuild::State::collect(const Json& list, bool isTemplate, const char* section) {
  if (!list.is_array()) {
    log(0, inQuotes(section) + " must be a list [...], found " + describe(list) + " (skipped)");
    return;
  }
  struct Open {
    const Json* list;
    std::size_t next;
    int parent;
    int depth;
    int scope;
    bool isTemplate;
  };
  std::vector<Open> open{{&list, 0, -1, 0, 0, isTemplate}};
  while (!open.empty()) {
    if (entries.size() >= kMaxObjects) {
      if (!full) log(0, "the scene holds more than " + std::to_string(kMaxObjects) + " objects; the rest are skipped");
      full = true;
      return;
    }
    Open& o = open.back();
    if (o.next >= o.list->size()) {
      open.pop_back();
      continue;
    }
    const std::size_t index = o.next++;
    const Json& item = (*o.list)[index];
    const int parent = o.parent;
    const int depth = o.depth;
    const int scope = o.scope;
    const bool inTemplates = o.isTemplate;
    const std::string parentPath =
        parent < 0 ? std::string() : pathIn(entries[static_cast<std::size_t>(parent)], scope);
    const std::string place =
        parent < 0 ? (scope == 0 ? inQuotes(section) : std::string("\"templates\"")) + " entry " + std::to_string(index)
                   : objectPlace(parentPath) + ", child " + std::to_string(index);
    if (!item.is_object()) {
      log(scope, place + ": expected an object record {...}, found " + describe(item) + " (skipped)");
      continue;
    }
    const bool isInstance = member(item, "instance") != nullptr;
    Entry e;
    e.parent = parent;
    e.isTemplate = inTemplates;
    e.name = "GameObject";
    if (const Json* n = member(item, "name")) {
      if (n->is_string())
        e.name = n->get<std::string>();
      else
        log(scope, place + ": \"name\" must be a text, found " + describe(*n) + "; it is named \"GameObject\"");
    }
    const std::string ownPath = parentPath.empty() ? e.name : parentPath + "/" + e.name;
    const std::size_t self = entries.size();
    int inner = -1;
    if (isInstance) {
      checkKeys(item, kInstanceKeys, world.console(), scopes[static_cast<std::size_t>(scope)].label + ": " +
                                                          objectPlace(ownPath));
      inner = openInstance(item, scope, parentPath, e);
      if (inner < 0) continue;
      checkKeys(*e.data, kObjectKeys, world.console(), scopes[static_cast<std::size_t>(inner)].label + ": " +
                                                        objectPlace(e.path));
    } else {
      checkKeys(item, kObjectKeys, world.console(), scopes[static_cast<std::size_t>(scope)].label + ": " +
                                                        objectPlace(ownPath));
      e.data = &item;
      e.scope = scope;
      e.path = ownPath;
    }
    registerId(item, scope, self, objectPlace(pathIn(e, scope)));
    if (isInstance) registerId(*e.data, inner, self, objectPlace(e.path));
    entries.push_back(std::move(e));
    const Entry& added = entries.back();

    auto openChildren = [&](const Json& record, int childScope, const std::string& path) {
      const Json* children = member(record, "children");
      if (!children) return;
      if (!children->is_array())
        log(childScope, objectPlace(path) + ": \"children\" must be a list [...], found " + describe(*children) +
                            " (skipped)");
      else if (depth + 1 >= kMaxDepth)
        log(childScope, objectPlace(path) + ": children are nested deeper than " + std::to_string(kMaxDepth) +
                            " levels (skipped)");
      else
        open.push_back({children, 0, static_cast<int>(self), depth + 1, childScope, inTemplates});
    };
    if (isInstance) {
      // Pushed last to first: the file's tree, then the entry's own children, then the file's templates.
      const std::string outerPath = added.outerPath;
      const std::string innerPath = added.path;
      const Json* root = added.data;
      if (const Json* templates = member(files.back()->doc, "templates")) {
        if (templates->is_array())
          open.push_back({templates, 0, -1, 0, inner, true});
        else
          log(inner, "\"templates\" must be a list [...], found " + describe(*templates) + " (skipped)");
      }
      openChildren(item, scope, outerPath);
      openChildren(*root, inner, innerPath);
      if (const Json* given = member(item, "overrides")) overrides.push_back({given, self, scope});
    } else {
      openChildren(item, scope, added.path);
    }
  }
}

SceneBuild::SceneBuild(std::unique_ptr<State> state) : s_(std::move(state)) {}
// Defined here because deleting the State needs its full definition.
SceneBuild::~SceneBuild() = default;

// ---- create ----

Vec3 SceneBuild::State::vec3(const Json& d, const char* key, Vec3 fallback, int scope, const std::string& path) const {
  const Json* j = member(d, key);
  if (!j) return fallback;
  float f[3];
  if (toFloatsExact(*j, f)) return {f[0], f[1], f[2]};
  log(scope, objectPlace(path) + ": " + inQuotes(key) + " must be [x, y, z], found " + describe(*j) + " (skipped)");
  return fallback;
}

void SceneBuild::State::applyObjectKeys(const Json& d, int scope, const std::string& path, GameObject& o) {
  const std::string where = objectPlace(path);
  if (const Json* tag = member(d, "tag")) {
    if (tag->is_string())
      o.setTag(tag->get<std::string>());
    else
      log(scope, where + ": \"tag\" must be a text, found " + describe(*tag) + " (skipped)");
  }
  if (const Json* layer = member(d, "layer")) {
    int v = 0;
    if (toInt(*layer, v) && v >= 0 && v < 32)
      o.setLayer(v);
    else
      log(scope, where + ": \"layer\" must be a whole number from 0 to 31, found " + describe(*layer) + " (skipped)");
  }
  if (const Json* active = member(d, "active")) {
    if (active->is_boolean())
      o.setActive(active->get<bool>());
    else
      log(scope, where + ": \"active\" must be true or false, found " + describe(*active) + " (skipped)");
  }
  Transform& t = o.transform();
  t.setLocalPosition(vec3(d, "position", t.localPosition(), scope, path));
  if (const Json* rotation = member(d, "rotation")) {
    Quat q;
    if (toQuat(*rotation, q))
      t.setLocalRotation(q);
    else
      log(scope, where + ": \"rotation\" must be Euler degrees [x, y, z] or a rotation [x, y, z, w], found " +
                     describe(*rotation) + " (skipped)");
  }
  t.setLocalScale(vec3(d, "scale", t.localScale(), scope, path));
}

void SceneBuild::State::create(Entry& e) {
  GameObject& o = world.createDetached(e.name, scene);
  e.object = o;
  if (e.parent >= 0)
    if (GameObject* p = entries[static_cast<std::size_t>(e.parent)].object.get())
      o.transform().setParent(&p->transform(), false);
  // An instance root: the file's root as written, then what the instance entry gives.
  std::pair<const Json*, int> layers[2] = {{e.data, e.scope}, {nullptr, 0}};
  if (e.instance) layers[1] = {e.instance, scopes[static_cast<std::size_t>(e.scope)].parent};
  for (auto [d, scope] : layers) {
    if (!d) continue;
    applyObjectKeys(*d, scope, pathIn(e, scope), o);
    if (const Json* components = member(*d, "components")) {
      if (components->is_array())
        addComponents(e, *components, scope);
      else
        log(scope, objectPlace(pathIn(e, scope)) + ": \"components\" must be a list [...], found " +
                       describe(*components) + " (skipped)");
    }
  }
}

void SceneBuild::State::addComponents(Entry& e, const Json& list, int scope) {
  GameObject& o = *e.object;
  const std::string where = objectPlace(pathIn(e, scope));
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& item = list[i];
    const std::string place = where + ", component " + std::to_string(i);
    if (!item.is_object()) {
      log(scope, place + ": expected a component record {\"type\": ...}, found " + describe(item) + " (skipped)");
      continue;
    }
    const Json* type = member(item, "type");
    if (!type || !type->is_string()) {
      log(scope, place + ": \"type\" must name a component type (skipped)");
      continue;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::find(typeName);
    if (!info) {
      log(scope, where + ": unknown component " + inQuotes(typeName) + " (skipped)");
      continue;
    }
    if (!info->create) {
      log(scope, where + ": component " + inQuotes(typeName) + " cannot be created from a file (skipped)");
      continue;
    }
    const std::string componentPlace = where + ", component " + inQuotes(typeName);
    checkKeys(item, {"type", "enabled", "fields"}, world.console(),
              scopes[static_cast<std::size_t>(scope)].label + ": " + componentPlace);
    Component* c = o.addComponent(*info);
    if (!c) continue;
    if (const Json* enabled = member(item, "enabled")) {
      if (enabled->is_boolean())
        c->setEnabled(enabled->get<bool>());
      else
        log(scope, componentPlace + ": \"enabled\" must be true or false, found " + describe(*enabled) + " (skipped)");
    }
    e.components.push_back({&item, scope, Ref<Component>(c)});
  }
}

bool SceneBuild::createObjects(std::size_t maxObjects) {
  // Continues where the last call stopped: 10 entries in batches of 4 are made as 4, 4 and 2, and
  // only the third call returns true.
  for (std::size_t n = 0; n < maxObjects && s_->created < s_->entries.size(); ++n)
    s_->create(s_->entries[s_->created++]);
  return allCreated();
}

bool SceneBuild::allCreated() const { return s_->created == s_->entries.size(); }

float SceneBuild::createdShare() const {
  // An empty scene counts as complete, which also avoids dividing 0 by 0. Otherwise 3 of 12
  // entries give 0.25.
  if (s_->entries.empty()) return 1.0f;
  return static_cast<float>(s_->created) / static_cast<float>(s_->entries.size());
}

// ---- finish ----

void SceneBuild::State::readFields(Entry& e) {
  for (const Added& a : e.components) {
    Component* c = a.component.get();
    if (!c) continue;
    const Json* fields = member(*a.data, "fields");
    if (!fields) continue;
    const std::string where = scopes[static_cast<std::size_t>(a.scope)].label + ": " +
                              objectPlace(pathIn(e, a.scope)) + ", component " + inQuotes(c->type().name);
    if (!fields->is_object()) {
      world.console().log(where + ": \"fields\" must be a record {...}, found " + describe(*fields) + " (skipped)");
      continue;
    }
    const Ids ids(*this, a.scope);
    JsonFieldReader reader(world.console(), where, *fields, ids);
    c->Fields(reader);
    reader.finish();
  }
}

// An override gives fields of one component in the instance: of the root, or of the object
// at "path" (names from the root). A field given replaces the file's value whole.
void SceneBuild::State::applyOverrides(const Overrides& o) {
  const Entry& root = entries[o.root];
  const std::string where = objectPlace(root.outerPath);
  if (!o.list->is_array()) {
    log(o.scope, where + ": \"overrides\" must be a list [...], found " + describe(*o.list) + " (skipped)");
    return;
  }
  for (std::size_t i = 0; i < o.list->size(); ++i) {
    const Json& item = (*o.list)[i];
    const std::string place = where + ", override " + std::to_string(i);
    if (!item.is_object()) {
      log(o.scope, place + ": expected a record {\"type\": ..., \"fields\": {...}}, found " + describe(item) +
                       " (skipped)");
      continue;
    }
    checkKeys(item, {"path", "type", "fields"}, world.console(), scopes[static_cast<std::size_t>(o.scope)].label +
                                                                     ": " + place);
    std::size_t target = o.root;
    std::string targetPath = root.outerPath;
    if (const Json* path = member(item, "path")) {
      if (!path->is_string()) {
        log(o.scope, place + ": \"path\" must be names joined by '/', found " + describe(*path) + " (skipped)");
        continue;
      }
      std::string_view rest = path->get_ref<const std::string&>();
      bool found = true;
      while (found && !rest.empty()) {
        const std::string_view step = rest.substr(0, rest.find('/'));
        rest.remove_prefix(std::min(rest.size(), step.size() + 1));
        found = false;
        for (std::size_t j = target + 1; j < entries.size(); ++j)
          if (entries[j].parent == static_cast<int>(target) && entries[j].name == step) {
            target = j;
            targetPath += "/" + std::string(step);
            found = true;
            break;
          }
      }
      if (!found) {
        log(o.scope, place + ": the instance has no object " + inQuotes(root.outerPath + "/" + path->get<std::string>()) +
                         " (skipped)");
        continue;
      }
    }
    const Json* type = member(item, "type");
    if (!type || !type->is_string()) {
      log(o.scope, place + ": \"type\" must name a component type (skipped)");
      continue;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const std::string overridePlace = "override of " + objectPlace(targetPath) + ", component " + inQuotes(typeName);
    if (!TypeRegistry::find(typeName)) {
      log(o.scope, overridePlace + ": unknown component (skipped)");
      continue;
    }
    Component* c = nullptr;
    for (const Added& a : entries[target].components)
      if (Component* x = a.component.get(); x && x->type().name == typeName) {
        c = x;
        break;
      }
    if (!c) {
      log(o.scope, overridePlace + ": the object has no such component (skipped)");
      continue;
    }
    const Json* fields = member(item, "fields");
    if (!fields) continue;
    if (!fields->is_object()) {
      log(o.scope, overridePlace + ": \"fields\" must be a record {...}, found " + describe(*fields) + " (skipped)");
      continue;
    }
    const Ids ids(*this, o.scope);
    JsonFieldReader reader(world.console(), scopes[static_cast<std::size_t>(o.scope)].label + ": " + overridePlace,
                           *fields, ids);
    c->Fields(reader);
    reader.finish();
  }
}

void SceneBuild::finish() {
  createObjects(s_->entries.size());
  State& s = *s_;
  for (auto& e : s.entries) s.readFields(e);
  // Deeper instances first: the file that instances another has the last word.
  std::stable_sort(s.overrides.begin(), s.overrides.end(), [&](const State::Overrides& a, const State::Overrides& b) {
    return s.scopes[static_cast<std::size_t>(a.scope)].depth > s.scopes[static_cast<std::size_t>(b.scope)].depth;
  });
  for (const auto& o : s.overrides) s.applyOverrides(o);
  // What the creation hooks create or copy belongs to this scene, also in an additive
  // load: game code cannot be handed the id, so it is the current scene while they run.
  const int previous = s.world.currentScene();
  s.world.setCurrentScene(s.scene);
  // Templates first, so that creation hooks may copy them.
  for (bool templates : {true, false}) {
    std::vector<GameObject*> roots;
    for (auto& e : s.entries)
      if (e.parent < 0 && e.isTemplate == templates)
        if (GameObject* o = e.object.get()) roots.push_back(o);
    s.world.addToPlay(roots, templates);
  }
  s.world.setCurrentScene(previous);
}

}  // namespace engine
