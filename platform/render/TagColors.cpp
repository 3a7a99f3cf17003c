/*
 * Turns a tag into a colour: a linear search of a small fixed table comes first, and a name not
 * found there is hashed to a hue. Nothing is stored, so a name gets the same colour on each call
 * and each run.
 */
#include "platform/render/TagColors.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {

namespace {

struct TagShade {
  std::string_view tag;
  Color color;
};

// Player side cool, enemies warm, the world in muted tones.
constexpr std::array kTagShades{
    TagShade{"Untagged", {0.62f, 0.62f, 0.64f, 1}}, TagShade{"Player", {0.20f, 0.45f, 0.95f, 1}},
    TagShade{"Ally", {0.30f, 0.80f, 0.90f, 1}},     TagShade{"Enemy", {0.90f, 0.22f, 0.18f, 1}},
    TagShade{"Boss", {0.65f, 0.10f, 0.45f, 1}},     TagShade{"Ground", {0.42f, 0.55f, 0.36f, 1}},
    TagShade{"Item", {0.95f, 0.80f, 0.20f, 1}},     TagShade{"Npc", {0.55f, 0.85f, 0.35f, 1}},
    TagShade{"Vehicle", {0.95f, 0.55f, 0.15f, 1}},  TagShade{"MainCamera", {0.3f, 0.3f, 0.3f, 1}},
};

}  // namespace

// A hue from the name (FNV-1a), at a fixed saturation and value.
Color nameColor(std::string_view tag) {
  // The cast to unsigned char keeps bytes above 127 from being sign-extended, which would change
  // the hash between platforms.
  std::uint32_t h = 2166136261u;
  for (char c : tag) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // Hue runs from 0 up to but not including 6, one unit per switch case. A remainder of 90 gives
  // 1.5, so case 1 yields about (0.62, 0.85, 0.38).
  const float hue = static_cast<float>(h % 360u) / 60.0f;
  const float s = 0.55f, v = 0.85f;
  const float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {r + m, g + m, b + m, 1};
}

Color tagColor(std::string_view tag) {
  for (const TagShade& s : kTagShades)
    if (s.tag == tag) return s.color;
  return nameColor(tag);
}

}  // namespace engine
