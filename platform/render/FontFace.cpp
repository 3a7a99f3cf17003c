#include "platform/render/FontFace.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

struct FontFace::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float unitsPerPixel = 0;  // font units in one pixel of font size, inverted: scale at size 1
  int ascent = 0, descent = 0, gap = 0;
};

FontFace::FontFace(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  auto face = std::make_unique<Face>();
  face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (face->data.empty() ||
      !stbtt_InitFont(&face->info, face->data.data(), stbtt_GetFontOffsetForIndex(face->data.data(), 0)))
    return;
  face->unitsPerPixel = stbtt_ScaleForPixelHeight(&face->info, 1.0f);
  stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->gap);
  face_ = std::move(face);
}

FontFace::~FontFace() = default;

const std::filesystem::path& FontFace::gameFont() {
  static const std::filesystem::path file(GAME_FONT_FILE);
  return file;
}

bool FontFace::loaded() const { return face_ != nullptr; }

const unsigned char* FontFace::data() const { return face_ ? face_->data.data() : nullptr; }

float FontFace::advance(char32_t c, float pixels) const {
  if (!face_) return 0;
  // Beyond Latin-1 the atlases hold no glyph; such characters show as '?'.
  if (c < 32 || c > 255) c = U'?';
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(c), &advance, &bearing);
  return static_cast<float>(advance) * face_->unitsPerPixel * pixels;
}

float FontFace::ascent(float pixels) const {
  return face_ ? static_cast<float>(face_->ascent) * face_->unitsPerPixel * pixels : 0;
}

float FontFace::lineHeight(float pixels) const {
  return face_ ? static_cast<float>(face_->ascent - face_->descent + face_->gap) * face_->unitsPerPixel * pixels : 0;
}

float FontFace::width(std::string_view utf8, float pixels) const {
  float w = 0;
  for (std::size_t i = 0; i < utf8.size();) w += advance(nextCharacter(utf8, i), pixels);
  return w;
}

char32_t nextCharacter(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos++);
  if (lead < 0x80) return lead;
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (more < 0) return U'?';
  char32_t c = lead & (0x3F >> more);
  for (; more > 0; --more) {
    if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return U'?';
    c = (c << 6) | (byte(pos++) & 0x3F);
  }
  return c;
}

}  // namespace engine
