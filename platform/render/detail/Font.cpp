/*
 * Loads a font file into memory and turns it into GL textures of glyphs as sizes are asked for.
 * The file's bytes stay in data_, since each new atlas is baked from them, and an empty data_ is
 * what marks the font as not loaded. Text is read one character at a time with nextCharacter(),
 * whose result goes to GlyphAtlas::glyph() to find the picture and its measures.
 */
#include "platform/render/detail/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine::detail {

const Glyph& GlyphAtlas::glyph(char32_t c) const {
  if (c < Font::kFirstChar || c > Font::kLastChar) c = U'?';
  // Glyphs are stored from character 32 on, so 'A' (65) is entry 33.
  return glyphs[c - Font::kFirstChar];
}

Font::Font(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // Bytes that are no usable font are dropped, so loaded() turns false and atlas() returns null.
  if (data_.empty() || !stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)))
    data_.clear();
}

Font::~Font() {
  // Deleting the textures needs the GL context to be current still.
  for (auto& [size, atlas] : atlases_) glDeleteTextures(1, &atlas->texture);
}

const GlyphAtlas* Font::atlas(int pixelSize) {
  if (!loaded()) return nullptr;
  // Clamping before the lookup lets requests for 200 and 300 share the one atlas of 160.
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  if (auto it = atlases_.find(pixelSize); it != atlases_.end()) return it->second.get();

  constexpr int kCount = static_cast<int>(kLastChar - kFirstChar + 1);
  // Room for every glyph at this size, with margin: 224 cells of about 0.6 x 1 em each.
  const int side = pixelSize <= 16 ? 256 : pixelSize <= 32 ? 512 : pixelSize <= 72 ? 1024 : 2048;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
  std::vector<stbtt_bakedchar> baked(kCount);
  stbtt_BakeFontBitmap(data_.data(), 0, static_cast<float>(pixelSize), pixels.data(), side, side,
                       static_cast<int>(kFirstChar), kCount, baked.data());

  auto atlas = std::make_unique<GlyphAtlas>();
  atlas->pixelSize = pixelSize;
  stbtt_fontinfo info;
  stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
  atlas->ascent = static_cast<float>(ascent) * scale;
  // Descent is normally negative in the font's metrics, so subtracting it adds the part below the
  // baseline.
  atlas->lineHeight = static_cast<float>(ascent - descent + gap) * scale;
  const float inv = 1.0f / static_cast<float>(side);
  for (const stbtt_bakedchar& b : baked)
    atlas->glyphs.push_back({b.x0 * inv, b.y0 * inv, b.x1 * inv, b.y1 * inv, b.xoff, b.yoff,
                             static_cast<float>(b.x1 - b.x0), static_cast<float>(b.y1 - b.y0), b.xadvance});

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

// The caller must make sure pos is inside the text, as the first byte is read unchecked.
char32_t nextCharacter(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos++);
  if (lead < 0x80) return lead;
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (more < 0) return U'?';
  // Keeps the lead byte's payload bits. For the bytes C3 A9, more is 1 and the mask 1F leaves 3;
  // adding the next six bits gives E9, which is 'é'.
  char32_t c = lead & (0x3F >> more);
  for (; more > 0; --more) {
    // The offending byte is not consumed, so the next call reads it as a character of its own.
    if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return U'?';
    c = (c << 6) | (byte(pos++) & 0x3F);
  }
  return c;
}

}  // namespace engine::detail
