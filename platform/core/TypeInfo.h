#pragma once
// Per component type: its name in scene files, its execution order, which frame hooks it
// has, and the operations that may be reached by name (messages, delayed calls, buttons,
// animation events). Nothing else is reachable by name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class Component;
class GameObject;

enum class ArgKind { None, Int, Float, Text, Vector, Object };

// The argument of a call by name.
using OpArg = std::variant<std::monostate, int, float, std::string, Vec3, Ref<GameObject>>;

struct Operation {
  std::string name;  // set when the type registers it
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const OpArg&)> call;
};

struct HookFlags {
  bool update = false, lateUpdate = false, fixedUpdate = false, gui = false;
  bool triggerStay = false;  // the contact stays every step: only listeners are told
};

class TypeInfo {
 public:
  std::string name;
  int order = 0;  // execution order: lower runs first
  HookFlags hooks;
  std::function<std::unique_ptr<Component>()> create;
  std::size_t id = 0;  // dense, one per described type

  // This type is `other` or derives from it. `sample` is a component of this type: the
  // answer is worked out on it once and kept.
  template <class T>
  bool is(const TypeInfo& other, const Component* sample) const {
    if (this == &other) return true;
    if (other.id < kin_.size() && kin_[other.id] >= 0) return kin_[other.id] == 1;
    return learnKinship(other, dynamic_cast<const T*>(sample) != nullptr);
  }

  const Operation* operation(std::string_view opName) const {
    auto it = operations_.find(opName);
    return it == operations_.end() ? nullptr : &it->second;
  }
  void addOperation(std::string opName, Operation op) {
    op.name = opName;
    operations_[std::move(opName)] = std::move(op);
  }

 private:
  bool learnKinship(const TypeInfo& other, bool related) const;

  std::map<std::string, Operation, std::less<>> operations_;
  mutable std::vector<signed char> kin_;  // by other type's id: -1 unknown, 0 no, 1 yes
};

// Ids for described types, in the order they are described.
std::size_t nextTypeId();

// Converts an argument for an operation that takes kind; false when it cannot.
bool convertArg(const OpArg& in, ArgKind kind, OpArg& out);

namespace detail {
template <class T, class Arg>
struct OpBinder;
template <class T>
struct OpBinder<T, void> {
  static Operation bind(void (T::*fn)()) {
    return {{}, ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }};
  }
};
template <class T>
struct OpBinder<T, int> {
  static Operation bind(void (T::*fn)(int)) {
    return {{}, ArgKind::Int, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<int>(a)); }};
  }
};
template <class T>
struct OpBinder<T, float> {
  static Operation bind(void (T::*fn)(float)) {
    return {{}, ArgKind::Float,
            [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); }};
  }
};
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  TypeBuilder& order(int o) {
    info_.order = o;
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)()) { return add(std::move(name), detail::OpBinder<T, void>::bind(fn)); }
  TypeBuilder& op(std::string name, void (T::*fn)(int)) { return add(std::move(name), detail::OpBinder<T, int>::bind(fn)); }
  TypeBuilder& op(std::string name, void (T::*fn)(float)) {
    return add(std::move(name), detail::OpBinder<T, float>::bind(fn));
  }
  TypeBuilder& op(std::string name, void (T::*fn)(const std::string&)) {
    return add(std::move(name), {{}, ArgKind::Text, [fn](Component& c, const OpArg& a) {
                                   (static_cast<T&>(c).*fn)(std::get<std::string>(a));
                                 }});
  }
  TypeBuilder& op(std::string name, void (T::*fn)(Vec3)) {
    return add(std::move(name), {{}, ArgKind::Vector, [fn](Component& c, const OpArg& a) {
                                   (static_cast<T&>(c).*fn)(std::get<Vec3>(a));
                                 }});
  }
  TypeBuilder& op(std::string name, void (T::*fn)(Ref<GameObject>)) {
    return add(std::move(name), {{}, ArgKind::Object, [fn](Component& c, const OpArg& a) {
                                   (static_cast<T&>(c).*fn)(std::get<Ref<GameObject>>(a));
                                 }});
  }

 private:
  TypeBuilder& add(std::string name, Operation op) {
    info_.addOperation(std::move(name), std::move(op));
    return *this;
  }
  TypeInfo& info_;
};

}  // namespace engine
