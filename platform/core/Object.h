#pragma once
// Everything a handle can point at (scene objects and components) derives from Object.
// The handle table maps a handle to its object while it lives; a destroyed object's slot
// gets a new generation, so every old handle to it reads as empty.
#include <cstdint>
#include <vector>

namespace engine {

struct Handle {
  std::uint32_t index = 0;  // 0 is never used: the empty handle
  std::uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
  explicit operator bool() const { return index != 0; }
};

class Object;

class HandleTable {
 public:
  static Handle add(Object* object);
  static void remove(Handle handle);
  static Object* resolve(Handle handle) {
    auto& t = table();
    if (handle.index == 0 || handle.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  std::vector<Slot> slots{Slot{}};
  std::vector<std::uint32_t> free;
  static HandleTable& table();
};

class Object {
 public:
  Object() : handle_(HandleTable::add(this)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { HandleTable::remove(handle_); }
  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

}  // namespace engine
