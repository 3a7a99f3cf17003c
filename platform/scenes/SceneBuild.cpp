#include "platform/core/Console.h"
#include "platform/core/Text.h"
#include "platform/scenes/SceneBuild.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// Deeper object trees are cut off: the transform math walks parents recursively.
constexpr int kMaxDepth = 64;


// A value as a console line shows it: scalars as written, containers by kind.
std::string describe(const Json& j) {
  switch (j.type()) {
    case Json::value_t::object:
      return "a record";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::string: {
      const auto& s = j.get_ref<const std::string&>();
      if (s.size() <= 40) return inQuotes(s);
      std::size_t n = 40;
      while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;  // whole characters
      return inQuotes(s.substr(0, n) + "...");
    }
    default:
      return j.dump();
  }
}


bool toInt(const Json& j, int& out) {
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
    if (!(d >= INT_MIN && d <= INT_MAX) || d != std::trunc(d)) return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

bool toFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
  out = static_cast<float>(d);
  return true;
}

// A list of between minCount and maxCount numbers; n gets how many there were.
bool toFloats(const Json& j, float* out, std::size_t minCount, std::size_t maxCount, std::size_t& n) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  float tmp[4] = {};
  for (std::size_t i = 0; i < j.size(); ++i)
    if (!toFloat(j[i], tmp[i])) return false;
  n = j.size();
  std::copy(tmp, tmp + n, out);
  return true;
}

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
  if (n == 3) {
    out = math::euler(Vec3{f[0], f[1], f[2]});
    return true;
  }
  Quat q(f[3], f[0], f[1], f[2]);
  float len = glm::length(q);
  if (!(len > 1e-6f) || !std::isfinite(len)) return false;
  out = q / len;
  return true;
}

bool toColor(const Json& j, Color& out) {
  float f[4] = {1, 1, 1, 1};
  std::size_t n = 0;
  if (!toFloats(j, f, 3, 4, n)) return false;
  out = {f[0], f[1], f[2], n == 4 ? f[3] : 1.0f};
  return true;
}

// Line and column (1-based) of the parser's byte count, which includes the character it stopped at.
void lineAndColumn(std::string_view text, std::size_t byte, std::size_t& line, std::size_t& column) {
  const std::string_view before = text.substr(0, std::min(byte > 0 ? byte - 1 : 0, text.size()));
  line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t newline = before.rfind('\n');
  column = before.size() - (newline == std::string_view::npos ? 0 : newline + 1) + 1;
}

// The parser's reason without its own prefixes ("[json.exception...] parse error at ...: ").
std::string parseReason(std::string_view what) {
  if (auto bracket = what.find("] "); what.starts_with("[") && bracket != std::string_view::npos)
    what.remove_prefix(bracket + 2);
  if (what.starts_with("parse error"))
    if (auto column = what.find("column "); column != std::string_view::npos)
      if (auto colon = what.find(": ", column); colon != std::string_view::npos) what.remove_prefix(colon + 2);
  return std::string(what);
}

// Where the literal that a parser message quotes ("number overflow parsing '1e400'") first
// stands in the text, as the parser counts bytes; 0 when it is not found.
std::size_t literalByte(std::string_view text, std::string_view what) {
  const auto open = what.find(" '");
  const auto close = what.rfind('\'');
  if (open == std::string_view::npos || close <= open + 2) return 0;
  const auto at = text.find(what.substr(open + 2, close - open - 2));
  return at == std::string_view::npos ? 0 : at + 1;
}

std::string unparsed(std::size_t line, std::size_t column, std::string_view what) {
  return "does not parse (line " + std::to_string(line) + ", column " + std::to_string(column) +
         "): " + parseReason(what) + "; the scene was not loaded";
}

const Json* member(const Json& record, std::string_view key) {
  auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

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
  // Null when no object of the file has the id; path gets the object's place.
  virtual GameObject* objectWithId(const std::string& id, std::string& path) const = 0;
};

}  // namespace

struct SceneBuild::State final : IdLookup {
  struct Entry {
    const Json* data = nullptr;
    int parent = -1;  // entry index, -1 for a root
    bool isTemplate = false;
    std::string name;
    std::string path;  // names from the root, for console lines
    Ref<GameObject> object;
    std::vector<std::pair<const Json*, Ref<Component>>> components;
  };

  State(World& w, int s, std::string l) : world(w), scene(s), label(std::move(l)) {}

  GameObject* objectWithId(const std::string& id, std::string& path) const override {
    auto it = ids.find(id);
    if (it == ids.end()) return nullptr;
    path = entries[it->second].path;
    return entries[it->second].object.get();
  }

  void log(const std::string& line) const { world.console().log(label + ": " + line); }
  std::string objectPlace(const Entry& e) const { return "object " + inQuotes(e.path); }

  void collect(const Json& list, bool isTemplate, const char* section);
  void create(Entry& e);
  void addComponents(Entry& e, const Json& list);
  void readFields(Entry& e);
  Vec3 vec3(const Json& d, const char* key, Vec3 fallback, const Entry& e) const;

  World& world;
  int scene;
  std::string label;
  Json doc;
  std::vector<Entry> entries;  // parents before children
  std::unordered_map<std::string, std::size_t> ids;
  std::size_t created = 0;
};

namespace {

// Reads a component's declared fields from its "fields" record.
class JsonFieldReader final : public FieldVisitor {
 public:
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
    std::string objectPath;
    GameObject* o = ids_.objectWithId(id, objectPath);
    if (!o) {
      problem(name, "no object has the id " + inQuotes(id) + "; the reference stays empty");
      return;
    }
    if (Object* picked = target.pick(*o))
      h = picked->handle();
    else
      problem(name, "object " + inQuotes(objectPath) + " has no " + target.typeName + "; the reference stays empty");
  }

  bool beginList(std::string_view name, std::size_t& size) override {
    const Json* j = take(name);
    if (!j) return false;
    if (!j->is_array()) {
      mismatch(name, *j, "a list [...]");
      return false;
    }
    size = j->size();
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
    if (j->size() != size)
      problem(name, "has " + std::to_string(j->size()) + " entries where " + std::to_string(size) +
                        " are expected; only the first " + std::to_string(std::min(size, j->size())) + " are used");
    levels_.push_back({j, pathOf(name), true});
    return true;
  }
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
      std::size_t i = l.next++;
      return i < l.value->size() ? &(*l.value)[i] : nullptr;
    }
    const Json* j = member(*l.value, name);
    if (j && std::find(l.taken.begin(), l.taken.end(), j) == l.taken.end()) l.taken.push_back(j);
    return j;
  }
  // The path of the field just taken ("items[2].id").
  std::string pathOf(std::string_view name) const {
    const Level& l = levels_.back();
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

std::unique_ptr<SceneBuild> SceneBuild::parse(World& world, int scene, std::string label, std::string_view text) {
  auto state = std::make_unique<State>(world, scene, std::move(label));
  std::size_t line = 0, column = 0;
  try {
    state->doc = Json::parse(text, nullptr, true, /*ignore_comments*/ true);
  } catch (const Json::parse_error& e) {
    lineAndColumn(text, e.byte, line, column);
    state->log(unparsed(line, column, e.what()));
    return nullptr;
  } catch (const Json::exception& e) {
    lineAndColumn(text, literalByte(text, e.what()), line, column);
    state->log(unparsed(line, column, e.what()));
    return nullptr;
  }
  const Json& doc = state->doc;
  if (!doc.is_object()) {
    state->log("the file must hold a record {\"objects\": [...], \"templates\": [...]}, found " + describe(doc) +
               "; the scene was not loaded");
    return nullptr;
  }
  checkKeys(doc, {"objects", "templates"}, world.console(), state->label);
  if (const Json* objects = member(doc, "objects")) state->collect(*objects, false, "objects");
  if (const Json* templates = member(doc, "templates")) state->collect(*templates, true, "templates");
  return std::unique_ptr<SceneBuild>(new SceneBuild(std::move(state)));
}

// Lists the entries of one section, parents before their children.
void SceneBuild::State::collect(const Json& list, bool isTemplate, const char* section) {
  if (!list.is_array()) {
    log(inQuotes(section) + " must be a list [...], found " + describe(list) + " (skipped)");
    return;
  }
  struct Open {
    const Json* list;
    std::size_t next;
    int parent;
    int depth;
  };
  std::vector<Open> open{{&list, 0, -1, 0}};
  while (!open.empty()) {
    Open& o = open.back();
    if (o.next >= o.list->size()) {
      open.pop_back();
      continue;
    }
    const std::size_t index = o.next++;
    const Json& item = (*o.list)[index];
    const int parent = o.parent;
    const int depth = o.depth;
    const std::string place = parent < 0 ? inQuotes(section) + " entry " + std::to_string(index)
                                         : "object " + inQuotes(entries[static_cast<std::size_t>(parent)].path) +
                                               ", child " + std::to_string(index);
    if (!item.is_object()) {
      log(place + ": expected an object record {...}, found " + describe(item) + " (skipped)");
      continue;
    }
    Entry e;
    e.data = &item;
    e.parent = parent;
    e.isTemplate = isTemplate;
    e.name = "GameObject";
    if (const Json* n = member(item, "name")) {
      if (n->is_string())
        e.name = n->get<std::string>();
      else
        log(place + ": \"name\" must be a text, found " + describe(*n) + "; it is named \"GameObject\"");
    }
    e.path = parent < 0 ? e.name : entries[static_cast<std::size_t>(parent)].path + "/" + e.name;
    const std::string where = objectPlace(e);
    checkKeys(item,
              {"id", "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"},
              world.console(), label + ": " + where);
    const std::size_t self = entries.size();
    if (const Json* id = member(item, "id")) {
      if (!id->is_string() || id->get_ref<const std::string&>().empty()) {
        log(where + ": \"id\" must be a non-empty text, found " + describe(*id) + "; the object has no id");
      } else if (auto [it, fresh] = ids.emplace(id->get<std::string>(), self); !fresh) {
        log(where + ": the id " + inQuotes(it->first) + " is already used by object " +
            inQuotes(entries[it->second].path) + "; references to it go to that one");
      }
    }
    entries.push_back(std::move(e));
    if (const Json* children = member(item, "children")) {
      if (!children->is_array())
        log(where + ": \"children\" must be a list [...], found " + describe(*children) + " (skipped)");
      else if (depth + 1 >= kMaxDepth)
        log(where + ": children are nested deeper than " + std::to_string(kMaxDepth) + " levels (skipped)");
      else
        open.push_back({children, 0, static_cast<int>(self), depth + 1});
    }
  }
}

SceneBuild::SceneBuild(std::unique_ptr<State> state) : s_(std::move(state)) {}
SceneBuild::~SceneBuild() = default;

// ---- create ----

Vec3 SceneBuild::State::vec3(const Json& d, const char* key, Vec3 fallback, const Entry& e) const {
  const Json* j = member(d, key);
  if (!j) return fallback;
  float f[3];
  if (toFloatsExact(*j, f)) return {f[0], f[1], f[2]};
  log(objectPlace(e) + ": " + inQuotes(key) + " must be [x, y, z], found " + describe(*j) + " (skipped)");
  return fallback;
}

void SceneBuild::State::create(Entry& e) {
  const Json& d = *e.data;
  const std::string where = objectPlace(e);
  GameObject& o = world.createDetached(e.name, scene);
  e.object = o;
  if (e.parent >= 0)
    if (GameObject* p = entries[static_cast<std::size_t>(e.parent)].object.get())
      o.transform().setParent(&p->transform(), false);

  if (const Json* tag = member(d, "tag")) {
    if (tag->is_string())
      o.setTag(tag->get<std::string>());
    else
      log(where + ": \"tag\" must be a text, found " + describe(*tag) + " (skipped)");
  }
  if (const Json* layer = member(d, "layer")) {
    int v = 0;
    if (toInt(*layer, v) && v >= 0 && v < 32)
      o.setLayer(v);
    else
      log(where + ": \"layer\" must be a whole number from 0 to 31, found " + describe(*layer) + " (skipped)");
  }
  if (const Json* active = member(d, "active")) {
    if (active->is_boolean())
      o.setActive(active->get<bool>());
    else
      log(where + ": \"active\" must be true or false, found " + describe(*active) + " (skipped)");
  }
  Transform& t = o.transform();
  t.setLocalPosition(vec3(d, "position", t.localPosition(), e));
  if (const Json* rotation = member(d, "rotation")) {
    Quat q;
    if (toQuat(*rotation, q))
      t.setLocalRotation(q);
    else
      log(where + ": \"rotation\" must be Euler degrees [x, y, z] or a rotation [x, y, z, w], found " +
          describe(*rotation) + " (skipped)");
  }
  t.setLocalScale(vec3(d, "scale", t.localScale(), e));

  if (const Json* components = member(d, "components")) {
    if (components->is_array())
      addComponents(e, *components);
    else
      log(where + ": \"components\" must be a list [...], found " + describe(*components) + " (skipped)");
  }
}

void SceneBuild::State::addComponents(Entry& e, const Json& list) {
  GameObject& o = *e.object;
  const std::string where = objectPlace(e);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& item = list[i];
    const std::string place = where + ", component " + std::to_string(i);
    if (!item.is_object()) {
      log(place + ": expected a component record {\"type\": ...}, found " + describe(item) + " (skipped)");
      continue;
    }
    const Json* type = member(item, "type");
    if (!type || !type->is_string()) {
      log(place + ": \"type\" must name a component type (skipped)");
      continue;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::find(typeName);
    if (!info) {
      log(where + ": unknown component " + inQuotes(typeName) + " (skipped)");
      continue;
    }
    if (!info->create) {
      log(where + ": component " + inQuotes(typeName) + " cannot be created from a file (skipped)");
      continue;
    }
    const std::string componentPlace = where + ", component " + inQuotes(typeName);
    checkKeys(item, {"type", "enabled", "fields"}, world.console(), label + ": " + componentPlace);
    Component* c = o.addComponent(*info);
    if (!c) continue;
    if (const Json* enabled = member(item, "enabled")) {
      if (enabled->is_boolean())
        c->setEnabled(enabled->get<bool>());
      else
        log(componentPlace + ": \"enabled\" must be true or false, found " + describe(*enabled) + " (skipped)");
    }
    e.components.emplace_back(&item, Ref<Component>(c));
  }
}

bool SceneBuild::createObjects(std::size_t maxObjects) {
  for (std::size_t n = 0; n < maxObjects && s_->created < s_->entries.size(); ++n)
    s_->create(s_->entries[s_->created++]);
  return allCreated();
}

bool SceneBuild::allCreated() const { return s_->created == s_->entries.size(); }

float SceneBuild::createdShare() const {
  if (s_->entries.empty()) return 1.0f;
  return static_cast<float>(s_->created) / static_cast<float>(s_->entries.size());
}

// ---- finish ----

void SceneBuild::State::readFields(Entry& e) {
  for (auto& [data, ref] : e.components) {
    Component* c = ref.get();
    if (!c) continue;
    const Json* fields = member(*data, "fields");
    if (!fields) continue;
    const std::string where = label + ": " + objectPlace(e) + ", component " + inQuotes(c->type().name);
    if (!fields->is_object()) {
      world.console().log(where + ": \"fields\" must be a record {...}, found " + describe(*fields) + " (skipped)");
      continue;
    }
    JsonFieldReader reader(world.console(), where, *fields, *this);
    c->Fields(reader);
    reader.finish();
  }
}

void SceneBuild::finish() {
  createObjects(s_->entries.size());
  State& s = *s_;
  for (auto& e : s.entries) s.readFields(e);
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
