/*
 * Stores console lines up to a limit and searches those still held.
 */
#include "platform/core/Console.h"

#include <algorithm>

namespace engine {

void Console::log(std::string line) {
  // Echo must come before the move below, which gives away the text.
  if (echo_) echo_(line);
  // At 100000 lines the oldest 50000 go, so counts can fall.
  if (lines_.size() >= limit_) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(limit_ / 2));
  lines_.push_back(std::move(line));
}

bool Console::contains(std::string_view line) const { return count(line) > 0; }

int Console::count(std::string_view line) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

int Console::countContaining(std::string_view text) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace engine
