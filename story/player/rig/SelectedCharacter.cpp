#include "story/player/rig/SelectedCharacter.h"

#include <string>

#include "platform/core/Console.h"

namespace story {

std::optional<std::size_t> SelectedCharacter::indexInto(std::size_t size, std::string_view list) const {
  // Negative counts are ruled out before the cast, which would make them huge. Count 2 with two
  // entries fails the last test.
  if (count >= 0 && count < kCharacters && static_cast<std::size_t>(count) < size) return static_cast<std::size_t>(count);
  world_.console().log("Selected character " + std::to_string(count) + " has no entry in " + std::string(list) +
                       " (" + std::to_string(size) + " entries); skipped");
  return std::nullopt;
}

}  // namespace story
