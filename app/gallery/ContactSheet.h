#pragma once
// One picture of many: each shot shrunk to a thumbnail in a grid, its caption under it,
// under a title. The captions are drawn by the engine's own renderer offscreen.
#include <string>
#include <vector>

#include "platform/render/Picture.h"

namespace game {

struct SheetEntry {
  engine::Picture picture;
  std::string caption;
};

// An empty picture, with the reason, when it cannot be drawn here.
engine::Picture contactSheet(const std::string& title, const std::vector<SheetEntry>& entries, std::string& error);

}  // namespace game
