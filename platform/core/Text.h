#pragma once
// Small text helpers for console lines.
#include <string>
#include <string_view>

namespace engine {

// The text in double quotes, as console lines name files, fields and commands.
inline std::string inQuotes(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

}  // namespace engine
