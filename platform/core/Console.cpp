#include "platform/core/Console.h"

#include <algorithm>

namespace engine {

namespace {
std::uint64_t keyOf(Handle who) { return std::uint64_t{who.index} << 32 | who.generation; }
}  // namespace

void Console::log(std::string line) {
  // Echo must come before the move below, which gives away the text.
  if (echo_) echo_(line);
  // At 100000 lines the oldest 50000 go, so counts can fall.
  if (lines_.size() >= limit_) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(limit_ / 2));
  lines_.push_back(std::move(line));
}

void Console::logOnce(std::string_view cause, Handle who, std::string line) {
  std::vector<Repeat>& causes = repeats_[keyOf(who)];
  for (Repeat& r : causes)
    if (r.cause == cause) {
      ++r.count;
      return;
    }
  causes.push_back({std::string(cause), line, 1});
  log(std::move(line));
}

void Console::endRepeat(std::string_view cause, Handle who) {
  if (repeats_.empty()) return;
  auto it = repeats_.find(keyOf(who));
  if (it == repeats_.end()) return;
  std::vector<Repeat>& causes = it->second;
  for (auto r = causes.begin(); r != causes.end(); ++r)
    if (r->cause == cause) {
      writeCount(*r);
      causes.erase(r);
      break;
    }
  if (causes.empty()) repeats_.erase(it);
}

void Console::endRepeatsOf(Handle who) {
  if (repeats_.empty()) return;
  auto it = repeats_.find(keyOf(who));
  if (it == repeats_.end()) return;
  for (const Repeat& r : it->second) writeCount(r);
  repeats_.erase(it);
}

void Console::endRepeats() {
  for (const auto& [who, causes] : repeats_)
    for (const Repeat& r : causes) writeCount(r);
  repeats_.clear();
}

void Console::writeCount(const Repeat& r) {
  if (r.count > 1) log(r.line + " (" + std::to_string(r.count) + " times in all)");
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
