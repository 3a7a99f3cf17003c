#include "platform/scenes/detail/SceneText.h"

#include <algorithm>

namespace engine::detail {

namespace {

// Line and column (1-based) of the parser's byte count, which includes the character it stopped at.
void lineAndColumn(std::string_view text, std::size_t byte, std::size_t& line, std::size_t& column) {
  const std::string_view before = text.substr(0, std::min(byte > 0 ? byte - 1 : 0, text.size()));
  line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t newline = before.rfind('\n');
  column = before.size() - (newline == std::string_view::npos ? 0 : newline + 1) + 1;
}

// The parser's reason without its own prefixes ("[json.exception...] parse error at ...: ").
std::string parseReason(std::string_view what) {
  if (auto bracket = what.find("] "); what.starts_with("[") && bracket != std::string_view::npos)
    what.remove_prefix(bracket + 2);
  if (what.starts_with("parse error"))
    if (auto column = what.find("column "); column != std::string_view::npos)
      if (auto colon = what.find(": ", column); colon != std::string_view::npos) what.remove_prefix(colon + 2);
  return std::string(what);
}

// Where the literal that a parser message quotes ("number overflow parsing '1e400'") first
// stands in the text, as the parser counts bytes; 0 when it is not found.
std::size_t literalByte(std::string_view text, std::string_view what) {
  const auto open = what.find(" '");
  const auto close = what.rfind('\'');
  if (open == std::string_view::npos || close <= open + 2) return 0;
  const auto at = text.find(what.substr(open + 2, close - open - 2));
  return at == std::string_view::npos ? 0 : at + 1;
}

std::string unparsed(std::string_view text, std::size_t byte, std::string_view what) {
  std::size_t line = 0, column = 0;
  lineAndColumn(text, byte, line, column);
  return "does not parse (line " + std::to_string(line) + ", column " + std::to_string(column) +
         "): " + parseReason(what);
}

}  // namespace

bool parseSceneText(std::string_view text, nlohmann::json& doc, std::string& problem) {
  try {
    doc = nlohmann::json::parse(text, nullptr, true, /*ignore_comments*/ true);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    problem = unparsed(text, e.byte, e.what());
  } catch (const nlohmann::json::exception& e) {
    problem = unparsed(text, literalByte(text, e.what()), e.what());
  }
  return false;
}

}  // namespace engine::detail
