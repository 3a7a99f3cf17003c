#include "platform/render/detail/FlatPass.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The font atlas holds coverage in its red channel; the plain white texture reads 1.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAlphaTexture;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uAlphaTexture, vUv).r); }
)";

constexpr int kDiscSegments = 32;

}  // namespace

FlatPass::FlatPass(Font& font) : font_(font), program_(kVertex, kFragment) {
  uScreen_ = program_.uniform("uScreen");
  uAlphaTexture_ = program_.uniform("uAlphaTexture");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  // The buffer must be bound before the attribute pointers are set, as each pointer records the
  // buffer bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  const unsigned char white = 255;
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

FlatPass::~FlatPass() {
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void FlatPass::begin(int targetWidth, int targetHeight, Vec2 screen) {
  targetWidth_ = std::max(1, targetWidth);
  targetHeight_ = std::max(1, targetHeight);
  // Sizes of at least 1 keep the divisions by screen_ in the shader, flush() and text() away from
  // zero.
  screen_ = {std::max(1.0f, screen.x), std::max(1.0f, screen.y)};
  calls_ = 0;
  clip_.reset();
  texture_ = white_;
  vertices_.clear();
  glViewport(0, 0, targetWidth_, targetHeight_);
  // All vertices have depth 0, so the order of the calls alone decides what lies on top.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one, so the target gathers coverage: half-transparent white
  // over an empty picture leaves alpha 0.5, where GL_SRC_ALPHA would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.id());
  glUniform2f(uScreen_, screen_.x, screen_.y);
  glUniform1i(uAlphaTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // The vertex array does not remember this binding, and glBufferData in flush() needs it.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
}

// Without the flush the last batch would be lost. The scissor test is switched off because it
// would also limit later clears.
int FlatPass::end() {
  flush();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return calls_;
}

void FlatPass::flush() {
  // Changing texture or clip with nothing queued costs no draw call.
  if (vertices_.empty()) return;
  if (clip_) {
    const float sx = static_cast<float>(targetWidth_) / screen_.x, sy = static_cast<float>(targetHeight_) / screen_.y;
    // The edges round outwards, so a clip that ends inside a target pixel keeps that pixel.
    const auto x0 = static_cast<GLint>(std::floor(clip_->x * sx));
    const auto x1 = static_cast<GLint>(std::ceil((clip_->x + clip_->width) * sx));
    const auto top = static_cast<GLint>(std::floor(clip_->y * sy));
    const auto bottom = static_cast<GLint>(std::ceil((clip_->y + clip_->height) * sy));
    glEnable(GL_SCISSOR_TEST);
    // GL counts scissor rows from the bottom. With a 540-high screen on a 1080-high target, a clip
    // at y 10 of height 20 spans rows 20 to 60 from the top, so the scissor starts at 1020 and is
    // 40 high. Negative sizes would be a GL error, hence the zero floor.
    glScissor(x0, targetHeight_ - bottom, std::max(0, x1 - x0), std::max(0, bottom - top));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++calls_;
  vertices_.clear();
}

void FlatPass::use(GLuint texture) {
  // Must run before the new shape's vertices are queued, or they would go out with the previous
  // texture.
  if (texture == texture_) return;
  flush();
  texture_ = texture;
}

void FlatPass::clip(std::optional<Rect> rect) {
  if (rect == clip_) return;
  flush();
  clip_ = rect;
}

void FlatPass::triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
}

void FlatPass::rect(Rect r, Color c) {
  if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
  use(white_);
  const float x1 = r.x + r.width, y1 = r.y + r.height;
  // The texture coordinates can all be 0, as the white texture is a single texel.
  const Vertex tl{r.x, r.y, 0, 0, c.r, c.g, c.b, c.a}, tr{x1, r.y, 0, 0, c.r, c.g, c.b, c.a};
  const Vertex bl{r.x, y1, 0, 0, c.r, c.g, c.b, c.a}, br{x1, y1, 0, 0, c.r, c.g, c.b, c.a};
  triangle(tl, bl, tr);
  triangle(tr, bl, br);
}

void FlatPass::disc(Vec2 centre, float radius, Color c) {
  if (radius <= 0 || c.a <= 0) return;
  use(white_);
  const Vertex mid{centre.x, centre.y, 0, 0, c.r, c.g, c.b, c.a};
  // A fan of 32 slices around the centre. Neighbouring slices compute their shared rim point from
  // the same angle, which leaves no gaps.
  for (int i = 0; i < kDiscSegments; ++i) {
    const float a0 = 2 * math::kPi * static_cast<float>(i) / kDiscSegments;
    const float a1 = 2 * math::kPi * static_cast<float>(i + 1) / kDiscSegments;
    triangle(mid, {centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0), 0, 0, c.r, c.g, c.b, c.a},
             {centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1), 0, 0, c.r, c.g, c.b, c.a});
  }
}

bool FlatPass::text(const TextLayout& layout, Color c) {
  if (layout.lines.empty() || c.a <= 0) return true;
  const float scale = static_cast<float>(targetHeight_) / screen_.y;
  const GlyphAtlas* atlas = font_.atlas(static_cast<int>(std::lround(layout.fontSize * scale)));
  if (!atlas) return false;
  const float k = layout.fontSize / static_cast<float>(atlas->pixelSize);  // atlas pixels to screen pixels
  const FontFace& face = font_.face();
  use(atlas->texture);
  for (const TextLine& line : layout.lines) {
    float x = line.x;
    const float baseline = line.top + layout.ascent;
    for (std::size_t i = 0; i < line.text.size();) {
      const char32_t ch = nextCharacter(line.text, i);
      const Glyph& g = atlas->glyph(ch);
      if (g.width > 0) {
        const float gx = x + g.left * k, gy = baseline + g.top * k, gw = g.width * k, gh = g.height * k;
        const Vertex tl{gx, gy, g.x0, g.y0, c.r, c.g, c.b, c.a}, tr{gx + gw, gy, g.x1, g.y0, c.r, c.g, c.b, c.a};
        const Vertex bl{gx, gy + gh, g.x0, g.y1, c.r, c.g, c.b, c.a}, br{gx + gw, gy + gh, g.x1, g.y1, c.r, c.g, c.b, c.a};
        triangle(tl, bl, tr);
        triangle(tr, bl, br);
      }
      x += face.advance(ch, layout.fontSize);
    }
  }
  return true;
}

}  // namespace engine::detail
