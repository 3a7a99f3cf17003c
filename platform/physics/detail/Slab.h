#pragma once
// Internal to platform/physics: stable storage for many objects of one kind, side by side in
// blocks. The sync and the write-back pass over every collider and body at every step; with
// each in an allocation of its own, most of that pass is waiting for memory.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine::detail {

template <class T>
class Slab {
 public:
  // Gives its object back to the slab, reset, for the next make.
  struct Return {
    Slab* slab = nullptr;
    void operator()(T* t) const { slab->release(t); }
  };
  using Ptr = std::unique_ptr<T, Return>;

  Slab() = default;
  Slab(const Slab&) = delete;
  Slab& operator=(const Slab&) = delete;

  Ptr make() {
    if (free_.empty()) grow();
    T* t = free_.back();
    free_.pop_back();
    return Ptr(t, Return{this});
  }

 private:
  static constexpr std::size_t kBlock = 256;
  void grow() {
    blocks_.push_back(std::make_unique<T[]>(kBlock));
    // Handed out from the block's start, so objects made in turn lie in turn.
    for (std::size_t i = kBlock; i-- > 0;) free_.push_back(&blocks_.back()[i]);
  }
  void release(T* t) {
    *t = T();
    free_.push_back(t);
  }
  std::vector<std::unique_ptr<T[]>> blocks_;
  std::vector<T*> free_;
};

}  // namespace engine::detail
