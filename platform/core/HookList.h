#pragma once
// The components whose frame hook runs, in execution order (type order, then creation):
// only started, enabled components of active objects are in it, so a pass calls each
// item without a check but for the gap a removal during the pass leaves. Additions wait
// until the next pass; gaps are closed before one.
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Component;

class HookList {
 public:
  void add(Component* c);
  void remove(Component* c);
  template <class F>
  void run(F&& call) {
    merge();
    // The list neither grows nor moves during a pass (additions wait in pending_, removals
    // leave gaps), so its data and size are held here rather than read again after each
    // call the compiler cannot see through.
    running_ = true;
    Component* const* items = items_.data();
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i)
      if (Component* c = items[i]) call(*c);
    running_ = false;
  }
  std::size_t size() const { return items_.size() + pending_.size() - gaps_; }

 private:
  using Key = std::pair<int, std::uint64_t>;  // type order, creation serial
  static Key keyOf(const Component* c);
  void merge();
  std::vector<Component*> items_;
  std::vector<Key> keys_;  // kept for gaps too, so removal can search
  std::vector<Component*> pending_;
  std::size_t gaps_ = 0;
  bool running_ = false;
};

}  // namespace engine
