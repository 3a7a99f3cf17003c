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
    // Index loop: the list does not grow during a pass (additions wait in pending_).
    running_ = true;
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (Component* c = items_[i]) call(*c);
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
