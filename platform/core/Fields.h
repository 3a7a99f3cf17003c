#pragma once
// One declaration of a component's fields serves scene loading, template copies and tests:
//   void Fields(FieldVisitor& v) override { v.field("health", health); v.field("target", target); }
// Records (plain structs in lists) declare theirs the same way with a Fields member.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class GameObject;
class Component;

// What a reference field may point at: a scene object, or a component of one type.
struct RefTarget {
  const char* typeName;  // "GameObject" or the component's type name
  // The object a reference to `object` should hold: the object itself, or its component of the type.
  Object* (*pick)(GameObject& object);
  // Whether `target` may sit in this field.
  bool (*accepts)(Object* target);
  // The scene object of a target that this field accepts.
  GameObject* (*ownerOf)(Object* target);
};

template <class T>
const RefTarget& refTargetOf();

template <class R>
concept FieldRecord = requires(R r, class FieldVisitor& v) { r.Fields(v); };

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void visit(std::string_view name, bool& v) = 0;
  virtual void visit(std::string_view name, int& v) = 0;
  virtual void visit(std::string_view name, float& v) = 0;
  virtual void visit(std::string_view name, std::string& v) = 0;
  virtual void visit(std::string_view name, Vec2& v) = 0;
  virtual void visit(std::string_view name, Vec3& v) = 0;
  virtual void visit(std::string_view name, Quat& v) = 0;
  virtual void visit(std::string_view name, Color& v) = 0;
  virtual void visit(std::string_view name, Rect& v) = 0;
  virtual void visitRef(std::string_view name, Handle& h, const RefTarget& target) = 0;
  // An int that stands for one of `count` values (0 to count - 1).
  virtual void visitEnum(std::string_view name, int& v, int /*count*/) { visit(name, v); }
  // A list: the visitor may change size (a loader sets it from its data); elements follow
  // with empty names. Returns false to skip the list.
  virtual bool beginList(std::string_view name, std::size_t& size) = 0;
  virtual void endList() = 0;
  virtual bool beginRecord(std::string_view name) = 0;
  virtual void endRecord() = 0;
  // A fixed-size array: like a list whose size cannot change.
  virtual bool beginArray(std::string_view name, std::size_t size) {
    std::size_t n = size;
    return beginList(name, n);
  }

  void field(std::string_view name, bool& v) { visit(name, v); }
  void field(std::string_view name, int& v) { visit(name, v); }
  void field(std::string_view name, float& v) { visit(name, v); }
  void field(std::string_view name, std::string& v) { visit(name, v); }
  void field(std::string_view name, Vec2& v) { visit(name, v); }
  void field(std::string_view name, Vec3& v) { visit(name, v); }
  void field(std::string_view name, Quat& v) { visit(name, v); }
  void field(std::string_view name, Color& v) { visit(name, v); }
  void field(std::string_view name, Rect& v) { visit(name, v); }

  template <class T>
  void field(std::string_view name, Ref<T>& ref) {
    Handle h = ref.handle();
    visitRef(name, h, refTargetOf<T>());
    ref = Ref<T>(static_cast<T*>(HandleTable::resolve(h)));
  }

  template <class E>
    requires std::is_enum_v<E>
  void field(std::string_view name, E& e, int count) {
    int v = static_cast<int>(e);
    visitEnum(name, v, count);
    e = static_cast<E>(v);
  }

  template <FieldRecord R>
  void field(std::string_view name, R& record) {
    if (!beginRecord(name)) return;
    record.Fields(*this);
    endRecord();
  }

  template <class T>
  void field(std::string_view name, std::vector<T>& list) {
    std::size_t n = list.size();
    if (!beginList(name, n)) return;
    list.resize(n);
    for (auto& e : list) elementField(e);
    endList();
  }

  template <class T, std::size_t N>
  void field(std::string_view name, std::array<T, N>& list) {
    if (!beginArray(name, N)) return;
    for (auto& e : list) elementField(e);
    endList();
  }

 private:
  template <class T>
  void elementField(T& e) {
    field(std::string_view{}, e);
  }
  // std::vector<bool> hands out proxies: go through a real bool.
  void elementField(std::vector<bool>::reference e) {
    bool b = e;
    field(std::string_view{}, b);
    e = b;
  }
};

}  // namespace engine
