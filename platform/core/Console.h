#pragma once
// The console log: every line the game writes goes here; tests read it, the runner prints it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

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

  // A warning that can come back every frame, for each of many objects: written the first time
  // for its cause and object, then only counted. When the cause ends (endRepeat) or the run does
  // (endRepeats), the line is written again with its count if it came back.
  void logOnce(std::string_view cause, Handle who, std::string line);
  void endRepeat(std::string_view cause, Handle who);
  void endRepeatsOf(Handle who);  // every cause of an object that goes
  void endRepeats();

 private:
  struct Repeat {
    std::string cause;
    std::string line;
    long count = 0;
  };
  void writeCount(const Repeat& r);
  // By object (index and generation of its handle), then cause; looked up every step.
  std::map<std::uint64_t, std::vector<Repeat>> repeats_;
  std::vector<std::string> lines_;
  std::function<void(const std::string&)> echo_;
  std::size_t limit_ = 100000;  // lines kept in memory; a long run prints them as they come
};

}  // namespace engine
