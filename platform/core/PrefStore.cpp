/*
 * Typed reads and change tracking over a sorted map; dirty_ is raised only by calls that alter the
 * stored values.
 */
#include "platform/core/PrefStore.h"

namespace engine {

int PrefStore::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // get_if gives null when the key holds another type, so nothing is converted: a stored float 2.5
  // read as an int returns the fallback.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float PrefStore::getFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string PrefStore::getString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

void PrefStore::set(std::string_view key, Value v) {
  auto it = values_.find(key);
  // Writing an equal value leaves dirty_ alone. Variants holding different types compare unequal,
  // so replacing int 1 with float 1.0 is a change.
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(v));
  else if (it->second == v)
    return;
  else
    it->second = std::move(v);
  dirty_ = true;
}

void PrefStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PrefStore::deleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

}  // namespace engine
