/*
 * Copies a component's fields in two passes over its own Fields declaration. The first pass
 * flattens the source into a list of values, and the second reads that list back into the target.
 * Names are ignored and position alone pairs the values, so both passes must visit the same fields
 * in the same order. References are redirected through the remap table during the second pass.
 */
#include "platform/core/FieldCopy.h"

#include <variant>

#include "platform/core/Component.h"

namespace engine {

namespace {

using Value = std::variant<bool, int, float, std::string, Vec2, Vec3, Quat, Color, Rect, Handle, std::size_t>;

// Reads the source's fields into a flat list of values, in declaration order.
class Collector final : public FieldVisitor {
 public:
  std::vector<Value> values;
  void visit(std::string_view, bool& v) override { values.emplace_back(v); }
  void visit(std::string_view, int& v) override { values.emplace_back(v); }
  void visit(std::string_view, float& v) override { values.emplace_back(v); }
  void visit(std::string_view, std::string& v) override { values.emplace_back(v); }
  void visit(std::string_view, Vec2& v) override { values.emplace_back(v); }
  void visit(std::string_view, Vec3& v) override { values.emplace_back(v); }
  void visit(std::string_view, Quat& v) override { values.emplace_back(v); }
  void visit(std::string_view, Color& v) override { values.emplace_back(v); }
  void visit(std::string_view, Rect& v) override { values.emplace_back(v); }
  void visitRef(std::string_view, Handle& h, const RefTarget&) override { values.emplace_back(h); }
  bool beginList(std::string_view, std::size_t& size) override {
    // The size goes ahead of the elements: a list of three floats becomes four values, 3 and then
    // the floats. Fixed arrays come through here too, by way of beginArray.
    values.emplace_back(size);
    return true;
  }
  void endList() override {}
  bool beginRecord(std::string_view) override { return true; }
  void endRecord() override {}
};

// Writes the collected values into the copy, in the same order.
class Writer final : public FieldVisitor {
 public:
  Writer(const std::vector<Value>& v, const RemapTable& r) : values_(v), remap_(r) {}
  void visit(std::string_view, bool& v) override { take(v); }
  void visit(std::string_view, int& v) override { take(v); }
  void visit(std::string_view, float& v) override { take(v); }
  void visit(std::string_view, std::string& v) override { take(v); }
  void visit(std::string_view, Vec2& v) override { take(v); }
  void visit(std::string_view, Vec3& v) override { take(v); }
  void visit(std::string_view, Quat& v) override { take(v); }
  void visit(std::string_view, Color& v) override { take(v); }
  void visit(std::string_view, Rect& v) override { take(v); }
  void visitRef(std::string_view, Handle& h, const RefTarget&) override {
    Handle src{};
    take(src);
    h = src;
    // A target found in the table is swapped for its copy; one outside the copied tree keeps the
    // source's handle, so both components refer to the same object.
    if (Object* o = HandleTable::resolve(src)) {
      auto it = remap_.find(o);
      if (it != remap_.end()) h = it->second->handle();
    }
  }
  bool beginList(std::string_view, std::size_t& size) override {
    // FieldVisitor::field resizes the target list to this size before visiting elements, so the
    // copy ends up with the source's count.
    take(size);
    return true;
  }
  void endList() override {}
  bool beginRecord(std::string_view) override { return true; }
  void endRecord() override {}

 private:
  template <class T>
  void take(T& out) {
    // The same type declares the same fields in the same order; anything else is a bug
    // in a Fields declaration, and the copy stops rather than reading past the list.
    if (next_ >= values_.size()) return;
    // On a type mismatch the target keeps its value, but the position still advances.
    if (const T* v = std::get_if<T>(&values_[next_])) out = *v;
    ++next_;
  }
  const std::vector<Value>& values_;
  const RemapTable& remap_;
  std::size_t next_ = 0;
};

}  // namespace

void copyFields(Component& from, Component& to, const RemapTable& remap) {
  // The collector must outlive the writer, which holds only a reference to its values.
  Collector c;
  from.Fields(c);
  Writer w(c.values, remap);
  to.Fields(w);
}

}  // namespace engine
