#pragma once
// The game's font baked into glyph atlases, one per pixel size on first use, covering
// Latin-1; other characters show as '?'. An empty face bakes nothing.
#include <map>
#include <memory>
#include <vector>

#include "platform/render/FontFace.h"
#include "platform/render/detail/Gl.h"

namespace engine::detail {

struct Glyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // atlas texture coordinates
  float left = 0, top = 0;               // pixels from the pen to the glyph's top left (y down)
  float width = 0, height = 0;
};

struct GlyphAtlas {
  GLuint texture = 0;
  int pixelSize = 0;
  std::vector<Glyph> glyphs;  // from kFirstChar
  const Glyph& glyph(char32_t c) const;
};

class Font {
 public:
  static constexpr char32_t kFirstChar = 32, kLastChar = 255;
  static constexpr int kMinPixels = 4, kMaxPixels = 160;

  explicit Font(const FontFace& face) : face_(face) {}
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const FontFace& face() const { return face_; }
  // Null when the face is not loaded; sizes are kept within kMinPixels..kMaxPixels.
  const GlyphAtlas* atlas(int pixelSize);

 private:
  const FontFace& face_;
  std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
};

}  // namespace engine::detail
