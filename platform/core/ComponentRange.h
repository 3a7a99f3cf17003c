#pragma once
// A view of the components of one type in creation order, as the world's index keeps them:
// the slots that components left are skipped.
#include <cstdint>
#include <span>

namespace engine {

class Component;

class ComponentRange {
 public:
  class iterator {
   public:
    iterator(Component* const* at, Component* const* end) : at_(at), end_(end) { skipGaps(); }
    Component* operator*() const { return *at_; }
    iterator& operator++() {
      ++at_;
      skipGaps();
      return *this;
    }
    bool operator==(const iterator& o) const { return at_ == o.at_; }

   private:
    void skipGaps() {
      while (at_ != end_ && !*at_) ++at_;
    }
    Component* const* at_;
    Component* const* end_;
  };
  ComponentRange(std::span<Component* const> items, std::uint64_t stamp) : items_(items), stamp_(stamp) {}
  iterator begin() const { return {items_.data(), items_.data() + items_.size()}; }
  iterator end() const { return {items_.data() + items_.size(), items_.data() + items_.size()}; }
  // Changes whenever a component of the type joins or leaves the list.
  std::uint64_t stamp() const { return stamp_; }

 private:
  std::span<Component* const> items_;
  std::uint64_t stamp_;
};

}  // namespace engine
