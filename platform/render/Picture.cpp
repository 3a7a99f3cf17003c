#include "platform/render/Picture.h"

#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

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

Picture Picture::readPng(const std::filesystem::path& file, std::string& error) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!data) {
    error = "cannot read " + file.string();
    return {};
  }
  Picture p;
  p.width = w;
  p.height = h;
  p.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return p;
}

Picture Picture::scaled(int newWidth, int newHeight) const {
  Picture p;
  p.width = std::max(1, newWidth);
  p.height = std::max(1, newHeight);
  p.rgba.assign(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4, 0);
  if (width > 0 && height > 0)
    stbir_resize_uint8(rgba.data(), width, height, 0, p.rgba.data(), p.width, p.height, 0, 4);
  return p;
}

void Picture::flipRows() {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row));
}

void Picture::paste(const Picture& other, int x, int y) {
  const int x0 = std::max(0, x), x1 = std::min(width, x + other.width);
  if (x1 <= x0) return;
  for (int row = std::max(0, y); row < std::min(height, y + other.height); ++row) {
    const std::size_t from = (static_cast<std::size_t>(row - y) * static_cast<std::size_t>(other.width) +
                              static_cast<std::size_t>(x0 - x)) * 4;
    const std::size_t to = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x0)) * 4;
    std::memcpy(&rgba[to], &other.rgba[from], static_cast<std::size_t>(x1 - x0) * 4);
  }
}

}  // namespace engine
