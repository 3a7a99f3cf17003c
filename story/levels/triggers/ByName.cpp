#include "story/levels/triggers/ByName.h"

#include <set>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "story/levels/actions/UsefulFunctions.h"

using namespace engine;

namespace story::byname {

namespace {

class ReportedNames : public WorldSystem {
 public:
  explicit ReportedNames(World&) {}
  std::set<std::string, std::less<>> names;
};

void reportOnce(World& world, const std::string& what) {
  auto& reported = world.system<ReportedNames>().names;
  if (reported.insert(what).second) world.console().log(what + "; skipped");
}

// Visits the declared fields of a component and reads or writes the top-level one named
// `want`. Lists and records are only noted as present.
class Probe : public FieldVisitor {
 public:
  enum class Mode { Find, Read, Write };
  Probe(std::string_view want, Mode mode) : want_(want), mode_(mode) {}

  bool found = false;
  std::optional<int> intValue;
  bool boolValue = false;
  GameObject* objectValue = nullptr;
  bool isObject = false;

  void setWrite(int v) { writeInt_ = v; }
  void setWrite(bool v) { writeBool_ = v; }
  void setWrite(GameObject* v) {
    writeObject_ = v;
    writesObject_ = true;
  }

  void visit(std::string_view name, bool& v) override {
    if (!mine(name)) return;
    if (mode_ == Mode::Write && writeBool_) v = *writeBool_;
    boolValue = v;
  }
  void visit(std::string_view name, int& v) override {
    if (!mine(name)) return;
    if (mode_ == Mode::Write && writeInt_) v = *writeInt_;
    intValue = v;
  }
  void visit(std::string_view name, float&) override { mine(name); }
  void visit(std::string_view name, std::string&) override { mine(name); }
  void visit(std::string_view name, Vec2&) override { mine(name); }
  void visit(std::string_view name, Vec3&) override { mine(name); }
  void visit(std::string_view name, Quat&) override { mine(name); }
  void visit(std::string_view name, Color&) override { mine(name); }
  void visit(std::string_view name, Rect&) override { mine(name); }
  void visitRef(std::string_view name, Handle& h, const RefTarget& target) override {
    if (!mine(name)) return;
    isObject = true;
    if (mode_ == Mode::Write && writesObject_) {
      Object* picked = writeObject_ ? target.pick(*writeObject_) : nullptr;
      if (!writeObject_ || picked) h = picked ? picked->handle() : Handle{};
    }
    if (Object* o = HandleTable::resolve(h)) objectValue = target.ownerOf(o);
  }
  bool beginList(std::string_view name, std::size_t&) override {
    mine(name);
    return false;
  }
  void endList() override {}
  bool beginRecord(std::string_view name) override {
    mine(name);
    return false;
  }
  void endRecord() override {}

 private:
  bool mine(std::string_view name) {
    if (found || name != want_) return false;
    found = true;
    return true;
  }
  std::string_view want_;
  Mode mode_;
  std::optional<int> writeInt_;
  std::optional<bool> writeBool_;
  GameObject* writeObject_ = nullptr;
  bool writesObject_ = false;
};

std::string fieldName(const Component& c, std::string_view field) { return c.type().name + "." + std::string(field); }

bool present(Component& target, const Probe& probe, std::string_view field, const char* kind) {
  if (probe.found) return true;
  reportOnce(target.world(), target.type().name + " has no " + kind + " field \"" + std::string(field) + "\"");
  return false;
}

}  // namespace

bool call(World& world, Component* target, std::string_view op, const OpArg& arg) {
  if (!target) {
    world.console().log("No component for the action \"" + std::string(op) + "\"; skipped");
    return false;
  }
  const Operation* operation = target->type().operation(op);
  if (!operation) {
    reportOnce(world, target->type().name + " has no action \"" + std::string(op) + "\"");
    return false;
  }
  return world.callOperation(*target, *operation, arg);
}

bool action(World& world, std::string_view op, const OpArg& arg) {
  return call(world, UsefulFunctions::Instance(world), op, arg);
}

bool declares(Component& target, std::string_view field) {
  Probe probe(field, Probe::Mode::Find);
  target.Fields(probe);
  return probe.found;
}

GameObject* object(Component& target, std::string_view field) {
  Probe probe(field, Probe::Mode::Read);
  target.Fields(probe);
  if (!present(target, probe, field, "reference")) return nullptr;
  if (!probe.isObject) {
    reportOnce(target.world(), fieldName(target, field) + " is not a reference");
    return nullptr;
  }
  if (!probe.objectValue || probe.objectValue->destroying()) {
    target.world().console().log(fieldName(target, field) + " is not set in the scene; skipped");
    return nullptr;
  }
  return probe.objectValue;
}

bool show(Component& target, std::string_view field, bool shown) {
  GameObject* o = object(target, field);
  if (o) o->setActive(shown);
  return o != nullptr;
}

bool setObject(Component& target, std::string_view field, GameObject* value) {
  Probe probe(field, Probe::Mode::Write);
  probe.setWrite(value);
  target.Fields(probe);
  return present(target, probe, field, "reference") && probe.isObject && probe.objectValue == value;
}

std::optional<int> getInt(Component& target, std::string_view field) {
  Probe probe(field, Probe::Mode::Read);
  target.Fields(probe);
  if (!present(target, probe, field, "whole-number")) return std::nullopt;
  return probe.intValue;
}

bool setInt(Component& target, std::string_view field, int value) {
  Probe probe(field, Probe::Mode::Write);
  probe.setWrite(value);
  target.Fields(probe);
  return present(target, probe, field, "whole-number") && probe.intValue == value;
}

bool setBool(Component& target, std::string_view field, bool value) {
  Probe probe(field, Probe::Mode::Write);
  probe.setWrite(value);
  target.Fields(probe);
  return present(target, probe, field, "true/false") && probe.boolValue == value;
}

Component* component(GameObject& object, std::string_view typeName) {
  for (auto& c : object.components())
    if (!c->destroying() && c->type().name == typeName) return c.get();
  return nullptr;
}

}  // namespace story::byname
