#pragma once
// Scene texts as parsed JSON, for the scene library's cache and the scene build: one parse
// that reports where a text broke, in the words of a console line.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::detail {

// A file that scene files instance, parsed once and kept by the scene library.
struct ParsedFile {
  nlohmann::json doc;
};

// False when the text does not parse; problem then reads "does not parse (line L, column C):
// <reason>" (comments are allowed in scene texts).
bool parseSceneText(std::string_view text, nlohmann::json& doc, std::string& problem);

}  // namespace engine::detail
