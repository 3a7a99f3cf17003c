#include "common/saves/SaveKeys.h"

#include "platform/core/PrefStore.h"

namespace common {

std::string KeyGroup::key(std::string_view base) const {
  std::string k = prefix_;
  k += base;
  // Tests whether a slot is present, not its value: slot 0 turns "Cash" into "Cash0".
  if (slot_) k += std::to_string(*slot_);
  return k;
}

std::string KeyGroup::key(std::string_view base, int index) const {
  std::string k = prefix_;
  k += base;
  k += std::to_string(index);
  if (slot_) k += std::to_string(*slot_);
  return k;
}

// Appends without looking for an earlier entry of the same key; writeTo replays both, the later
// one last.
void KeyWriter::setInt(std::string_view base, int value) { entries_.emplace_back(group_.key(base), value); }

void KeyWriter::setInt(std::string_view base, int index, int value) {
  entries_.emplace_back(group_.key(base, index), value);
}

void KeyWriter::setString(std::string_view base, std::string value) {
  entries_.emplace_back(group_.key(base), std::move(value));
}

void KeyWriter::setIntKey(std::string_view key, int value) { entries_.emplace_back(std::string(key), value); }

void KeyWriter::setFloatKey(std::string_view key, float value) { entries_.emplace_back(std::string(key), value); }

void KeyWriter::writeTo(engine::PrefStore& prefs) const {
  for (const auto& [key, value] : entries_) {
    // The type held by the value picks the setter, so a float never passes through the integer
    // one.
    if (const int* i = std::get_if<int>(&value)) prefs.setInt(key, *i);
    else if (const float* f = std::get_if<float>(&value)) prefs.setFloat(key, *f);
    else prefs.setString(key, std::get<std::string>(value));
  }
}

}  // namespace common
