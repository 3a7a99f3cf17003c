/*
 * Looks up single pixels in a tightly packed RGBA buffer and writes the buffer out as a PNG.
 */
#include "platform/render/Picture.h"

#include <stb_image_write.h>

namespace engine {

Picture::Pixel Picture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  // Four bytes per pixel: at width 4, pixel (1, 2) starts at (2 * 4 + 1) * 4 = 36.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool Picture::writePng(const std::filesystem::path& file, std::string& error) const {
  if (width <= 0 || height <= 0) {
    error = "the picture is empty";
    return false;
  }
  // The last argument is the row stride in bytes.
  if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace engine
