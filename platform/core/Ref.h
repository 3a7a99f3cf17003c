#pragma once
// Ref<T>: a generation-checked handle to a scene object or component. It never owns;
// once the target is destroyed it reads as empty.
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : handle_(p ? p->handle() : Handle{}) {}
  Ref(T& p) : handle_(p.handle()) {}
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return static_cast<T*>(HandleTable::resolve(handle_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  Handle handle() const { return handle_; }
  void reset() { handle_ = {}; }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  Handle handle_;
};

}  // namespace engine
