#pragma once
// The console log: every line the game writes goes here; tests read it, the runner prints it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Console {
 public:
  void log(std::string line);
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view line) const;
  // Lines that hold the text anywhere.
  int countContaining(std::string_view text) const;
  int count(std::string_view line) const;
  void clear() { lines_.clear(); }
  // Called with each line as it is written (the runner prints them).
  void setEcho(std::function<void(const std::string&)> echo) { echo_ = std::move(echo); }

 private:
  std::vector<std::string> lines_;
  std::function<void(const std::string&)> echo_;
  std::size_t limit_ = 100000;  // lines kept in memory; a long run prints them as they come
};

}  // namespace engine
