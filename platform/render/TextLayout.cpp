#include "platform/render/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

// Lays one paragraph (no '\n') into lines no wider than `width` where its words allow.
void breakParagraph(const FontFace& face, std::string_view paragraph, float size, float width,
                    std::vector<std::string>& out) {
  std::string line;
  std::size_t i = 0;
  while (i <= paragraph.size()) {
    const std::size_t space = std::min(paragraph.find(' ', i), paragraph.size());
    const std::string_view word = paragraph.substr(i, space - i);
    std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
    if (!line.empty() && face.width(candidate, size) > width) {
      out.push_back(std::move(line));
      line = std::string(word);
    } else {
      line = std::move(candidate);
    }
    i = space + 1;
  }
  out.push_back(std::move(line));
}

}  // namespace

TextLayout layoutText(const FontFace& face, Rect rect, std::string_view text, float fontSize, TextAnchor alignment) {
  TextLayout out;
  out.fontSize = fontSize;
  if (text.empty() || !face.loaded() || !(fontSize > 0)) return out;
  out.ascent = face.ascent(fontSize);
  out.lineHeight = face.lineHeight(fontSize);

  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t nl = text.find('\n', start);
    breakParagraph(face, text.substr(start, nl == std::string_view::npos ? nl : nl - start), fontSize, rect.width,
                   lines);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }

  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  const float block = out.lineHeight * static_cast<float>(lines.size());
  float top = row == 0 ? rect.y : row == 1 ? rect.y + (rect.height - block) / 2 : rect.y + rect.height - block;
  float left = rect.x + rect.width, right = rect.x;
  for (std::string& line : lines) {
    const float width = face.width(line, fontSize);
    const float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - width) / 2 : rect.x + rect.width - width;
    left = std::min(left, x);
    right = std::max(right, x + width);
    out.lines.push_back({std::move(line), x, top, width});
    top += out.lineHeight;
  }
  const float first = out.lines.front().top;
  out.bounds = {left, first, std::max(0.0f, right - left), block};
  // Half a pixel of slack for the rounding of centred text.
  constexpr float kSlack = 0.5f;
  out.fits = left >= rect.x - kSlack && right <= rect.x + rect.width + kSlack && first >= rect.y - kSlack &&
             first + block <= rect.y + rect.height + kSlack;
  return out;
}

}  // namespace engine
