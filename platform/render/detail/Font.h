#pragma once
// One TrueType font baked into glyph atlases, one per pixel size on first use, covering
// Latin-1; other characters show as '?'. A font file that cannot be read leaves the font
// empty (texts are then not drawn) and the caller says so once.
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/detail/Gl.h"

namespace engine::detail {

struct Glyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // atlas texture coordinates
  float left = 0, top = 0;               // pixels from the pen to the glyph's top left (y down)
  float width = 0, height = 0, advance = 0;
};

struct GlyphAtlas {
  GLuint texture = 0;
  int pixelSize = 0;
  float ascent = 0, lineHeight = 0;
  std::vector<Glyph> glyphs;  // from kFirstChar
  const Glyph& glyph(char32_t c) const;
};

class Font {
 public:
  static constexpr char32_t kFirstChar = 32, kLastChar = 255;
  static constexpr int kMinPixels = 4, kMaxPixels = 160;

  explicit Font(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool loaded() const { return !data_.empty(); }
  // Null when the font is not loaded; sizes are kept within kMinPixels..kMaxPixels.
  const GlyphAtlas* atlas(int pixelSize);

 private:
  std::vector<unsigned char> data_;
  std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
};

// The next character of UTF-8 text at `pos` (advanced past it); a broken sequence reads as '?'.
char32_t nextCharacter(std::string_view text, std::size_t& pos);

}  // namespace engine::detail
