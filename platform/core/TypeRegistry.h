#pragma once
// The component types that scene files may name. Each library registers its own types with
// one function (registerPhysicsTypes, ...), which the game and the tests call; registering a
// type again is harmless, and a second type under a name already taken is refused with a
// console line. Lookups by name take constant time.
#include <string_view>

#include "platform/core/Component.h"

namespace engine {

class Console;

class TypeRegistry {
 public:
  // Refusals are reported on this console.
  explicit TypeRegistry(Console& console) : console_(console) {}

  template <class T>
  TypeRegistry& add() {
    add(typeOf<T>());
    return *this;
  }
  // False when another type already has this name.
  bool add(const TypeInfo& info);

  // A registered type by name; null when none.
  static const TypeInfo* find(std::string_view name);

 private:
  Console& console_;
};

}  // namespace engine
