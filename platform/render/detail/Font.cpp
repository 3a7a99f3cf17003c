#include "platform/render/detail/Font.h"

#include <stb_truetype.h>

#include <algorithm>

namespace engine::detail {

const Glyph& GlyphAtlas::glyph(char32_t c) const {
  if (c < Font::kFirstChar || c > Font::kLastChar) c = U'?';
  // Glyphs are stored from character 32 on, so 'A' (65) is entry 33.
  return glyphs[c - Font::kFirstChar];
}

Font::~Font() {
  // Deleting the textures needs the GL context to be current still.
  for (auto& [size, atlas] : atlases_) glDeleteTextures(1, &atlas->texture);
}

const GlyphAtlas* Font::atlas(int pixelSize) {
  if (!face_.loaded()) return nullptr;
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  if (auto it = atlases_.find(pixelSize); it != atlases_.end()) return it->second.get();

  constexpr int kCount = static_cast<int>(kLastChar - kFirstChar + 1);
  // Room for every glyph at this size, with margin: 224 cells of about 0.6 x 1 em each.
  const int side = pixelSize <= 16 ? 256 : pixelSize <= 32 ? 512 : pixelSize <= 72 ? 1024 : 2048;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
  std::vector<stbtt_bakedchar> baked(kCount);
  stbtt_BakeFontBitmap(face_.data(), 0, static_cast<float>(pixelSize), pixels.data(), side, side,
                       static_cast<int>(kFirstChar), kCount, baked.data());

  auto atlas = std::make_unique<GlyphAtlas>();
  atlas->pixelSize = pixelSize;
  const float inv = 1.0f / static_cast<float>(side);
  for (const stbtt_bakedchar& b : baked)
    atlas->glyphs.push_back({b.x0 * inv, b.y0 * inv, b.x1 * inv, b.y1 * inv, b.xoff, b.yoff,
                             static_cast<float>(b.x1 - b.x0), static_cast<float>(b.y1 - b.y0)});

  glGenTextures(1, &atlas->texture);
  glBindTexture(GL_TEXTURE_2D, atlas->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return (atlases_[pixelSize] = std::move(atlas)).get();
}

}  // namespace engine::detail
