#pragma once
// A picture read back from a render target: 8-bit RGBA pixels, rows from the top.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4

  // The pixel at x from the left, y from the top, each channel 0 to 255; black outside.
  struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
  };
  Pixel at(int x, int y) const;

  // Writes a PNG; false with the reason when the file cannot be written.
  bool writePng(const std::filesystem::path& file, std::string& error) const;
  // Reads a PNG; an empty picture, with the reason, when the file cannot be read.
  static Picture readPng(const std::filesystem::path& file, std::string& error);

  // The picture resampled to this size (at least one pixel each way).
  Picture scaled(int newWidth, int newHeight) const;
  // Turns the rows upside down (GL reads pixels from the bottom row up).
  void flipRows();
  // Copies `other` in with its top left at (x, y); what falls outside is left out.
  void paste(const Picture& other, int x, int y);
};

}  // namespace engine
