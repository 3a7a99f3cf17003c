#pragma once
// What is drawn over the scene, in drawing order: the canvas UI (each canvas tree from its
// topmost canvas, parents before children), the immediate-mode GUI's draw list, then the
// simulated banner ad. Worked out without GL from the world and the font's measures, so the
// renderer draws exactly these records and tests read them (what covers what, which colour
// lies behind a text).
//
// Looks: a canvas image with a sprite shows the sprite's steady colour (tinted by the
// image's colour) inside a thin darker edge; an image without a sprite shows its colour
// alone. A GUI picture shows a dark shade of its name's colour, under the skin's light text. Texts take their own size, colour and alignment, are broken between words where a
// line is too wide, and are clipped to their rectangle (and to their GUI window).
#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/render/FontFace.h"
#include "platform/render/TextLayout.h"

namespace engine {

enum class ScreenDrawKind { Fill, Disc, Text };

// What a record stands for: a picture (a canvas image, a GUI box, texture or window), the
// face of a button (a canvas button's image or plain look, a GUI button), the darker edge
// of a picture, a control's parts (slider, text field, on-screen stick), a text, the ad.
enum class ScreenRole { Picture, Button, Edge, Control, Text, Ad };

struct ScreenDraw {
  static constexpr int kNoWindow = -1;

  ScreenDrawKind kind = ScreenDrawKind::Fill;
  ScreenRole role = ScreenRole::Picture;
  Rect rect;  // screen pixels from the top left; a disc's bounding square; a text's rectangle
  Color color;
  std::optional<Rect> clip;  // nothing outside it is drawn
  TextLayout layout;         // texts
  const GameObject* object = nullptr;  // the canvas object it comes from; null for the GUI and the ad
  int guiWindow = kNoWindow;           // the GUI window it belongs to
};

struct ScreenDraws {
  std::vector<ScreenDraw> items;
  bool missingFont = false;  // some text was not laid out: the font is not loaded
};

// A darker shade of a colour, for edges.
Color edgeColor(Color fill);

// The banner ad's rectangle while the simulated banner network shows one, else nothing.
std::optional<Rect> bannerAdRect(World& world);

ScreenDraws gatherScreenDraws(World& world, const FontFace& face);

}  // namespace engine
