#pragma once
// The preference store: named keys with int, float or text values. A key never written
// reads as 0, 0.0 or the empty text (or the default a caller gives); reading a key of
// another type reads the default too.
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Console;

class PrefStore {
 public:
  using Value = std::variant<int, float, std::string>;
  virtual ~PrefStore() = default;

  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  void setInt(std::string_view key, int v) { set(key, v); }
  void setFloat(std::string_view key, float v) { set(key, v); }
  void setString(std::string_view key, std::string v) { set(key, std::move(v)); }
  bool hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
  void deleteKey(std::string_view key);
  void deleteAll();
  const std::map<std::string, Value, std::less<>>& values() const { return values_; }
  bool dirty() const { return dirty_; }

  // Writes out what changed. `force` ignores the rate limit (scene load, pause, quit).
  virtual void flush(bool force) {
    (void)force;
    dirty_ = false;
  }
  // Waits until what flush handed over is written (a store that writes in the background).
  virtual void settle() {}

 protected:
  void set(std::string_view key, Value v);
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

// The store tests use: nothing leaves memory.
class MemoryPrefs : public PrefStore {};

}  // namespace engine
