#pragma once
// The game's one TrueType font, read for its measures: how wide characters are and how tall
// a line is at a size in pixels. Reading needs no GL, so text layout can be worked out (and
// tested) without drawing. A file that cannot be read leaves the face empty: it measures
// nothing and texts are not drawn.
#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

class FontFace {
 public:
  explicit FontFace(const std::filesystem::path& file);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The font the game draws its texts in (DejaVu Sans).
  static const std::filesystem::path& gameFont();

  bool loaded() const;
  // At a font size of `pixels`: the pen's advance past a character, the height from the
  // top of a line to its baseline, and the distance from one line to the next.
  float advance(char32_t c, float pixels) const;
  float ascent(float pixels) const;
  float lineHeight(float pixels) const;
  float width(std::string_view utf8, float pixels) const;

  // The font file's bytes (for baking glyphs); empty when not loaded.
  const unsigned char* data() const;

 private:
  struct Face;
  std::unique_ptr<Face> face_;
};

// The next character of UTF-8 text at `pos` (advanced past it); a broken sequence reads as '?'.
char32_t nextCharacter(std::string_view text, std::size_t& pos);

}  // namespace engine
