#include "platform/core/HookList.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace engine {

HookList::Key HookList::keyOf(const Component* c) { return {c->type().order, c->serial_}; }

void HookList::add(Component* c) { pending_.push_back(c); }

void HookList::remove(Component* c) {
  // Between passes the additions can join the list at once, so a removal is a binary search
  // even right after many additions; during a pass they must wait.
  if (!running_) merge();
  auto p = std::find(pending_.begin(), pending_.end(), c);
  if (p != pending_.end()) {
    pending_.erase(p);
    return;
  }
  Key k = keyOf(c);
  auto it = std::lower_bound(keys_.begin(), keys_.end(), k);
  if (it == keys_.end() || *it != k) return;
  auto i = static_cast<std::size_t>(it - keys_.begin());
  if (items_[i] == c) {
    items_[i] = nullptr;
    ++gaps_;
  }
}

void HookList::merge() {
  if (gaps_ > 0 && (gaps_ * 4 > items_.size() || !pending_.empty())) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < items_.size(); ++r)
      if (items_[r]) {
        items_[w] = items_[r];
        keys_[w] = keys_[r];
        ++w;
      }
    items_.resize(w);
    keys_.resize(w);
    gaps_ = 0;
  }
  if (pending_.empty()) return;
  std::sort(pending_.begin(), pending_.end(),
            [](const Component* a, const Component* b) { return keyOf(a) < keyOf(b); });
  const std::size_t mid = items_.size();
  for (Component* c : pending_) {
    items_.push_back(c);
    keys_.push_back(keyOf(c));
  }
  pending_.clear();
  if (mid > 0 && keys_[mid] < keys_[mid - 1]) {
    // Merge the two sorted runs, keeping items and keys together.
    std::vector<std::pair<Key, Component*>> all(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) all[i] = {keys_[i], items_[i]};
    std::inplace_merge(all.begin(), all.begin() + static_cast<long>(mid), all.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < all.size(); ++i) {
      keys_[i] = all[i].first;
      items_[i] = all[i].second;
    }
  }
}

}  // namespace engine
