#pragma once
// The story character chosen at the character selection: 0 to 2, 0 until a selection sets
// it. It lives with the world, so it outlives the selection screen and every scene load,
// and each world (each test) starts from 0. The level driver, the player placement and the
// death bodies index their lists of characters with it, always through indexInto.
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/core/World.h"

namespace story {

class SelectedCharacter : public engine::WorldSystem {
 public:
  static constexpr int kCharacters = 3;

  explicit SelectedCharacter(engine::World& world) : world_(world) {}

  // Set by the character selection.
  int count = 0;

  // `count` as an index into a list of `size` entries; none, with a console line naming
  // `list`, when it is not a character or the list has no such entry.
  std::optional<std::size_t> indexInto(std::size_t size, std::string_view list) const;

 private:
  engine::World& world_;
};

}  // namespace story
